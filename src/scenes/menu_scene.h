#pragma once
// The main menu scene "Menu": title, the way to the two level grids, continue, the mode
// sub-menu and the help page, beside a swinging arrangement of card cubes.

/// The tile map of the menu decoration (the level tables hold layouts, not tile maps).
extern const char* const kMenuTileMap;

struct GameContext;

void BuildMenuScene(GameContext& context);
