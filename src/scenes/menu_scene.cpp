#include "scenes/menu_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/bound_call.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_decoration.h"
#include "game/menu/more_pages_row.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

// Four layers of a small tile pyramid, eight columns by six rows; "." is an empty column.
const char* const kMenuTileMap =
    ".######.-########-########-########-########-.######.-+"
    "........-..####..-.######.-.######.-..####..-........-+"
    "........-........-...##...-...##...-........-........-+"
    "........-........-....@...-........-........-........-+z";

namespace {

// The size a picture widget takes for a picture drawn at build time, fitted within `box`.
Vector2 PictureSize(const char* path, const Vector2& box) {
    const auto sprite = Resources::Load<Sprite>(path);
    if (sprite == nullptr || sprite->rect.w <= 0.0f || sprite->rect.h <= 0.0f) return box;
    const float k = std::min(box.x / sprite->rect.w, box.y / sprite->rect.h);
    return {sprite->rect.w * k, sprite->rect.h * k};
}

const Vector2 kMainButton{760.0f, 150.0f};
constexpr float kMainButtonGap = 44.0f;

void BuildDecoration() {
    Node* target = CreateNode("MenuTarget");
    target->GetTransform().SetPosition(Vector3(0.0f, 0.3f, 0.0f));
    Node* viewer = ui::BackgroundCamera("MenuViewer");
    viewer->GetPart<Camera>()->fieldOfView = 50.0f;
    auto* decoration = viewer->AddPart<MenuDecoration>();
    decoration->target = target;
    decoration->tileMap = kMenuTileMap;
}

void BuildTitle(Node* group, const ui::ScreenLayout& layout) {
    Node* title = ui::Widget("Title", group, layout.FromTop(0.0f, 290.0f), {1000.0f, 300.0f});
    auto* image = title->AddPart<Image>();
    image->color = Vector4(0.0f);  // the picture is the child's; the English title is text
    image->raycastTarget = false;
    ui::Label("Text", title, {0.0f, 30.0f, 0.0f}, {1000.0f, 180.0f}, "Orbit Pairs", 140, Palette::Accent);
    Node* picture = ui::Widget("Picture", title, Vector3(0.0f), PictureSize("Sprites/Menu/title_zh", {900.0f, 220.0f}));
    picture->AddPart<Image>()->raycastTarget = false;
    picture->SetActive(false);
    ui::Label("Tagline", group, layout.FromTop(0.0f, 430.0f), {1000.0f, 70.0f}, "Pair the cards. Clear the cubes.", 44,
              Palette::Dim);
}

// A row of small buttons under the column: the level pickers and the scroll list.
void BuildMoreRow(GameContext& context, Node* group, const ui::ScreenLayout& layout, float top) {
    auto* more = CreateNode("MoreScenes")->AddPart<MorePagesRow>(context);
    const Vector2 size{230.0f, 90.0f};
    const float y = top - size.y * 0.5f;
    const auto small = [&](const char* name, void (MorePagesRow::*page)(), const char* caption, float dx) {
        Node* b = ui::ButtonWidget(name, group, {layout.CentreX() + dx, y, 0.0f}, size, BoundCall(more, page), caption,
                                   Palette::Muted);
        if (auto* text = b->FindChild("Text")->GetPart<Text>()) text->fontSize = 38;
    };
    small("pb_view4", &MorePagesRow::OnButtonFourViews, "Previews", -265.0f);
    small("pb_rand", &MorePagesRow::OnButtonNineViews, "Nine", 0.0f);
    small("pb_list", &MorePagesRow::OnButtonScrollList, "List", 265.0f);
}

// The main page's buttons, a column centred between the title and the banner area.
void BuildMainButtons(GameContext& context, Node* group, MainMenu* menu, const ui::ScreenLayout& layout) {
    const float top = layout.height - 520.0f;
    const float bottom = ui::kBannerHeight + 60.0f;
    const float block = 5.0f * kMainButton.y + 4.0f * kMainButtonGap;
    float y = (top + bottom) * 0.5f + block * 0.5f - kMainButton.y * 0.5f;
    const auto next = [&] {
        const Vector3 p(layout.CentreX(), y, 0.0f);
        y -= kMainButton.y + kMainButtonGap;
        return p;
    };
    ui::ButtonWidget("pb_challenge", group, next(), kMainButton, BoundCall(menu, &MainMenu::OnChallengeButton),
                     "Challenge", Palette::Primary);
    ui::ButtonWidget("pb_adventure", group, next(), kMainButton, BoundCall(menu, &MainMenu::OnAdventureButton),
                     "Adventure", Palette::Primary);
    ui::ButtonWidget("pb_continue", group, next(), kMainButton, BoundCall(menu, &MainMenu::OnContinueButton),
                     "Continue", Palette::Secondary);
    Node* mode = ui::ButtonWidget("pb_mode", group, next(), kMainButton, BoundCall(menu, &MainMenu::OnModeMenuButton),
                                  "", Palette::Secondary);
    ui::Label("Text", mode, {-170.0f, 0.0f, 0.0f}, {300.0f, 120.0f}, "Mode:", 52, Palette::Light,
              TextAnchor::MiddleRight);
    ui::Label("Value", mode, {205.0f, 0.0f, 0.0f}, {420.0f, 120.0f}, "Matching", 56, Palette::Accent,
              TextAnchor::MiddleLeft);
    ui::ButtonWidget("pb_help", group, next(), kMainButton, BoundCall(menu, &MainMenu::OnHelpButton), "How to play",
                     Palette::Muted);
    BuildMoreRow(context, group, layout, y + kMainButton.y * 0.5f - 10.0f);
}

void BuildSubModeMenu(Node* group, MainMenu* menu, const ui::ScreenLayout& layout) {
    const Vector3 centre(layout.CentreX(), layout.height * 0.5f + 40.0f, 0.0f);
    Node* sub = ui::Fill("SubModeMenu", group, {layout.CentreX(), layout.height * 0.5f, 0.0f},
                         {layout.width, layout.height}, Palette::Shade, true);
    const Vector3 c = centre - Vector3(layout.CentreX(), layout.height * 0.5f, 0.0f);  // local to the shade
    ui::Panel("Card", sub, c, {900.0f, 1040.0f}, Palette::Panel);
    ui::Label("Heading", sub, c + Vector3(0.0f, 410.0f, 0.0f), {800.0f, 110.0f}, "Game mode", 72, Palette::Light);
    // The frame that marks the chosen mode sits behind the two mode buttons.
    ui::Panel("SelectFrame", sub, c + Vector3(0.0f, 170.0f, 0.0f), {800.0f, 250.0f}, Palette::Accent);
    const Vector2 modeButton{760.0f, 210.0f};
    Node* matching = ui::ButtonWidget("MatchingGame", sub, c + Vector3(0.0f, 170.0f, 0.0f), modeButton,
                                      BoundCall(menu, &MainMenu::OnModeButton, 1), "", Palette::Secondary);
    ui::Label("Text", matching, {0.0f, 50.0f, 0.0f}, {700.0f, 80.0f}, "Matching", 60, Palette::Light);
    ui::Label("Hint", matching, {0.0f, -46.0f, 0.0f}, {700.0f, 100.0f}, "Two cards of the same value", 38,
              Palette::Light);
    Node* pyramid = ui::ButtonWidget("PyramidGame", sub, c + Vector3(0.0f, -110.0f, 0.0f), modeButton,
                                     BoundCall(menu, &MainMenu::OnModeButton, 0), "", Palette::Secondary);
    ui::Label("Text", pyramid, {0.0f, 50.0f, 0.0f}, {700.0f, 80.0f}, "Pyramid", 60, Palette::Light);
    ui::Label("Hint", pyramid, {0.0f, -46.0f, 0.0f}, {700.0f, 100.0f}, "Two cards adding up to 13; a King alone", 38,
              Palette::Light);
    ui::ButtonWidget("ButtonClose", sub, c + Vector3(0.0f, -380.0f, 0.0f), {480.0f, 140.0f},
                     BoundCall(menu, &MainMenu::OnModeCloseButton), "Done", Palette::Primary);
}

void BuildHelp(Node* group, const ui::ScreenLayout& layout) {
    Node* help = ui::Fill("Help", group, {layout.CentreX(), layout.height * 0.5f, 0.0f}, {layout.width, layout.height},
                          Palette::Shade, true);
    Node* card = ui::Panel("Card", help, {0.0f, 40.0f, 0.0f}, {960.0f, 1300.0f}, Palette::Panel);
    Node* lines = ui::Widget("Lines", card, Vector3(0.0f), {960.0f, 1300.0f});
    ui::Label("Heading", lines, {0.0f, 540.0f, 0.0f}, {880.0f, 110.0f}, "How to play", 72, Palette::Accent);
    ui::Label("Body", lines, {0.0f, 20.0f, 0.0f}, {860.0f, 900.0f},
              "Turn and zoom the view, and tap the cards on the cubes.\n\n"
              "Matching: two cards of the same value leave together.\n\n"
              "Pyramid: two cards adding up to 13 leave together; a King leaves alone.\n\n"
              "Tap a cube of another group to play that group.\n\n"
              "Quick removals in a row earn combo bonuses. Every new level brings five hints.\n\n"
              "Undo (Ctrl+Z, Backspace) takes back a removal or a shuffle; Restart deals the same cards again.\n\n"
              "On a level's cell, Best is your best score and Cleared how often you cleared it.",
              44, Palette::Light, TextAnchor::UpperLeft);
    ui::Label("Footer", lines, {0.0f, -570.0f, 0.0f}, {880.0f, 70.0f}, "Tap anywhere to close", 40, Palette::Dim);
    Node* picture = ui::Widget("Picture", card, Vector3(0.0f), PictureSize("Sprites/Menu/help_zh", {900.0f, 1200.0f}));
    picture->AddPart<Image>()->raycastTarget = false;
    picture->SetActive(false);
}

}  // namespace

void BuildMenuScene(GameContext& context) {
    BuildDecoration();
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    auto* menu = CreateNode("MenuScript")->AddPart<MainMenu>(context);
    Node* group = ui::CanvasRoot("MenuGroup", layout);
    BuildTitle(group, layout);
    BuildMainButtons(context, group, menu, layout);
    BuildSubModeMenu(group, menu, layout);
    BuildHelp(group, layout);
}
