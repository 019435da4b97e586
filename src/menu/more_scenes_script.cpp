#include "menu/more_scenes_script.h"

#include "platform/core/engine.h"

void MoreScenesScript::BindMessages(engine::MessageTable<MoreScenesScript>& t) {
    t.On("OnButtonView4", &MoreScenesScript::OnButtonView4);
    t.On("OnButtonRand", &MoreScenesScript::OnButtonRand);
    t.On("OnButtonScrollList", &MoreScenesScript::OnButtonScrollList);
}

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
