#include "game/menu/more_scenes_script.h"

#include "engine/runtime/engine.h"

// The pickers show the levels of the theme chosen last; they start from the first page.
void MoreScenesScript::OnButtonView4() {
    context_.selection.page = 0;
    engine::LoadScene("LevelView4");
}

void MoreScenesScript::OnButtonRand() {
    context_.selection.page = 0;
    engine::LoadScene("LevelRand");
}

void MoreScenesScript::OnButtonScrollList() {
    engine::LoadScene("ScrollList");
}
