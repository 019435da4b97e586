#include "scenes/scenes.h"

#include "platform/scene/scene_registry.h"
#include "scenes/board_templates.h"
#include "scenes/hud_templates.h"
#include "scenes/play_scene.h"
#include "scenes/sounds.h"

void RegisterScenes() {
    RegisterBoardTemplates();
    RegisterHudTemplates();
    RegisterSounds();
    engine::SceneRegistry::Register("MainGame1", BuildPlayScene);
    engine::SceneRegistry::Register("MainGame", BuildPlayScene);
}
