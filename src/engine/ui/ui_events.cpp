#include "engine/ui/ui_events.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {
// The outermost canvas of each tree owns everything below it, nested canvases included.
void CollectCanvases(Node& object, std::vector<Canvas*>& out) {
    if (!object.IsActiveSelf()) return;
    if (auto* canvas = object.GetPart<Canvas>()) {
        if (canvas->enabled) out.push_back(canvas);
        return;
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectCanvases(*object.GetChild(i), out);
}

template <class T>
bool HasEnabled(const Node& object) {
    const T* c = object.GetPart<T>();
    return c != nullptr && c->enabled;
}

bool TakesTaps(const Node& object) {
    if (object.GetPart<RectTransform>() == nullptr) return false;
    if (HasEnabled<Button>(object) || HasEnabled<Toggle>(object) || HasEnabled<InputField>(object) ||
        HasEnabled<ScrollRect>(object))
        return true;
    const auto* image = object.GetPart<Image>();
    if (image != nullptr && image->enabled && image->raycastTarget) return true;
    const auto* text = object.GetPart<Text>();
    return text != nullptr && text->enabled && text->raycastTarget;
}

// Appends the tap-takers of an active subtree in drawing order (parents before children).
void CollectTargets(Node& object, std::vector<Node*>& out) {
    if (!object.IsActiveSelf()) return;
    if (TakesTaps(object)) out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) CollectTargets(*object.GetChild(i), out);
}

struct UiHit {
    Node* object = nullptr;
    Node* canvasRoot = nullptr;
};

UiHit TopMost(const World& world, const Vector2& pixel) {
    std::vector<Canvas*> canvases;
    for (const auto& root : world.Roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Node*> targets;
        CollectTargets((*c)->Owner(), targets);
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if ((*t)->GetPart<RectTransform>()->Contains(pixel)) return {*t, &(*c)->Owner()};
    }
    return {};
}
}  // namespace

bool UiEvents::Click(const Vector2& pixel) {
    const World* world = World::Current();
    return world != nullptr && Click(*world, pixel);
}

bool UiEvents::Click(const World& world, const Vector2& pixel) {
    const UiHit hit = TopMost(world, pixel);
    for (Node* o = hit.object; o != nullptr; o = o == hit.canvasRoot ? nullptr : o->Parent()) {
        if (auto* button = o->GetPart<Button>(); button != nullptr && button->enabled) return button->Click();
        if (auto* toggle = o->GetPart<Toggle>(); toggle != nullptr && toggle->enabled) return toggle->Click();
        if (auto* field = o->GetPart<InputField>(); field != nullptr && field->enabled) {
            if (!field->IsInteractable()) return false;
            field->isFocused = true;
            return true;
        }
    }
    return false;
}

Node* UiEvents::HitTest(const Vector2& pixel) {
    const World* world = World::Current();
    return world != nullptr ? HitTest(*world, pixel) : nullptr;
}

Node* UiEvents::HitTest(const World& world, const Vector2& pixel) {
    return TopMost(world, pixel).object;
}

}  // namespace engine
