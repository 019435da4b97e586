#pragma once
// "LevelView4" and "LevelRand": the preview-camera level pickers with their cameras.

struct GameContext;

void BuildLevelView4Scene(GameContext& context);
void BuildLevelRandScene(GameContext& context);
