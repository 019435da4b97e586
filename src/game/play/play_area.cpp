/*
 * Asks the HUD layout on every call and keeps no copy.
 */
#include "game/play/play_area.h"

#include "game/play/hud_layout.h"

engine::Rect PlayArea() {
    return HudLayout::ForScreen().playArea;
}
