#include "scenes/level_grid_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/bound_call.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/level_grid.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

namespace {

// ---- sizes, reference pixels ----

const Vector2 kCell{300.0f, 240.0f};
constexpr float kColumnGap = 36.0f;
constexpr float kRowGap = 24.0f;
const Vector2 kPageButton{170.0f, 130.0f};
constexpr float kPagingGap = 44.0f;
const Vector2 kBackButton{200.0f, 130.0f};
const Vector2 kRibbon{660.0f, 120.0f};
const Vector2 kPageText{240.0f, 100.0f};
const Vector2 kMessage{1000.0f, 70.0f};
constexpr float kMargin = 40.0f;

const char* const kPagingNames[] = {"ButtonFastLeft", "ButtonLeft", "ButtonRight", "ButtonFastRight"};

void BuildCell(Node* cells, LevelGrid* grid, int i) {
    Node* cell = ui::ButtonWidget("Cell" + std::to_string(i), cells, Vector3(0.0f), kCell,
                                  BoundCall(grid, &LevelGrid::OnButtonCell, i), "", Palette::Muted);
    Node* lock = ui::Widget("LockImage", cell, {0.0f, -42.0f, 0.0f}, {60.0f, 70.0f});
    auto* lockImage = lock->AddPart<Image>();
    lockImage->sprite = Resources::Load<Sprite>("Sprites/Menu/lock");
    lockImage->raycastTarget = false;
    ui::Label("LevelText0", cell, {0.0f, 32.0f, 0.0f}, {260.0f, 100.0f}, "", 80, Palette::Ink);
    ui::Label("LevelText1", cell, {0.0f, 48.0f, 0.0f}, {260.0f, 80.0f}, "", 56, Palette::Dim);
    ui::Label("ScoreText", cell, {0.0f, -48.0f, 0.0f}, {260.0f, 50.0f}, "", 40, Palette::Ink);
    ui::Label("WinsText", cell, {0.0f, -92.0f, 0.0f}, {260.0f, 40.0f}, "", 32, Palette::Ink);
}

// ---- arranging ----

// Portrait: a bar along the top, three columns of five cells, the paging row under them.
// Landscape: a slimmer bar with the page number in it, five columns of three cells, and the
// paging buttons beside the cells, back on the left and forward on the right.
void ArrangeGrid(Node* canvas, const ui::ScreenLayout& layout) {
    const Rect safe = layout.Safe();
    const Rect content = layout.Content();
    const bool wide = layout.landscape;
    const auto at = [canvas](const std::string& path) { return canvas->FindPath(path); };

    // The bar runs under the top inset to the screen's edge; its buttons stay inside the safe area.
    const float barInside = wide ? 170.0f : 220.0f;
    const float barHeight = barInside + layout.insets.top;
    ui::Place(at("TopBar"), {layout.width * 0.5f, layout.height - barHeight * 0.5f});
    ui::Resize(at("TopBar"), {layout.width, barHeight});
    const float barY = safe.y + safe.h - barInside * 0.5f;
    const float barK =
        ui::FitScale({kBackButton.x + kRibbon.x + 3.0f * kMargin + (wide ? kPageText.x : 0.0f), 1.0f}, {safe.w, 1.0f});
    const float barScale = std::min(barK, (barInside - 30.0f) / kBackButton.y);
    ui::Place(at("ButtonHome"), {safe.x + kMargin + kBackButton.x * 0.5f * barScale, barY}, barScale);
    const float ribbonLeft = safe.x + 2.0f * kMargin + kBackButton.x * barScale;
    const float ribbonX = wide ? safe.x + safe.w * 0.5f
                               : std::max(ribbonLeft + kRibbon.x * 0.5f * barScale, safe.x + safe.w * 0.5f + 40.0f);
    ui::Place(at("GellsGroup/Title"), {ribbonX, barY}, barScale);

    const float messageY = safe.y + safe.h - barInside - kMessage.y * 0.5f - 10.0f;
    const float messageK = ui::FitScale(kMessage, {safe.w - 2.0f * kMargin, kMessage.y});
    ui::Place(at("Message"), {safe.x + safe.w * 0.5f, messageY}, messageK);
    const float top = messageY - kMessage.y * 0.5f - 10.0f;
    const float bottom = content.y + kMargin * 0.5f;

    const int columns = wide ? 5 : 3;
    const int rows = LevelGrid::kCellsPerPage / columns;
    const Vector2 grid{static_cast<float>(columns) * kCell.x + static_cast<float>(columns - 1) * kColumnGap,
                       static_cast<float>(rows) * kCell.y + static_cast<float>(rows - 1) * kRowGap};
    const float sideColumn = kPageButton.x + kMargin;  // a paging column beside the cells
    const Vector2 block =
        wide ? Vector2(grid.x + 2.0f * sideColumn, grid.y)
             : Vector2(std::max(grid.x, 5.0f * kPageButton.x + 2.0f * kMargin), grid.y + kPagingGap + kPageButton.y);
    const float k = ui::FitScale(block, {content.w - 2.0f * kMargin, top - bottom});
    const float cx = content.x + content.w * 0.5f;
    const float blockTop = (top + bottom) * 0.5f + block.y * k * 0.5f;
    for (int i = 0; i < LevelGrid::kCellsPerPage; ++i) {
        const int row = i / columns;
        const int col = i % columns;
        const float x =
            cx + (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * (kCell.x + kColumnGap) * k;
        const float y = blockTop - (kCell.y * 0.5f + static_cast<float>(row) * (kCell.y + kRowGap)) * k;
        ui::Place(at("GellsGroup/Cell" + std::to_string(i)), {x, y}, k);
    }

    if (wide) {
        const float gridMiddle = blockTop - grid.y * k * 0.5f;
        const float sideX = (grid.x * 0.5f + kMargin + kPageButton.x * 0.5f) * k;
        const float dy = (kPageButton.y * 0.5f + kRowGap) * k;
        ui::Place(at("ButtonLeft"), {cx - sideX, gridMiddle + dy}, k);
        ui::Place(at("ButtonFastLeft"), {cx - sideX, gridMiddle - dy}, k);
        ui::Place(at("ButtonRight"), {cx + sideX, gridMiddle + dy}, k);
        ui::Place(at("ButtonFastRight"), {cx + sideX, gridMiddle - dy}, k);
        ui::Place(at("PageText"), {safe.x + safe.w - kMargin - kPageText.x * 0.5f * barScale, barY}, barScale);
        return;
    }
    const float pagingY = blockTop - (grid.y + kPagingGap + kPageButton.y * 0.5f) * k;
    const float dx[] = {-400.0f, -220.0f, 220.0f, 400.0f};  // within the cells' width
    for (int i = 0; i < 4; ++i) ui::Place(at(kPagingNames[i]), {cx + dx[i] * k, pagingY}, k);
    ui::Place(at("PageText"), {cx, pagingY}, k);
}

}  // namespace

void BuildLevelGridScene(GameContext& context) {
    ui::BackgroundCamera("GridCamera");
    auto* grid = CreateNode("LevelChallenge")->AddPart<LevelGrid>(context);

    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* panel = CreateNode("MenuPanel");
    Node* canvas = ui::CanvasRoot("Canvas", layout, 0, panel);
    // The bar comes first so that it draws under the ribbon, which lives with the cells.
    ui::Fill("TopBar", canvas, Vector3(0.0f), {layout.width, 240.0f}, Palette::Bar, false);
    Node* cells = ui::Widget("GellsGroup", canvas, Vector3(0.0f), {layout.width, layout.height});
    cells->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.0f);
    ui::ButtonWidget("ButtonHome", canvas, Vector3(0.0f), kBackButton, BoundCall(grid, &LevelGrid::OnButtonHome),
                     "Back", Palette::Secondary);
    Node* title = ui::Widget("Title", cells, Vector3(0.0f), kRibbon);
    auto* titleImage = title->AddPart<Image>();
    titleImage->sprite = Resources::Load<Sprite>("Sprites/Level/lv_dec_challenge");
    titleImage->raycastTarget = false;
    for (int i = 0; i < LevelGrid::kCellsPerPage; ++i) BuildCell(cells, grid, i);

    const auto pageButton = [&](const char* name, void (LevelGrid::*turn)(), const char* caption) {
        ui::ButtonWidget(name, canvas, Vector3(0.0f), kPageButton, BoundCall(grid, turn), caption, Palette::Secondary);
    };
    pageButton(kPagingNames[0], &LevelGrid::OnButtonFastLeft, "<<");
    pageButton(kPagingNames[1], &LevelGrid::OnButtonLeft, "<");
    pageButton(kPagingNames[2], &LevelGrid::OnButtonRight, ">");
    pageButton(kPagingNames[3], &LevelGrid::OnButtonFastRight, ">>");
    ui::Label("PageText", canvas, Vector3(0.0f), kPageText, "", 48, Palette::Light);
    ui::Label("Message", canvas, Vector3(0.0f), kMessage, "", 40, Palette::Warning);
    ui::ArrangeOnEveryScreen(canvas, [canvas](const ui::ScreenLayout& l) { ArrangeGrid(canvas, l); });
}
