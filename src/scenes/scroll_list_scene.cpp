/*
 * Builds a screen with a horizontal, recycled list of icon tiles and paints the ten icons for it.
 * BuildScrollListScene creates the widgets at zero positions and ArrangeList then places them for
 * the current screen, finding them by name, so a renamed widget must change in both. At run time
 * ScrollDrag turns pointer and wheel movement into scrolling and holds the list at its start. A
 * tap on a tile's icon goes through its ScrollItem to the ChosenItemLabel, which shows the index
 * and also handles the way back to the menu.
 */
#include "scenes/scroll_list_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "assets/menu_pictures.h"
#include "assets/picture.h"
#include "assets/sdf.h"
#include "assets/suit_shapes.h"
#include "engine/core/bound_call.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/menu/infinite_scroll.h"
#include "game/menu/item_controllers.h"
#include "game/menu/scroll_item.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

namespace {

constexpr int kIconSize = 128;
const Vector2 kTile{280.0f, 420.0f};
// The width is only a starting value, as ArrangeList resizes the view. The height stays at 460, 40
// more than a tile.
const Vector2 kView{1000.0f, 460.0f};
// Added to the view's whole width and height, so the frame shows 20 on each side.
constexpr float kFramePad = 40.0f;
// The nine items cover a window of up to seven items (two more are kept for the recycling).
constexpr float kLongestView = 7.0f * 280.0f;
constexpr float kWheelPixels = 900.0f;  // per unit of the wheel axis: 90 pixels a wheel step
constexpr float kListMargin = 40.0f;
const Vector2 kListBackButton{200.0f, 130.0f};
const Vector2 kListTitle{700.0f, 110.0f};
const Vector2 kListLine{1000.0f, 60.0f};
const Vector2 kArrowButton{200.0f, 130.0f};
const Vector2 kChosen{1000.0f, 90.0f};

// ---- the ten icons: a tinted rounded tile with a light symbol ----

float Star(float px, float py, float c, float outer, float inner) {
    float xy[20];
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees and turns 36 degrees a corner, tips at even i and notches at odd
        // i. With c = 64 and outer = 40 the first tip is at (64, 24).
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float r = i % 2 == 0 ? outer : inner;
        xy[2 * i] = c + r * std::cos(a);
        xy[2 * i + 1] = c + r * std::sin(a);
    }
    return sdf::Polygon(px, py, xy, 10);
}

// Gives the signed distance from a picture point to symbol i, negative inside. That lets shapes be
// combined by arithmetic: the smaller of two distances is the union of both shapes.
float Symbol(int i, float px, float py) {
    const float c = kIconSize * 0.5f;
    switch (i) {
        case 0:
            return SuitDistance(Suit::Hearts, px, py, c, c, 70.0f);
        case 1:
            return SuitDistance(Suit::Spades, px, py, c, c, 70.0f);
        case 2:
            return SuitDistance(Suit::Diamonds, px, py, c, c, 70.0f);
        case 3:
            return SuitDistance(Suit::Clubs, px, py, c, c, 70.0f);
        case 4:
            return Star(px, py, c, 40.0f, 17.0f);
        case 5:
            // The points within 9 of a circle of radius 28, which is a band from radius 19 to 37.
            return std::fabs(sdf::Circle(px, py, c, c, 28.0f)) - 9.0f;  // ring
        case 6: {
            const float tri[] = {c, c - 34.0f, c + 36.0f, c + 28.0f, c - 36.0f, c + 28.0f};
            return sdf::Polygon(px, py, tri, 3);
        }
        case 7:
            // Each bar runs 30 from the centre and its round end adds 10, so the plus reaches 40
            // each way.
            return std::min(sdf::Capsule(px, py, c - 30.0f, c, c + 30.0f, c, 10.0f),
                            sdf::Capsule(px, py, c, c - 30.0f, c, c + 30.0f, 10.0f));  // plus
        case 8:
            return sdf::RoundBox(px, py, c, c, 28.0f, 28.0f, 9.0f);
        default:
            return std::min(sdf::Circle(px, py, c - 20.0f, c + 8.0f, 16.0f),
                            std::min(sdf::Circle(px, py, c + 20.0f, c + 8.0f, 16.0f),
                                     sdf::Circle(px, py, c, c - 18.0f, 18.0f)));  // three dots
    }
}

