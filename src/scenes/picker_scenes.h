#pragma once
// "LevelView4" and "LevelRand": the preview-camera level pickers with their cameras.

void BuildLevelView4Scene();
void BuildLevelRandScene();
