// Hooks of the board into scoring, the selection tray and the bonus frames. The board calls
// them at fixed points of a removal and plays fine while they do nothing.

#include "board/make_cube.h"

void MakeCube::CheckAddScore() {}

void MakeCube::SetSeledAboveObj(int /*kind*/, int /*index*/, int /*mode*/) {}

void MakeCube::CheckBonusFrameObj(int /*fillValue0*/, int /*fillValue1*/) {}