// Paints the tile first and the symbol over it. The index must be 0 to 9, because it picks from
// the tint table directly.
Picture PaintIcon(int i) {
    static const Rgba tints[] = {Rgba::Hex(0xd8504a), Rgba::Hex(0x34495e), Rgba::Hex(0xe07b39), Rgba::Hex(0x2e7d5b),
                                 Rgba::Hex(0xe0a526), Rgba::Hex(0x3f7fbf), Rgba::Hex(0x8e44ad), Rgba::Hex(0x16a085),
                                 Rgba::Hex(0xc0392b), Rgba::Hex(0x5d6d7e)};
    const Rgba tint = tints[i];
    Picture p(kIconSize, kIconSize);
    const PixelBox all{0, 0, kIconSize, kIconSize};
    const float c = kIconSize * 0.5f;
    // The tile's half size is 64 - 3 = 61, which leaves 3 pixels free at each edge. Its tint
    // darkens with y: no black at 0, 12.5% at 64 and 25% at 128.
    p.ShadeShape(
        all, [c](float x, float y) { return sdf::RoundBox(x, y, c, c, c - 3.0f, c - 3.0f, 26.0f); },
        [tint](float, float y) { return tint.Mix(Rgba::Hex(0x000000), 0.25f * y / kIconSize); });
    p.FillShape(
        all, [i](float x, float y) { return Symbol(i, x, y); }, Rgba::Hex(0xfaf6ec));
    return p;
}

// Names count from one with three digits: 0 gives "icon001" and 9 gives "icon010".
std::string IconName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "icon%03d", i + 1);
    return buf;
}

// ---- scene behaviours ----

/// Drags and wheels the list's scroll view: a press inside the view starts a drag. A press that
/// travels further than a tap does not choose the item it ends on; the list never goes back past
/// its first item, and "<" looks disabled there.
class ScrollDrag : public Behaviour {
public:
    Ref<ScrollRect> view;
    Ref<InfiniteScroll> list;
    // Optional, unlike the other two: without it the list still scrolls.
    Ref<Button> backButton;

    void OnUpdate() override {
        ScrollRect* v = view.Get();
        InfiniteScroll* l = list.Get();
        if (v == nullptr || l == nullptr) return;
        const auto* rect = v->Owner().GetPart<RectTransform>();
        // This frame's release has clicked already: the items take taps again.
        if (!Input::PointerHeld(0) && !Input::PointerPressed(0)) ItemsTakeTaps(*l, true);
        const bool pressed = Input::PointerPressed(0);
        if (pressed) {
            // Decided once, at the press: a pointer that goes down outside the view and then moves
            // into it does not scroll.
            dragging_ = rect != nullptr && rect->Contains(Input::PointerPosition());
            travelled_ = 0.0f;
        }
        // Comes after the press test, so a press and release within one frame leaves no drag
        // behind.
        if (!Input::PointerHeld(0)) dragging_ = false;
        // The press frame's movement is the pointer coming to the press, not a drag.
        if (dragging_ && !pressed) {
            // The mouse axes carry pixels times kAxisPerPixel; dividing by it gives back the
            // pixels the view scrolls by.
            const Vector2 delta(Input::Axis("Mouse X"), Input::Axis("Mouse Y"));
            const Vector2 pixels = delta / Input::kAxisPerPixel;
            v->ScrollBy(pixels);
            // Adds up the path, not the distance from the press: 8 pixels out and 8 back count as
            // 16. The slop is 32 pixels at 400 dpi, and 10 at 96 dpi, where 7.68 is raised to the
            // minimum.
            travelled_ += glm::length(pixels);
            if (travelled_ > TapSlop()) ItemsTakeTaps(*l, false);
        }
        // Works wherever the pointer is, with no drag needed. An axis value of 0.1 scrolls by 90
        // in x and -90 in y.
        const float wheel = Input::Axis("Mouse ScrollWheel");
        // The wheel turned away from the user goes back towards the first items.
        if (wheel != 0.0f) v->ScrollBy({wheel * kWheelPixels, -wheel * kWheelPixels});
        // Must follow the drag and the wheel, so that the position tested for the "<" button is
        // the held one. Half a pixel of tolerance keeps the button disabled at -0.3, while -280
        // enables it.
        l->HoldAtStart();
        if (Button* back = backButton.Get()) back->interactable = l->AnchoredPosition() < -0.5f;
    }

private:
    // A few millimetres of the screen.
    static float TapSlop() { return std::max(10.0f, Screen::dpi * 0.08f); }
    // Switches only the icon buttons, so the tiles themselves go on moving with the list.
    static void ItemsTakeTaps(InfiniteScroll& l, bool on) {
        for (const NodeRef& ref : l.items)
            if (Node* item = ref.Get())
                for (Button* b : item->FindParts<Button>()) b->enabled = on;
    }

