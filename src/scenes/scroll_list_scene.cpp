#include "scenes/scroll_list_scene.h"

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
const Vector2 kView{1000.0f, 460.0f};
constexpr float kWheelPixels = 900.0f;  // per unit of the wheel axis: 90 pixels a wheel step

// ---- the ten icons: a tinted rounded tile with a light symbol ----

float Star(float px, float py, float c, float outer, float inner) {
    float xy[20];
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float r = i % 2 == 0 ? outer : inner;
        xy[2 * i] = c + r * std::cos(a);
        xy[2 * i + 1] = c + r * std::sin(a);
    }
    return sdf::Polygon(px, py, xy, 10);
}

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
            return std::fabs(sdf::Circle(px, py, c, c, 28.0f)) - 9.0f;  // ring
        case 6: {
            const float tri[] = {c, c - 34.0f, c + 36.0f, c + 28.0f, c - 36.0f, c + 28.0f};
            return sdf::Polygon(px, py, tri, 3);
        }
        case 7:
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

Picture PaintIcon(int i) {
    static const Rgba tints[] = {Rgba::Hex(0xd8504a), Rgba::Hex(0x34495e), Rgba::Hex(0xe07b39), Rgba::Hex(0x2e7d5b),
                                 Rgba::Hex(0xe0a526), Rgba::Hex(0x3f7fbf), Rgba::Hex(0x8e44ad), Rgba::Hex(0x16a085),
                                 Rgba::Hex(0xc0392b), Rgba::Hex(0x5d6d7e)};
    const Rgba tint = tints[i];
    Picture p(kIconSize, kIconSize);
    const PixelBox all{0, 0, kIconSize, kIconSize};
    const float c = kIconSize * 0.5f;
    p.ShadeShape(
        all, [c](float x, float y) { return sdf::RoundBox(x, y, c, c, c - 3.0f, c - 3.0f, 26.0f); },
        [tint](float, float y) { return tint.Mix(Rgba::Hex(0x000000), 0.25f * y / kIconSize); });
    p.FillShape(
        all, [i](float x, float y) { return Symbol(i, x, y); }, Rgba::Hex(0xfaf6ec));
    return p;
}

std::string IconName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "icon%03d", i + 1);
    return buf;
}

// ---- scene behaviours ----

/// Drags and wheels the list's scroll view: a press inside the view starts a drag.
class ScrollDrag : public Behaviour {
public:
    Ref<ScrollRect> view;
    void OnUpdate() override {
        ScrollRect* v = view.Get();
        if (v == nullptr) return;
        const auto* rect = v->Owner().GetPart<RectTransform>();
        if (Input::PointerPressed(0)) dragging_ = rect != nullptr && rect->Contains(Input::PointerPosition());
        if (!Input::PointerHeld(0)) dragging_ = false;
        if (dragging_) {
            const Vector2 delta(Input::Axis("Mouse X"), Input::Axis("Mouse Y"));
            v->ScrollBy(delta / Input::kAxisPerPixel);
        }
        const float wheel = Input::Axis("Mouse ScrollWheel");
        // The wheel turned away from the user goes back towards the first items.
        if (wheel != 0.0f) v->ScrollBy({wheel * kWheelPixels, -wheel * kWheelPixels});
    }

private:
    bool dragging_ = false;
};

/// "Player": shows which item was chosen last.
class ChosenItemLabel : public Behaviour {
public:
    Ref<Text> label;
    void SelectItem(int index) {
        if (Text* t = label.Get()) t->text = "Chose item " + ScrollItem::IndexText(index);
    }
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
    rect->pivot = Vector2(0.0f, 0.5f);
    Node* back = world.Create("Background", tile);
    back->GetTransform().SetLocalPosition({kTile.x * 0.5f, 0.0f, 0.0f});
    back->AddPart<RectTransform>()->size = {kTile.x - 24.0f, kTile.y - 24.0f};
    auto* backImage = back->AddPart<Image>();
    backImage->sprite = RoundedPicture({kTile.x - 24.0f, kTile.y - 24.0f}, 30.0f);
    backImage->raycastTarget = false;
    Node* icon = world.Create("Button", tile);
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
    item->onChosen = [chosen = Ref<ChosenItemLabel>(chosen)](int index) {
        if (ChosenItemLabel* c = chosen.Get()) c->SelectItem(index);
    };
    return tile;
}

}  // namespace

void RegisterScrollListPictures() {
    for (int i = 0; i < 10; ++i)
        Resources::Add<Sprite>(IconName(i), Sprite::FromTexture(PaintIcon(i).ToTexture(IconName(i))));
}

void BuildScrollListScene() {
    ui::BackgroundCamera("ListCamera");
    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    Node* canvas = ui::CanvasRoot("Canvas", layout);
    ui::Label("Title", canvas, layout.FromTop(0.0f, 200.0f), {1000.0f, 120.0f}, "Scroll list", 84, Palette::Light);
    ui::Label("Hint", canvas, layout.FromTop(0.0f, 300.0f), {1000.0f, 80.0f}, "Drag, use the wheel or the arrows", 40,
              Palette::Dim);

    const float y = layout.height * 0.55f;
    ui::Panel("Frame", canvas, {layout.CentreX(), y, 0.0f}, kView + Vector2(40.0f, 40.0f), Palette::Panel);
    Node* viewObject = ui::Widget("ScrollView", canvas, {layout.CentreX() - kView.x * 0.5f, y, 0.0f}, kView);
    viewObject->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.5f);
    auto* view = viewObject->AddPart<ScrollRect>();

    Node* content = ui::Widget("ScrollContent", viewObject, Vector3(0.0f), {kTile.x * 9.0f, kTile.y});
    content->GetPart<RectTransform>()->pivot = Vector2(0.0f, 0.5f);
    CreateNode("Dragger")->AddPart<ScrollDrag>()->view = view;
    auto* chosen = CreateNode("Player")->AddPart<ChosenItemLabel>();
    // The tiles of this list report to this scene's label.
    const auto tilePrefab = std::make_shared<NodeTemplate>([chosen](World& world) { return BuildTile(world, chosen); });
    Node* base = Spawn(*tilePrefab, Vector3(0.0f), Vector3(0.0f), content);
    auto* list = content->AddPart<InfiniteScroll>();
    list->direction = InfiniteScroll::Direction::Horizontal;
    list->itemBase = base->GetPart<RectTransform>();
    list->itemTemplate = tilePrefab;
    content->AddPart<ItemControllerInfinite>();

    chosen->label = ui::Label("Chosen", canvas, {layout.CentreX(), y - 420.0f, 0.0f}, {1000.0f, 90.0f}, "Tap an icon",
                              52, Palette::Accent);

    const float buttonsY = y - 300.0f;
    ui::ButtonWidget("ButtonLeft", canvas, {layout.CentreX() - 160.0f, buttonsY, 0.0f}, {200.0f, 130.0f},
                     BoundCall(list, &InfiniteScroll::OnButtonLeft), "<", Palette::Secondary);
    ui::ButtonWidget("ButtonRight", canvas, {layout.CentreX() + 160.0f, buttonsY, 0.0f}, {200.0f, 130.0f},
                     BoundCall(list, &InfiniteScroll::OnButtonRight), ">", Palette::Secondary);
    ui::ButtonWidget("ButtonHome", canvas, layout.FromTop(-400.0f, 120.0f), {200.0f, 130.0f},
                     BoundCall(chosen, &ChosenItemLabel::OnButtonHome), "Menu", Palette::Secondary);
}
