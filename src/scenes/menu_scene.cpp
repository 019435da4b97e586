#include "scenes/menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/card_atlas.h"
#include "engine/core/bound_call.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/dialog.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_decoration.h"
#include "game/menu/more_pages_row.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

// A small stepped pyramid of cards, three layers on a base of six columns by four rows.
const char* const kMenuTileMap =
    "######-######-######-######-+"
    ".####.-.####.-.####.-......-+"
    "..##..-..##..-......-......-+z";

namespace {

// ---- sizes, reference pixels ----

constexpr float kMenuMargin = 40.0f;
const Vector2 kMenuTitle{1000.0f, 200.0f};
const Vector2 kTagline{1000.0f, 70.0f};
const Vector2 kMainButton{760.0f, 150.0f};
constexpr float kMainButtonGap = 30.0f;
const Vector2 kSmallButton{230.0f, 90.0f};
constexpr float kSmallButtonGap = 35.0f;
constexpr float kMoreRowGap = 40.0f;
// The decoration's band keeps at least this share of the content height.
constexpr float kLeastBand = 0.18f;
// Steps between the decoration's cubes: a little more than the cube's edge.
constexpr float kCubeStep = 0.42f;

const char* const kMainButtons[] = {"pb_challenge", "pb_adventure", "pb_continue", "pb_mode", "pb_help"};
const char* const kSmallButtons[] = {"pb_view4", "pb_rand", "pb_list"};

// The size a picture widget takes for a picture drawn at build time, fitted within `box`.
Vector2 PictureSize(const char* path, const Vector2& box) {
    const auto sprite = Resources::Load<Sprite>(path);
    if (sprite == nullptr || sprite->rect.w <= 0.0f || sprite->rect.h <= 0.0f) return box;
    const float k = std::min(box.x / sprite->rect.w, box.y / sprite->rect.h);
    return {sprite->rect.w * k, sprite->rect.h * k};
}

// ---- building ----

void BuildDecoration() {
    // The background camera clears the whole screen; the viewer draws the cubes in the band the
    // layout gives it, over that.
    Node* background = ui::BackgroundCamera("MenuCamera");
    background->GetPart<Camera>()->depth = -1.0f;
    // Far from the cubes, looking away: it only clears.
    background->GetTransform().SetPosition(Vector3(0.0f, 5000.0f, 0.0f));
    Node* target = CreateNode("MenuTarget");
    target->GetTransform().SetPosition(Vector3(0.0f, 0.3f, 0.0f));
    Node* viewer = CreateNode("MenuViewer");
    auto* camera = viewer->AddPart<Camera>();
    camera->clearFlags = CameraClear::DepthOnly;
    camera->fieldOfView = 50.0f;
    auto* decoration = viewer->AddPart<MenuDecoration>();
    decoration->target = target;
    decoration->tileMap = kMenuTileMap;
    decoration->cellStepX = kCubeStep;
    decoration->cellStepY = kCubeStep;
    decoration->cellStepZ = kCubeStep;
}

void BuildTitle(Node* group) {
    Node* title = ui::Widget("Title", group, Vector3(0.0f), kMenuTitle);
    auto* image = title->AddPart<Image>();
    image->color = Vector4(0.0f);  // the picture is the child's; the English title is text
    image->raycastTarget = false;
    Text* text = ui::Label("Text", title, Vector3(0.0f), kMenuTitle, "Orbit Pairs", 140, Palette::Accent);
    ui::FitText(text, 140);
    Node* picture = ui::Widget("Picture", title, Vector3(0.0f), PictureSize("Sprites/Menu/title_zh", {900.0f, 200.0f}));
    picture->AddPart<Image>()->raycastTarget = false;
    picture->SetActive(false);
    ui::FitText(
        ui::Label("Tagline", group, Vector3(0.0f), kTagline, "Pair the cards. Clear the cubes.", 44, Palette::Dim), 44);
}

// A row of small buttons under the column: the level pickers and the scroll list.
void BuildMoreRow(GameContext& context, Node* group) {
    auto* more = CreateNode("MoreScenes")->AddPart<MorePagesRow>(context);
    const auto small = [&](const char* name, void (MorePagesRow::*page)(), const char* caption) {
        Node* b =
            ui::ButtonWidget(name, group, Vector3(0.0f), kSmallButton, BoundCall(more, page), caption, Palette::Muted);
        ui::FitText(b->FindChild("Text")->GetPart<Text>(), 38, 20.0f);
    };
    small("pb_view4", &MorePagesRow::OnButtonFourViews, "Previews");
    small("pb_rand", &MorePagesRow::OnButtonNineViews, "Nine");
    small("pb_list", &MorePagesRow::OnButtonScrollList, "List");
}

void BuildMainButtons(GameContext& context, Node* group, MainMenu* menu) {
    const auto button = [&](const char* name, void (MainMenu::*action)(), const char* caption, const Vector4& color) {
        return ui::ButtonWidget(name, group, Vector3(0.0f), kMainButton, BoundCall(menu, action), caption, color);
    };
    button("pb_challenge", &MainMenu::OnChallengeButton, "Challenge", Palette::Primary);
    button("pb_adventure", &MainMenu::OnAdventureButton, "Adventure", Palette::Primary);
    button("pb_continue", &MainMenu::OnContinueButton, "Continue", Palette::Secondary);
    Node* mode = button("pb_mode", &MainMenu::OnModeMenuButton, "", Palette::Secondary);
    // "Mode:" and the mode's name meet at the middle; the longer name ("Matching") fits.
    ui::Label("Text", mode, {-180.0f, 0.0f, 0.0f}, {320.0f, 120.0f}, "Mode:", 52, Palette::Light,
              TextAnchor::MiddleRight);
    ui::Label("Value", mode, {190.0f, 0.0f, 0.0f}, {340.0f, 120.0f}, "Matching", 56, Palette::Accent,
              TextAnchor::MiddleLeft);
    button("pb_help", &MainMenu::OnHelpButton, "How to play", Palette::Muted);
    BuildMoreRow(context, group);
}

void BuildSubModeMenu(Node* group, MainMenu* menu) {
    Node* sub = ui::Fill("SubModeMenu", group, Vector3(0.0f), {1080.0f, 1920.0f}, Palette::Shade, true);
    sub->AddPart<Dialog>();
    ui::Panel("Card", sub, Vector3(0.0f), {900.0f, 1040.0f}, Palette::Panel);
    ui::Label("Heading", sub, Vector3(0.0f), {800.0f, 110.0f}, "Game mode", 72, Palette::Light);
    // The frame that marks the chosen mode sits behind the two mode buttons.
    ui::Panel("SelectFrame", sub, Vector3(0.0f), {740.0f, 250.0f}, Palette::Accent);
    const Vector2 modeButton{700.0f, 210.0f};
    const auto mode = [&](const char* name, int choice, const char* title, const char* hint) {
        Node* b = ui::ButtonWidget(name, sub, Vector3(0.0f), modeButton,
                                   BoundCall(menu, &MainMenu::OnModeButton, choice), "", Palette::Secondary);
        ui::Label("Text", b, {0.0f, 50.0f, 0.0f}, {640.0f, 80.0f}, title, 60, Palette::Light);
        ui::FitText(ui::Label("Hint", b, {0.0f, -46.0f, 0.0f}, {640.0f, 100.0f}, hint, 38, Palette::Light), 38, 0.0f);
    };
    mode("MatchingGame", 1, "Matching", "Two cards of the same value");
    mode("PyramidGame", 0, "Pyramid", "Two cards adding up to 13; a King alone");
    ui::ButtonWidget("ButtonClose", sub, Vector3(0.0f), {480.0f, 140.0f}, BoundCall(menu, &MainMenu::OnModeCloseButton),
                     "Done", Palette::Primary);
}

const char* const kHelpRules =
    "Drag to turn the view, zoom with the wheel, a pinch or + and \xE2\x80\x93, and tap the cards on the cubes.\n\n"
    "Matching: two cards of the same value leave together.\n\n"
    "Pyramid: two cards adding up to 13 leave together; a King leaves alone.\n\n"
    "Tap a cube of another group to play that group.";

const char* const kHelpScreen =
    "Card: the cards still on the board. The level is clear at 0.\n\n"
    "Hint: shows a pair you can take. Every level brings five.\n\n"
    "Shuffle: the cards left change places, when no pair is in reach. Three a level.\n\n"
    "Bonus (adventure levels): five card values in a row. Take cards of those values in that order: "
    "2, 3, 4 or all 5 pay 100, 200, 500 or 1000 points. Any other card ends the row.\n\n"
    "Quick removals in a row earn combo points.\n\n"
    "Undo (Ctrl+Z, Backspace) takes back a removal or a shuffle; Restart deals the same cards again.\n\n"
    "On a level's cell, Best is your best score and Cleared how often you cleared it.";

void BuildHelp(Node* group) {
    Node* help = ui::Fill("Help", group, Vector3(0.0f), {1080.0f, 1920.0f}, Palette::Shade, true);
    help->AddPart<Dialog>();
    Node* card = ui::Panel("Card", help, Vector3(0.0f), {960.0f, 1500.0f}, Palette::Panel);
    Node* lines = ui::Widget("Lines", card, Vector3(0.0f), {960.0f, 1500.0f});
    ui::Label("Heading", lines, Vector3(0.0f), {880.0f, 110.0f}, "How to play", 72, Palette::Accent);
    ui::Label("Body", lines, Vector3(0.0f), {860.0f, 600.0f}, kHelpRules, 44, Palette::Light, TextAnchor::UpperLeft);
    ui::Label("Screen", lines, Vector3(0.0f), {860.0f, 600.0f}, kHelpScreen, 44, Palette::Light, TextAnchor::UpperLeft);
    ui::Label("Footer", lines, Vector3(0.0f), {880.0f, 70.0f}, "Tap anywhere to close", 40, Palette::Dim);
    Node* picture = ui::Widget("Picture", card, Vector3(0.0f), {900.0f, 1200.0f});
    picture->AddPart<Image>()->raycastTarget = false;
    picture->SetActive(false);
}

// ---- arranging ----

Node* Child(Node* group, const char* path) {
    return group->FindPath(path);
}

Text* TextOf(Node* group, const char* path) {
    Node* o = group->FindPath(path);
    return o != nullptr ? o->GetPart<Text>() : nullptr;
}

/// The main page's column: the shown main buttons, then the row of small ones, from the top
/// at `top`, centred on `x`, scaled by `k`.
void PlaceColumn(Node* group, float x, float top, float k) {
    float y = top;
    for (const char* name : kMainButtons) {
        Node* b = Child(group, name);
        const bool shown = std::string(name) != "pb_continue" || MainMenu::HasSavedGame();
        if (b == nullptr || !shown) continue;
        ui::Place(b, {x, y - kMainButton.y * 0.5f * k}, k);
        y -= (kMainButton.y + kMainButtonGap) * k;
    }
    y -= (kMoreRowGap - kMainButtonGap) * k;
    const float step = (kSmallButton.x + kSmallButtonGap) * k;
    for (int i = 0; i < 3; ++i)
        ui::Place(Child(group, kSmallButtons[i]), {x + step * static_cast<float>(i - 1), y - kSmallButton.y * 0.5f * k},
                  k);
}

float ColumnWidth() {
    return std::max(kMainButton.x, 3.0f * kSmallButton.x + 2.0f * kSmallButtonGap);
}

float ColumnHeight() {
    const int shown = MainMenu::HasSavedGame() ? 5 : 4;
    return static_cast<float>(shown) * kMainButton.y + static_cast<float>(shown - 1) * kMainButtonGap + kMoreRowGap +
           kSmallButton.y;
}

/// The title and tagline centred on `x` from `top` down, scaled by `k`; returns the bottom.
float PlaceTitle(Node* group, float x, float top, float k) {
    ui::Place(Child(group, "Title"), {x, top - kMenuTitle.y * 0.5f * k}, k);
    const float taglineTop = top - (kMenuTitle.y + 6.0f) * k;
    ui::Place(Child(group, "Tagline"), {x, taglineTop - kTagline.y * 0.5f * k}, k);
    return taglineTop - kTagline.y * k;
}

void PlaceDecoration(const ui::ScreenLayout& layout, const Rect& band) {
    Node* viewer = Find("MenuViewer");
    if (viewer == nullptr) return;
    if (auto* camera = viewer->GetPart<Camera>()) camera->viewport = layout.ToScreenFractions(band);
    if (auto* decoration = viewer->GetPart<MenuDecoration>()) decoration->FrameBoxes();
}

// Portrait: the title at the top, the column at the bottom, the cubes in the band between.
// Landscape: the title over the cubes on the left, the column on the right.
void ArrangeMainPage(Node* group, const ui::ScreenLayout& layout) {
    const Rect c = layout.Content();
    if (!layout.landscape) {
        const float cx = c.x + c.w * 0.5f;
        const float titleK = ui::FitScale(kMenuTitle, {c.w - 2.0f * kMenuMargin, c.h * 0.2f});
        const float titleBottom = PlaceTitle(group, cx, c.y + c.h - kMenuMargin, titleK);
        const float room = titleBottom - c.y - 2.0f * kMenuMargin - kLeastBand * c.h;
        const float k = ui::FitScale({ColumnWidth(), ColumnHeight()}, {c.w - 2.0f * kMenuMargin, room});
        const float columnTop = c.y + kMenuMargin + ColumnHeight() * k;
        PlaceColumn(group, cx, columnTop, k);
        const float gap = kMenuMargin * 0.5f;
        PlaceDecoration(layout, {c.x, columnTop + gap, c.w, std::max(1.0f, titleBottom - columnTop - 2.0f * gap)});
        return;
    }
    const float half = c.w * 0.5f;
    const float leftX = c.x + half * 0.5f;
    const float titleK = ui::FitScale(kMenuTitle, {half - 2.0f * kMenuMargin, c.h * 0.25f});
    const float titleBottom = PlaceTitle(group, leftX, c.y + c.h - kMenuMargin, titleK);
    PlaceDecoration(layout, {c.x + kMenuMargin, c.y + kMenuMargin, half - 2.0f * kMenuMargin,
                             std::max(1.0f, titleBottom - c.y - 1.5f * kMenuMargin)});
    const float k =
        ui::FitScale({ColumnWidth(), ColumnHeight()}, {half - 2.0f * kMenuMargin, c.h - 2.0f * kMenuMargin});
    PlaceColumn(group, c.x + half * 1.5f, c.y + c.h * 0.5f + ColumnHeight() * k * 0.5f, k);
}

// A full-screen shade holding a dialog; returns the centre of the content area relative to the
// shade and the room the dialog has there.
Vector2 PlaceShade(Node* shade, const ui::ScreenLayout& layout, Vector2& room) {
    ui::Place(shade, {layout.width * 0.5f, layout.height * 0.5f});
    ui::Resize(shade, {layout.width, layout.height});
    const Rect c = layout.Content();
    room = {c.w - kMenuMargin, c.h - kMenuMargin};
    return {c.x + c.w * 0.5f - layout.width * 0.5f, c.y + c.h * 0.5f - layout.height * 0.5f};
}

void ArrangeModeMenu(Node* group, const ui::ScreenLayout& layout) {
    Node* sub = Child(group, "SubModeMenu");
    if (sub == nullptr) return;
    Vector2 room;
    const Vector2 c = PlaceShade(sub, layout, room);
    // Portrait: the two modes one over the other; landscape: side by side.
    const Vector2 card = layout.landscape ? Vector2(1620.0f, 760.0f) : Vector2(900.0f, 1040.0f);
    const float k = ui::FitScale(card, room);
    ui::ResizePanel(Child(sub, "Card"), card);
    const auto at = [&](const char* name, float dx, float dy) {
        ui::Place(Child(sub, name), c + Vector2(dx, dy) * k, k);
    };
    at("Card", 0.0f, 0.0f);
    if (layout.landscape) {
        at("Heading", 0.0f, 280.0f);
        at("MatchingGame", -390.0f, 20.0f);
        at("PyramidGame", 390.0f, 20.0f);
        at("ButtonClose", 0.0f, -260.0f);
    } else {
        at("Heading", 0.0f, 410.0f);
        at("MatchingGame", 0.0f, 170.0f);
        at("PyramidGame", 0.0f, -110.0f);
        at("ButtonClose", 0.0f, -380.0f);
    }
    if (Node* script = Find("MenuScript"))
        if (auto* menu = script->GetPart<MainMenu>()) menu->PlaceModeFrame();
}

void ArrangeHelp(Node* group, const ui::ScreenLayout& layout) {
    Node* help = Child(group, "Help");
    if (help == nullptr) return;
    Vector2 room;
    const Vector2 c = PlaceShade(help, layout, room);
    // Portrait: one column as tall as the screen allows; landscape: the rules beside the screen's parts.
    const Vector2 card = layout.landscape
                             ? Vector2(std::clamp(room.x, 1760.0f, 2200.0f), std::clamp(room.y, 640.0f, 900.0f))
                             : Vector2(960.0f, std::clamp(room.y, 1200.0f, 1700.0f));
    const float k = ui::FitScale(card, room);
    Node* panel = Child(help, "Card");
    ui::ResizePanel(panel, card);
    ui::Place(panel, c, k);
    Node* lines = Child(help, "Card/Lines");
    ui::Resize(lines, card);
    const float top = card.y * 0.5f;
    // Lying, the footer shares the heading's row, leaving the height to the two columns.
    const Vector2 footer = layout.landscape ? Vector2(560.0f, 70.0f) : Vector2(880.0f, 70.0f);
    ui::Resize(Child(lines, "Footer"), footer);
    ui::Place(Child(lines, "Heading"), {0.0f, top - (layout.landscape ? 75.0f : 90.0f)});
    ui::Place(Child(lines, "Footer"), layout.landscape ? Vector2(card.x * 0.5f - 60.0f - footer.x * 0.5f, top - 75.0f)
                                                       : Vector2(0.0f, -top + 65.0f));
    const float bodyTop = top - (layout.landscape ? 150.0f : 170.0f);
    const float bodyHeight = card.y - (layout.landscape ? 150.0f + 50.0f : 170.0f + 130.0f);
    Text* body = TextOf(lines, "Body");
    Text* screen = TextOf(lines, "Screen");
    if (layout.landscape) {
        const Vector2 box{(card.x - 180.0f) * 0.5f, bodyHeight};
        ui::Resize(&body->Owner(), box);
        ui::Resize(&screen->Owner(), box);
        ui::Place(&body->Owner(), {-(box.x + 60.0f) * 0.5f, bodyTop - box.y * 0.5f});
        ui::Place(&screen->Owner(), {(box.x + 60.0f) * 0.5f, bodyTop - box.y * 0.5f});
    } else {
        const Vector2 rules{860.0f, bodyHeight * 0.4f};
        const Vector2 parts{860.0f, bodyHeight * 0.6f - 30.0f};
        ui::Resize(&body->Owner(), rules);
        ui::Resize(&screen->Owner(), parts);
        ui::Place(&body->Owner(), {0.0f, bodyTop - rules.y * 0.5f});
        ui::Place(&screen->Owner(), {0.0f, bodyTop - rules.y - 30.0f - parts.y * 0.5f});
    }
    // One font size for both columns, the largest at which both fit.
    ui::FitText(body, 44, 0.0f);
    ui::FitText(screen, 44, 0.0f);
    body->fontSize = screen->fontSize = std::min(body->fontSize, screen->fontSize);
    ui::Resize(Child(help, "Card/Picture"), PictureSize("Sprites/Menu/help_zh", card - Vector2(60.0f, 60.0f)));
}

void ArrangeMenu(Node* group, const ui::ScreenLayout& layout) {
    ArrangeMainPage(group, layout);
    ArrangeModeMenu(group, layout);
    ArrangeHelp(group, layout);
}

}  // namespace

void BuildMenuScene(GameContext& context) {
    ApplyDeckSetting(context);
    BuildDecoration();
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    auto* menu = CreateNode("MenuScript")->AddPart<MainMenu>(context);
    Node* group = ui::CanvasRoot("MenuGroup", layout);
    BuildTitle(group);
    BuildMainButtons(context, group, menu);
    BuildSubModeMenu(group, menu);
    BuildHelp(group);
    ui::ArrangeOnEveryScreen(group, [group](const ui::ScreenLayout& l) { ArrangeMenu(group, l); });
}