    // True from a press inside the view until the pointer is up.
    bool dragging_ = false;
    // Pixels of pointer path since the last press began.
    float travelled_ = 0.0f;
};

/// "Player": shows which item was chosen last.
class ChosenItemLabel : public Behaviour {
public:
    // Set after the tiles exist, because they need this object before the label is made;
    // SelectItem does nothing while it is empty.
    Ref<Text> label;
    void SelectItem(int index) {
        if (Text* t = label.Get()) t->text = "Chose item " + ScrollItem::IndexText(index);
    }
    // The name must match the one the menu scene is registered under.
    void OnButtonHome() { LoadScene("Menu"); }
    void OnUpdate() override {
        if (Input::KeyPressed(KeyCode::Escape)) OnButtonHome();
    }
};

/// One tile: a background card, the index and an icon button that reports to `chosen`.
Node* BuildTile(World& world, ChosenItemLabel* chosen) {
    Node* tile = world.Create("ItemBase");
    auto* rect = tile->AddPart<RectTransform>();
    rect->size = kTile;
    // The tile's origin is the middle of its left edge, so the children sit at x = 140 to be
    // centred.
    rect->pivot = Vector2(0.0f, 0.5f);
    Node* back = world.Create("Background", tile);
    back->GetTransform().SetLocalPosition({kTile.x * 0.5f, 0.0f, 0.0f});
    // The card is 256 by 396, 12 in from each tile edge, so neighbouring cards stand 24 apart.
    back->AddPart<RectTransform>()->size = {kTile.x - 24.0f, kTile.y - 24.0f};
    auto* backImage = back->AddPart<Image>();
    backImage->sprite = RoundedPicture({kTile.x - 24.0f, kTile.y - 24.0f}, 30.0f);
    // The card takes no pointer hits; only the icon button chooses the item.
    backImage->raycastTarget = false;
    Node* icon = world.Create("Button", tile);
    // The icon spans y from -55 to 135 and the number below it from -175 to -85, which leaves 30
    // between them.
    icon->GetTransform().SetLocalPosition({kTile.x * 0.5f, 40.0f, 0.0f});
    icon->AddPart<RectTransform>()->size = {190.0f, 190.0f};
    icon->AddPart<Image>();
    auto* button = icon->AddPart<Button>();
    Node* number = world.Create("Text", tile);
    number->GetTransform().SetLocalPosition({kTile.x * 0.5f, -130.0f, 0.0f});
    number->AddPart<RectTransform>()->size = {kTile.x - 40.0f, 90.0f};
    auto* text = number->AddPart<Text>();
    text->fontSize = 64;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Palette::Ink;
    text->font = Resources::Load<Font>(ui::kGameFontPath);
    auto* item = tile->AddPart<ScrollItem>();
    item->indexLabel = text;
    item->backgroundImage = backImage;
    item->itemButton = button;
    // Holds a Ref and checks it at each tap, so a tile that outlives the label object does nothing
    // instead of using a dead pointer.
    item->onChosen = [chosen = Ref<ChosenItemLabel>(chosen)](int index) {
        if (ChosenItemLabel* c = chosen.Get()) c->SelectItem(index);
    };
    return tile;
}

// ---- arranging ----

