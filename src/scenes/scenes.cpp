#include "scenes/scenes.h"

void RegisterScenes() {}
