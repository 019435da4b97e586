#pragma once
// The level grid scene "LevelChallenge": fifteen cells a page with their records and locks, the
// title, paging and the way home.

struct GameContext;

void BuildLevelGridScene(GameContext& context);
