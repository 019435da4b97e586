#include "engine/ui/ui_events.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dialog.h"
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

// The nearest enabled dialog at or above `object`.
Node* DialogAbove(Node* object) {
    for (Node* o = object; o != nullptr; o = o->Parent())
        if (HasEnabled<Dialog>(*o)) return o;
    return nullptr;
}

struct Entry {
    UiWidget widget;
    Node* dialog = nullptr;  // the innermost dialog it belongs to
};

// Appends the widgets of an active subtree in drawing order (parents before children).
void CollectWidgets(Node& object, Node* canvasRoot, Node* dialog, std::vector<Entry>& out) {
    if (!object.IsActiveSelf()) return;
    if (HasEnabled<Dialog>(object)) dialog = &object;
    if (object.GetPart<RectTransform>() != nullptr) out.push_back({{&object, canvasRoot, false}, dialog});
    for (int i = 0; i < object.ChildCount(); ++i) CollectWidgets(*object.GetChild(i), canvasRoot, dialog, out);
}

// Every widget in drawing order; those before the top-most open dialog are covered.
std::vector<Entry> Collect(const World& world, Node** openDialog = nullptr) {
    std::vector<Canvas*> canvases;
    for (const auto& root : world.Roots()) CollectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Entry> entries;
    for (Canvas* c : canvases) {
        Node& root = c->Owner();
        CollectWidgets(root, &root, DialogAbove(root.Parent()), entries);
    }
    // A dialog starts where its first widget draws; the one that starts last is on top.
    Node* top = nullptr;
    size_t topStart = 0;
    std::vector<Node*> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        Node* d = entries[i].dialog;
        if (d == nullptr || d == top || std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
        seen.push_back(d);
        top = d;
        topStart = i;
    }
    for (size_t i = 0; i < topStart; ++i) entries[i].widget.covered = true;
    if (openDialog != nullptr) *openDialog = top;
    return entries;
}

struct UiHit {
    Node* object = nullptr;
    Node* canvasRoot = nullptr;
};

UiHit TopMost(const World& world, const Vector2& pixel) {
    const std::vector<Entry> entries = Collect(world);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const UiWidget& w = e->widget;
        if (w.covered) break;  // everything below is covered too
        if (UiEvents::TakesTaps(*w.object) && w.object->GetPart<RectTransform>()->Contains(pixel))
            return {w.object, w.canvasRoot};
    }
    return {};
}
}  // namespace

bool UiEvents::TakesTaps(const Node& object) {
    if (object.GetPart<RectTransform>() == nullptr) return false;
    if (HasEnabled<Button>(object) || HasEnabled<Toggle>(object) || HasEnabled<InputField>(object) ||
        HasEnabled<ScrollRect>(object))
        return true;
    const auto* image = object.GetPart<Image>();
    if (image != nullptr && image->enabled && image->raycastTarget) return true;
    const auto* text = object.GetPart<Text>();
    return text != nullptr && text->enabled && text->raycastTarget;
}

std::vector<UiWidget> UiEvents::Widgets(const World& world) {
    std::vector<UiWidget> out;
    for (const Entry& e : Collect(world)) out.push_back(e.widget);
    return out;
}

Node* UiEvents::OpenDialog() {
    const World* world = World::Current();
    return world != nullptr ? OpenDialog(*world) : nullptr;
}

Node* UiEvents::OpenDialog(const World& world) {
    Node* top = nullptr;
    Collect(world, &top);
    return top;
}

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
