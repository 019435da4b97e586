#include "scenes/scenes.h"

#include "platform/scene/scene_registry.h"
#include "scenes/authoring_panel.h"
#include "scenes/board_templates.h"
#include "scenes/card_atlas.h"
#include "scenes/embedded_font.h"
#include "scenes/hud_pictures.h"
#include "scenes/hud_templates.h"
#include "scenes/level_grid_scene.h"
#include "scenes/menu_pictures.h"
#include "scenes/menu_scene.h"
#include "scenes/mj_box_templates.h"
#include "scenes/picker_scenes.h"
#include "scenes/play_scene.h"
#include "scenes/scroll_list_scene.h"
#include "scenes/sounds.h"
#include "scenes/start_scene.h"

void RegisterScenes() {
    RegisterFonts();
    RegisterCardAtlas();
    RegisterBoardTemplates();
    RegisterAuthoringTemplates();
    RegisterHudTemplates();
    RegisterHudPictures();
    RegisterSounds();
    RegisterMenuPictures();
    RegisterMjBoxTemplates();
    RegisterScrollListPictures();
    engine::SceneRegistry::Register("Start", BuildStartScene);
    engine::SceneRegistry::Register("Menu", BuildMenuScene);
    engine::SceneRegistry::Register("LevelChallenge", BuildLevelGridScene);
    engine::SceneRegistry::Register("MainGame1", BuildPlayScene);
    engine::SceneRegistry::Register("MainGame", BuildPlayScene);
    engine::SceneRegistry::Register("ScrollList", BuildScrollListScene);
    engine::SceneRegistry::Register("LevelView4", BuildLevelView4Scene);
    engine::SceneRegistry::Register("LevelRand", BuildLevelRandScene);
}
