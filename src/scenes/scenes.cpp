#include "scenes/scenes.h"

#include "platform/scene/scene_registry.h"
#include "scenes/board_templates.h"
#include "scenes/card_atlas.h"
#include "scenes/embedded_font.h"
#include "scenes/hud_pictures.h"
#include "scenes/hud_templates.h"
#include "scenes/play_scene.h"
#include "scenes/sounds.h"

void RegisterScenes() {
    RegisterFonts();
    RegisterCardAtlas();
    RegisterBoardTemplates();
    RegisterHudTemplates();
    RegisterHudPictures();
    RegisterSounds();
    engine::SceneRegistry::Register("MainGame1", BuildPlayScene);
    engine::SceneRegistry::Register("MainGame", BuildPlayScene);
}
