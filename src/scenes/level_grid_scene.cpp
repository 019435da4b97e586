#include "scenes/level_grid_scene.h"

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

constexpr int kColumns = 3;
constexpr int kRows = 5;
const Vector2 kCell{300.0f, 240.0f};
constexpr float kColumnGap = 36.0f;
constexpr float kRowGap = 24.0f;
const Vector2 kPageButton{170.0f, 130.0f};
constexpr float kPagingGap = 44.0f;

void BuildCell(Node* cells, LevelGrid* grid, int i, const Vector3& position) {
    Node* cell = ui::ButtonWidget("Cell" + std::to_string(i), cells, position, kCell,
                                  BoundCall(grid, &LevelGrid::OnButtonCell, i), "", Palette::Muted);
    Node* lock = ui::Widget("LockImage", cell, {0.0f, -42.0f, 0.0f}, {60.0f, 70.0f});
    auto* lockImage = lock->AddPart<Image>();
    lockImage->sprite = Resources::Load<Sprite>("Sprites/Menu/lock");
    lockImage->raycastTarget = false;
    ui::Label("LevelText0", cell, {0.0f, 32.0f, 0.0f}, {280.0f, 100.0f}, "", 80, Palette::Ink);
    ui::Label("LevelText1", cell, {0.0f, 48.0f, 0.0f}, {280.0f, 80.0f}, "", 56, Palette::Dim);
    ui::Label("ScoreText", cell, {0.0f, -48.0f, 0.0f}, {280.0f, 50.0f}, "", 40, Palette::Ink);
    ui::Label("WinsText", cell, {0.0f, -92.0f, 0.0f}, {280.0f, 40.0f}, "", 32, Palette::Ink);
}

}  // namespace

void BuildLevelGridScene(GameContext& context) {
    ui::BackgroundCamera("GridCamera");
    auto* grid = CreateNode("LevelChallenge")->AddPart<LevelGrid>(context);

    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* panel = CreateNode("MenuPanel");
    Node* canvas = ui::CanvasRoot("Canvas", layout, 0, panel);
    // Top bar, held to the top edge: home on the left, the theme's ribbon beside it. The bar
    // comes first so that it draws under the ribbon, which lives with the cells.
    ui::Fill("TopBar", canvas, layout.FromTop(0.0f, 120.0f), {layout.width, 240.0f}, Vector4(0.05f, 0.09f, 0.15f, 0.9f),
             false);
    Node* cells = ui::Widget("GellsGroup", canvas, {0.0f, 0.0f, 0.0f}, {layout.width, layout.height});
    cells->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.0f);
    ui::ButtonWidget("ButtonHome", canvas, layout.FromTop(-400.0f, 120.0f), {200.0f, 130.0f},
                     BoundCall(grid, &LevelGrid::OnButtonHome), "Menu", Palette::Secondary);
    Node* title = ui::Widget("Title", cells, layout.FromTop(90.0f, 120.0f), {660.0f, 120.0f});
    auto* titleImage = title->AddPart<Image>();
    titleImage->sprite = Resources::Load<Sprite>("Sprites/Level/lv_dec_challenge");
    titleImage->raycastTarget = false;

    // The cells and the paging row, centred between the top bar and the banner area.
    const float gridHeight = kRows * kCell.y + (kRows - 1) * kRowGap;
    const float block = gridHeight + kPagingGap + kPageButton.y;
    const float top = layout.height - 250.0f;
    const float bottom = ui::kBannerHeight + 30.0f;
    const float blockTop = (top + bottom) * 0.5f + block * 0.5f;
    for (int i = 0; i < LevelGrid::kCellsPerPage; ++i) {
        const int row = i / kColumns;
        const int col = i % kColumns;
        const float x = layout.CentreX() + static_cast<float>(col - 1) * (kCell.x + kColumnGap);
        const float y = blockTop - kCell.y * 0.5f - static_cast<float>(row) * (kCell.y + kRowGap);
        BuildCell(cells, grid, i, {x, y, 0.0f});
    }

    const float pagingY = blockTop - gridHeight - kPagingGap - kPageButton.y * 0.5f;
    const auto pageButton = [&](const char* name, void (LevelGrid::*turn)(), const char* caption, float dx) {
        ui::ButtonWidget(name, canvas, {layout.CentreX() + dx, pagingY, 0.0f}, kPageButton, BoundCall(grid, turn),
                         caption, Palette::Secondary);
    };
    pageButton("ButtonFastLeft", &LevelGrid::OnButtonFastLeft, "<<", -430.0f);
    pageButton("ButtonLeft", &LevelGrid::OnButtonLeft, "<", -240.0f);
    pageButton("ButtonRight", &LevelGrid::OnButtonRight, ">", 240.0f);
    pageButton("ButtonFastRight", &LevelGrid::OnButtonFastRight, ">>", 430.0f);
    ui::Label("PageText", canvas, {layout.CentreX(), pagingY, 0.0f}, {280.0f, 100.0f}, "", 48, Palette::Light);
}
