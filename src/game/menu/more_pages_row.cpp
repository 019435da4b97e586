#include "game/menu/more_pages_row.h"

#include "engine/runtime/engine.h"

// The pickers show the levels of the theme chosen last; they start from the first page.
void MorePagesRow::OnButtonFourViews() {
    context_.selection.page = 0;
    engine::LoadScene("LevelView4");
}

void MorePagesRow::OnButtonNineViews() {
    context_.selection.page = 0;
    engine::LoadScene("LevelRand");
}

void MorePagesRow::OnButtonScrollList() {
    engine::LoadScene("ScrollList");
}
