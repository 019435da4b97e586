// Rebuilding a saved game from the preferences.

#include "board/make_cube.h"

void MakeCube::StartContinue(int) {}
int MakeCube::LoadProgress() {
    return 0;
}
void MakeCube::LoadMastPos() {}
void MakeCube::CreateCardFromProgress(int, int, const std::string&) {}