// Portrait: the bar, the hint, the list in the middle with its two buttons and the chosen item
// under it. Landscape: the buttons beside the list, which takes most of the width.
void ArrangeList(Node* canvas, const ui::ScreenLayout& layout) {
    const Rect safe = layout.Safe();
    const Rect content = layout.Content();
    const bool wide = layout.landscape;
    const auto at = [canvas](const char* path) { return canvas->FindPath(path); };

    // The bar's height without the top inset. The bar itself also covers the inset, but its button
    // and title are centred in this lower part.
    const float barInside = wide ? 170.0f : 220.0f;
    const float barHeight = barInside + layout.insets.top;
    ui::Place(at("TopBar"), {layout.width * 0.5f, layout.height - barHeight * 0.5f});
    ui::Resize(at("TopBar"), {layout.width, barHeight});
    const float barY = safe.y + safe.h - barInside * 0.5f;
    // One scale for button and title. They need 200 + 700 + 4 * 40 = 1060 of width, the heights of
    // 1 keeping that test to width alone. The button must also fit the bar less 30: at most 190 /
    // 130 in portrait and 140 / 130 in landscape.
    const float barK =
        std::min(ui::FitScale({kListBackButton.x + kListTitle.x + 4.0f * kListMargin, 1.0f}, {safe.w, 1.0f}),
                 (barInside - 30.0f) / kListBackButton.y);
    ui::Place(at("ButtonHome"), {safe.x + kListMargin + kListBackButton.x * 0.5f * barK, barY}, barK);
    // The title is centred in the safe area unless it would run into the button. With a safe width
    // of 1080 from x = 0 and scale 1, titleLeft is 280, so the centre moves from 540 to 630.
    const float titleLeft = safe.x + 2.0f * kListMargin + kListBackButton.x * barK;
    ui::Place(at("Title"), {std::max(safe.x + safe.w * 0.5f, titleLeft + kListTitle.x * 0.5f * barK), barY}, barK);
    const float hintY = safe.y + safe.h - barInside - 10.0f - kListLine.y * 0.5f;
    ui::Place(at("Hint"), {safe.x + safe.w * 0.5f, hintY},
              ui::FitScale(kListLine, {safe.w - 2.0f * kListMargin, kListLine.y}));

    // The view is as wide as the room allows, up to what the nine items can cover.
    const float sides = wide ? 2.0f * (kArrowButton.x + kListMargin) : 0.0f;
    // Room under the frame: 90 for the chosen line in landscape. In portrait it is 130 + 90 + 80 =
    // 300, for the buttons, the line and a margin above each.
    const float below = wide ? kChosen.y : kArrowButton.y + kChosen.y + 2.0f * kListMargin;
    const float top = hintY - kListLine.y * 0.5f - kListMargin;
    const float bottom = content.y + kListMargin * 0.5f;
    // A content width of 1080 in portrait gives a view of 1000; 2400 in landscape gives 2400 - 80
    // - 480 = 1840. The view is never narrower than one tile.
    const float viewWidth = std::clamp(content.w - 2.0f * kListMargin - sides, kTile.x, kLongestView);
    const Vector2 block{viewWidth + kFramePad + sides, kView.y + kFramePad + below};
    // The frame, buttons and chosen line share this scale, so they shrink together. Sizes below
    // stay unscaled and k is applied when placing.
    const float k = ui::FitScale(block, {content.w - kListMargin, top - bottom});
    const float cx = content.x + content.w * 0.5f;
    // The whole block is centred between top and bottom, with the frame at its upper end. In
    // portrait the block is 800 high and the frame 500, so the list sits 150 * k above the middle.
    const float listY = (top + bottom) * 0.5f + (block.y * 0.5f - (kView.y + kFramePad) * 0.5f) * k;
    ui::ResizePanel(at("Frame"), {viewWidth + kFramePad, kView.y + kFramePad});
    ui::Place(at("Frame"), {cx, listY}, k);
    ui::Resize(at("ScrollView"), {viewWidth, kView.y});
    // The view's pivot is on its left edge, so it is placed half its scaled width left of the
    // centre.
    ui::Place(at("ScrollView"), {cx - viewWidth * 0.5f * k, listY}, k);
    // Taps beside the view land on these, not on the items hidden there.
    const float viewLeft = cx - viewWidth * 0.5f * k;
    const float viewRight = cx + viewWidth * 0.5f * k;
    const float band = kView.y * k;
    // The shields get no scale of their own, hence the scaled band. The minimum of 1 keeps the
    // width positive when the view reaches the screen's edge.
    ui::Resize(at("ShieldLeft"), {std::max(1.0f, viewLeft), band});
    ui::Place(at("ShieldLeft"), {viewLeft * 0.5f, listY});
    ui::Resize(at("ShieldRight"), {std::max(1.0f, layout.width - viewRight), band});
    ui::Place(at("ShieldRight"), {(viewRight + layout.width) * 0.5f, listY});

    const float frameHalf = (kView.y + kFramePad) * 0.5f * k;
    if (wide) {
        // Half the frame, a gap of 20 and half a button: with a view of 1840 and k = 1 that is 940
        // + 20 + 100 = 1060.
        const float dx = (viewWidth + kFramePad) * 0.5f * k + kListMargin * 0.5f + kArrowButton.x * 0.5f * k;
        ui::Place(at("ButtonLeft"), {cx - dx, listY}, k);
        ui::Place(at("ButtonRight"), {cx + dx, listY}, k);
        ui::Place(at("Chosen"), {cx, listY - frameHalf - kChosen.y * 0.5f * k}, k);
        return;
    }
    // At k = 1 the buttons are centred 250 + 40 + 65 = 355 under the list's centre and the chosen
    // line another 150 lower. Its lower edge, at 550, is exactly the end of the block.
    const float buttonsY = listY - frameHalf - kListMargin * k - kArrowButton.y * 0.5f * k;
    ui::Place(at("ButtonLeft"), {cx - 160.0f * k, buttonsY}, k);
    ui::Place(at("ButtonRight"), {cx + 160.0f * k, buttonsY}, k);
    ui::Place(at("Chosen"), {cx, buttonsY - (kArrowButton.y * 0.5f + kListMargin + kChosen.y * 0.5f) * k}, k);
}

}  // namespace

