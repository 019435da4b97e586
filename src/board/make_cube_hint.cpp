// Hints: find a removable pair (or a lone King in Pyramid mode) and mark it.

#include "board/make_cube.h"

void MakeCube::SetHint(int) {}
int MakeCube::FindHint() {
    return -1;
}
bool MakeCube::FindHintOneGroup(int) {
    return false;
}
bool MakeCube::FindHintOneGroupK(int) {
    return false;
}
void MakeCube::SetReshuffle(int) {}
