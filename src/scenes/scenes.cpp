/*
 * Fills the scene registry and the resources the scenes draw on, either in one call or in parts.
 * RegisterScenes runs the start part and then each step from OtherSceneSteps in turn; a caller
 * that wants frames between the steps can run the same list itself. The builders are only stored
 * here under their scene names, to be run later with the captured context.
 */
#include "scenes/scenes.h"

#include "assets/card_atlas.h"
#include "assets/embedded_font.h"
#include "assets/hud_pictures.h"
#include "assets/menu_pictures.h"
#include "assets/sounds.h"
#include "engine/scene/scene_registry.h"
#include "scenes/authoring_panel.h"
#include "scenes/board_templates.h"
#include "scenes/hud_templates.h"
#include "scenes/level_grid_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/picker_scenes.h"
#include "scenes/play_scene.h"
#include "scenes/scroll_list_scene.h"
#include "scenes/start_scene.h"

void RegisterScenes(GameContext& context) {
    RegisterStartScene(context);
    for (const auto& step : OtherSceneSteps(context)) step();
}

void RegisterStartScene(GameContext& context) {
    RegisterFonts();
    engine::SceneRegistry::Register("Start", [&context] { BuildStartScene(context); });
}

std::vector<std::function<void()>> OtherSceneSteps(GameContext& context) {
    // The steps hold a reference to the context itself, so they still work after this function has
    // returned.
    return {
        [&context] { RegisterCardAtlas(context); },
        [] { RegisterBoardTemplates(); },
        [] {
            RegisterAuthoringTemplates();
            RegisterHudTemplates();
        },
        [] { RegisterHudPictures(); },
        [] { RegisterSounds(); },
        [] { RegisterMenuPictures(); },
        [] { RegisterScrollListPictures(); },
        [&context] {
            // The scenes come last: with the steps run in order, these names appear after the
            // pictures, sounds and templates above.
            engine::SceneRegistry::Register("Menu", [&context] { BuildMenuScene(context); });
            engine::SceneRegistry::Register("LevelChallenge", [&context] { BuildLevelGridScene(context); });
            engine::SceneRegistry::Register("MainGame1", [&context] { BuildPlayScene(context); });
            engine::SceneRegistry::Register("MainGame", [&context] { BuildPlayScene(context); });
            engine::SceneRegistry::Register("ScrollList", BuildScrollListScene);
            engine::SceneRegistry::Register("LevelView4", [&context] { BuildLevelView4Scene(context); });
            engine::SceneRegistry::Register("LevelRand", [&context] { BuildLevelRandScene(context); });
        },
    };
}
