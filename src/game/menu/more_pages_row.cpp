#include "game/menu/more_pages_row.h"

#include "engine/runtime/engine.h"

// The pickers show the levels of the theme chosen last; they start from the first page.
void MorePagesRow::OnButtonView4() {
    context_.selection.page = 0;
    engine::LoadScene("LevelView4");
}

void MorePagesRow::OnButtonRand() {
    context_.selection.page = 0;
    engine::LoadScene("LevelRand");
}

void MorePagesRow::OnButtonScrollList() {
    engine::LoadScene("ScrollList");
}
