#include "scenes/ui_kit.h"

#include <algorithm>

#include "assets/menu_pictures.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace ui {

namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
}  // namespace

ScreenLayout ScreenLayout::ForScreen() {
    ScreenLayout l;
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // The reference area fits inside the screen and grows along the longer side.
    l.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    l.width = w / l.scale;
    l.height = h / l.scale;
    return l;
}

Node* CanvasRoot(const std::string& name, const ScreenLayout& layout, int sortOrder, Node* parent) {
    Node* root = CreateNode(name, parent);
    auto* canvas = root->AddPart<Canvas>();
    canvas->sortOrder = sortOrder;
    root->GetTransform().SetLocalScale(Vector3(layout.scale, layout.scale, 1.0f));
    auto* rect = root->AddPart<RectTransform>();
    rect->size = Vector2(layout.width, layout.height);
    rect->pivot = Vector2(0.0f, 0.0f);
    return root;
}

Node* Widget(const std::string& name, Node* parent, const Vector3& position, const Vector2& size) {
    Node* o = CreateNode(name, parent);
    o->GetTransform().SetLocalPosition(position);
    o->AddPart<RectTransform>()->size = size;
    return o;
}

Node* Panel(const std::string& name, Node* parent, const Vector3& position, const Vector2& size, const Vector4& color,
            bool takesTaps, float radius) {
    Node* o = Widget(name, parent, position, size);
    auto* image = o->AddPart<Image>();
    image->sprite = RoundedPicture(size, radius);
    image->color = color;
    image->raycastTarget = takesTaps;
    return o;
}

Node* Fill(const std::string& name, Node* parent, const Vector3& position, const Vector2& size, const Vector4& color,
           bool takesTaps) {
    Node* o = Widget(name, parent, position, size);
    auto* image = o->AddPart<Image>();
    image->color = color;
    image->raycastTarget = takesTaps;
    return o;
}

Text* Label(const std::string& name, Node* parent, const Vector3& position, const Vector2& size,
            const std::string& text, int fontSize, const Vector4& color, TextAnchor alignment) {
    Node* o = Widget(name, parent, position, size);
    auto* t = o->AddPart<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->horizontalOverflow = HorizontalOverflow::Wrap;
    t->font = Resources::Load<Font>(kGameFontPath);
    return t;
}

Node* ButtonWidget(const std::string& name, Node* parent, const Vector3& position, const Vector2& size,
                   std::function<void()> onPress, const std::string& caption, const Vector4& color) {
    Node* o = Widget(name, parent, position, size);
    o->AddPart<Button>()->OnPress(std::move(onPress));
    // A darker lip under the face reads as a raised, pressable key.
    const Vector4 lip(color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a);
    const float radius = std::min(size.y * 0.5f, 44.0f);
    Panel("Lip", o, Vector3(0.0f, -8.0f, 0.0f), size, lip, false, radius);
    Panel("Face", o, Vector3(0.0f), size, color, false, radius);
    const bool darkText = color.r + color.g + color.b > 1.9f;
    if (!caption.empty()) Label("Text", o, Vector3(0.0f), size, caption, 56, darkText ? Palette::Ink : Palette::Light);
    return o;
}

Node* BackgroundCamera(const std::string& name) {
    Node* o = CreateNode(name);
    o->SetTag("MainCamera");
    auto* camera = o->AddPart<Camera>();
    camera->clearColor = Palette::Background;
    camera->fieldOfView = 60.0f;
    return o;
}

}  // namespace ui