void RegisterScrollListPictures() {
    // The painting is passed on as a callback that holds i by value, because the loop variable is
    // gone by the time a later call runs.
    for (int i = 0; i < 10; ++i)
        Resources::Add<Sprite>(IconName(i), Sprite::FromTexture(Picture::PaintLater(IconName(i), kIconSize, kIconSize,
                                                                                    [i] { return PaintIcon(i); })));
}

void BuildScrollListScene() {
    ui::BackgroundCamera("ListCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForMenus();
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    ui::Fill("TopBar", canvas, Vector3(0.0f), {1080.0f, 220.0f}, Palette::Bar, false);
    ui::Label("Title", canvas, Vector3(0.0f), kListTitle, "Scroll list", 72, Palette::Light);
    ui::Label("Hint", canvas, Vector3(0.0f), kListLine, "Drag, use the wheel or the arrows", 40, Palette::Dim);

    ui::Panel("Frame", canvas, Vector3(0.0f), kView + Vector2(kFramePad), Palette::Panel);
    Node* viewObject = ui::Widget("ScrollView", canvas, Vector3(0.0f), kView);
    // ArrangeList relies on this pivot when it places the view by its left edge.
    viewObject->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.5f);
    auto* view = viewObject->AddPart<ScrollRect>();
    // Fully transparent: the shields are there to take taps, not to be seen.
    ui::Fill("ShieldLeft", canvas, Vector3(0.0f), {1.0f, 1.0f}, Vector4(0.0f), true);
    ui::Fill("ShieldRight", canvas, Vector3(0.0f), {1.0f, 1.0f}, Vector4(0.0f), true);

    Node* content = ui::Widget("ScrollContent", viewObject, Vector3(0.0f), {kTile.x * 9.0f, kTile.y});
    content->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.5f);
    // Created before the template, whose function captures this pointer for every tile it builds.
    auto* chosen = CreateNode("Player")->AddPart<ChosenItemLabel>();
    // The tiles of this list report to this scene's label.
    const auto tilePrefab = std::make_shared<NodeTemplate>([chosen](World& world) { return BuildTile(world, chosen); });
    // The first tile comes from the same template the list receives, so it matches those made from
    // it later. The template is shared because the list needs it after this function returns.
    Node* base = Spawn(*tilePrefab, Vector3(0.0f), Vector3(0.0f), content);
    auto* list = content->AddPart<InfiniteScroll>();
    list->direction = InfiniteScroll::Direction::Horizontal;
    list->itemBase = base->GetPart<RectTransform>();
    list->itemTemplate = tilePrefab;
    content->AddPart<ItemControllerInfinite>();

    chosen->label = ui::Label("Chosen", canvas, Vector3(0.0f), kChosen, "Tap an icon", 52, Palette::Accent);
    // Kept so that ScrollDrag can disable this button at the start of the list.
    Node* back = ui::ButtonWidget("ButtonLeft", canvas, Vector3(0.0f), kArrowButton,
                                  BoundCall(list, &InfiniteScroll::OnButtonBack), "<", Palette::Secondary);
    ui::ButtonWidget("ButtonRight", canvas, Vector3(0.0f), kArrowButton,
                     BoundCall(list, &InfiniteScroll::OnButtonForward), ">", Palette::Secondary);
    ui::ButtonWidget("ButtonHome", canvas, Vector3(0.0f), kListBackButton,
                     BoundCall(chosen, &ChosenItemLabel::OnButtonHome), "Back", Palette::Secondary);
    auto* drag = CreateNode("Dragger")->AddPart<ScrollDrag>();
    drag->view = view;
    drag->list = list;
    drag->backButton = back->GetPart<Button>();
    // Comes last, when all the widgets that ArrangeList looks up exist.
    ui::ArrangeOnEveryScreen(canvas, [canvas](const ui::ScreenLayout& l) { ArrangeList(canvas, l); });
}
