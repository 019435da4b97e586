// Points and combos, the selection tray and the bonus frames.

#include "board/make_cube.h"

void MakeCube::CheckAddScore() {}
void MakeCube::SetSeledAboveObj(int, int, int) {}
void MakeCube::SetSeledAboveObjToUp() {}
void MakeCube::DestroySetSeledAboveObj() {}
void MakeCube::CheckBonusFrameObj(int, int) {}
void MakeCube::SetBonusDefFrameObj(int) {}
void MakeCube::RemoveBonusDefFrameObj() {}
void MakeCube::AddBonusFrameObj(int) {}
void MakeCube::SetBonusFrameObjToFinal(int) {}
void MakeCube::AddBonusValue(int) {}
void MakeCube::AddExtraObj(int, int) {}
int MakeCube::FindTabDefIdx(int) const {
    return -1;
}
