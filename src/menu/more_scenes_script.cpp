#include "menu/more_scenes_script.h"

#include "platform/core/engine.h"
#include "state/selection_state.h"

// The pickers show the levels of the theme chosen last; they start from the first page.
void MoreScenesScript::OnButtonView4() {
    MenuScriptState::SelPage = 0;
    engine::LoadScene("LevelView4");
}

void MoreScenesScript::OnButtonRand() {
    MenuScriptState::SelPage = 0;
    engine::LoadScene("LevelRand");
}

void MoreScenesScript::OnButtonScrollList() {
    engine::LoadScene("ScrollList");
}
