/*
 * Works out which widgets a tap can reach and passes it to a handler. Each query rebuilds the list
 * from the scene: the outermost canvases are sorted, their trees are walked in drawing order, and
 * what lies before the top-most dialog is marked covered. TopMost reads that list from the end,
 * and Click then climbs from the widget it found. Nothing is kept between calls, so scene changes
 * need no notification here.
 */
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
int ChildIndex(const Node& parent, const Node& child) {
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.GetChild(i) == &child) return i;
    return -1;
}

// The enabled canvases of `world` that are active and outermost (a canvas below another, even a
// disabled one, belongs to that one's tree), by sort order and then in tree order, depth first.
std::vector<Canvas*> OutermostCanvases(const World& world) {
    struct Found {
        Canvas* canvas;
        std::vector<int> place;  // child indices from the world's roots down
    };
    std::vector<Found> found;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->enabled || !canvas->Owner().IsActiveInTree()) continue;
        Found f{canvas, {}};
        const Node* node = &canvas->Owner();
        bool outermost = true;
        // `node` trails one step behind `parent`, so when the loop runs to its end `node` is the
        // root of the tree.
        for (const Node* parent = node->Parent(); parent != nullptr; node = parent, parent = parent->Parent()) {
            if (parent->GetPart<Canvas>() != nullptr) {
                outermost = false;
                break;
            }
            f.place.push_back(ChildIndex(*parent, *node));
        }
        const auto& roots = world.Roots();
        const auto root = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == node; });
        // A canvas whose root is not among this world's roots is left out as well.
        if (!outermost || root == roots.end()) continue;
        f.place.push_back(static_cast<int>(root - roots.begin()));
        // The indices were gathered from the canvas upward; comparing places needs them from the
        // root down.
        std::reverse(f.place.begin(), f.place.end());
        found.push_back(std::move(f));
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // Vectors compare element by element, which is tree order: {0, 2, 1} comes before {0, 3}.
        return a.place < b.place;
    });
    std::vector<Canvas*> out;
    for (const Found& f : found) out.push_back(f.canvas);
    return out;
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
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!object.IsActiveSelf()) return;
    // `dialog` is a by-value parameter: the change reaches this object's descendants but not its
    // siblings.
    if (HasEnabled<Dialog>(object)) dialog = &object;
    // An object without a RectTransform gets no entry, yet its children are still visited.
    if (object.GetPart<RectTransform>() != nullptr) out.push_back({{&object, canvasRoot, false}, dialog});
    for (int i = 0; i < object.ChildCount(); ++i) CollectWidgets(*object.GetChild(i), canvasRoot, dialog, out);
}

// Every widget in drawing order; those before the top-most open dialog are covered.
std::vector<Entry> Collect(const World& world, Node** openDialog = nullptr) {
    std::vector<Entry> entries;
    for (Canvas* c : OutermostCanvases(world)) {
        Node& root = c->Owner();
        // A dialog may sit above the canvas, where the walk down from the canvas root would miss
        // it.
        CollectWidgets(root, &root, DialogAbove(root.Parent()), entries);
    }
    // A dialog starts where its first widget draws; the one that starts last is on top.
    Node* top = nullptr;
    size_t topStart = 0;
    std::vector<Node*> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        Node* d = entries[i].dialog;
        // Just the first entry of each dialog counts. With entries A, A, B, A the top is B,
        // starting at index 2; the later A does not take the top back, and entries 0 and 1 become
        // covered.
        if (d == nullptr || d == top || std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
        seen.push_back(d);
        top = d;
        topStart = i;
    }
    // Without a dialog topStart is still 0, so nothing is covered.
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
    // Later entries draw on top, so the search runs backward and the first match wins.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const UiWidget& w = e->widget;
        if (w.covered) break;  // everything below is covered too
        // TakesTaps has already checked for a RectTransform, so the pointer is not null here.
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
    // The canvas root is itself tried before the climb ends; objects above it are not. The widget
    // hit may be a plain label inside a button, which is why ancestors are asked.
    for (Node* o = hit.object; o != nullptr; o = o == hit.canvasRoot ? nullptr : o->Parent()) {
        // The first enabled handler ends the climb even when its Click returns false, so a tap on
        // a non-interactable button does not pass to an outer one.
        if (auto* button = o->GetPart<Button>(); button != nullptr && button->enabled) return button->Click();
        if (auto* toggle = o->GetPart<Toggle>(); toggle != nullptr && toggle->enabled) return toggle->Click();
        if (auto* field = o->GetPart<InputField>(); field != nullptr && field->enabled) {
            if (!field->IsInteractable()) return false;
            field->isFocused = true;
            return true;
        }
    }
    // The tap landed on nothing, or on a widget with no handler up to its canvas, such as a lone
    // raycast image. HitTest still reports that image.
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
