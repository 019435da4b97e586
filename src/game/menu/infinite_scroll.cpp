/*
 * Keeps a scrolling list filled from a small pool of items by moving those that leave one end to
 * the other and giving them new indices. OnStart builds the pool and tells the setup behaviours on
 * the same node; after that OnUpdate slides the content, holds it at the first item and recycles,
 * in that order. Positions are measured along the list, so scrolling forward is negative in both
 * directions. recycledDistance and firstIndex change together, which keeps recycledDistance at
 * minus firstIndex times the item length.
 */
#include "game/menu/infinite_scroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/infinite_scroll_setup.h"

using namespace engine;

namespace {
constexpr float kShiftStart = 45.2f;
constexpr float kShiftDecay = 0.95f;
constexpr float kShiftRest = 0.2f;
constexpr float kPageSnap = 0.45f;  // a page button counts the content as on the nearer page
}  // namespace

float InfiniteScroll::AnchoredPosition() const {
    const Vector3& p = Owner().GetTransform().LocalPosition();
    return direction == Direction::Horizontal ? p.x : -p.y;
}

// A missing itemBase gives 0 and leaves the cache at −1, so a later call measures again.
// UpdateSlideAndItems takes 0 as nothing to recycle.
float InfiniteScroll::ItemLength() {
    if (itemLength_ < 0.0f) {
        const RectTransform* base = itemBase.Get();
        if (base == nullptr) return 0.0f;
        itemLength_ = direction == Direction::Horizontal ? base->size.x : base->size.y;
    }
    return itemLength_;
}

void InfiniteScroll::OnStart() {
    for (const auto& c : Owner().Parts())
        if (auto* setup = dynamic_cast<InfiniteScrollSetup*>(c.get())) setups_.push_back(setup);

    if (Node* parent = Owner().Parent())
        if (auto* view = parent->GetPart<ScrollRect>()) {
            view->horizontal = direction == Direction::Horizontal;
            view->vertical = direction == Direction::Vertical;
            view->content = &Owner();
        }

    RectTransform* base = itemBase.Get();
    // Without a base or a template no pool is built and the setups hear nothing; the empty list
    // then stops UpdateSlideAndItems before its loops.
    if (base == nullptr || itemTemplate == nullptr) return;
    base->Owner().SetActive(false);
    for (int i = 0; i < poolSize; ++i) {
        Node* item = Spawn(*itemTemplate, Vector3(0.0f), Vector3(0.0f), &Owner());
        if (item == nullptr) continue;
        item->SetName(std::to_string(i));
        PlaceAt(item, ItemLength() * static_cast<float>(i));
        items.emplace_back(item);
        item->SetActive(true);
        // The setups are called directly, as the item controllers join onUpdateItem in
        // OnItemsBuilt at the earliest. The item is already active here, so a setup can hide it
        // and it stays hidden.
        for (InfiniteScrollSetup* s : setups_) s->OnUpdateItem(i, item);
    }
    for (InfiniteScrollSetup* s : setups_) s->OnItemsBuilt();

    if (Node* content = FindByName("ScrollContent")) scrollContent = content;
}

void InfiniteScroll::OnUpdate() {
    UpdateSlideAndItems();
}

void InfiniteScroll::SetAnchoredPosition(float offset) {
    Transform& t = Owner().GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition(direction == Direction::Horizontal ? Vector3(offset, p.y, p.z) : Vector3(p.x, -offset, p.z));
}

bool InfiniteScroll::HoldAtStart() {
    if (AnchoredPosition() <= 0.0f) return false;
    SetAnchoredPosition(0.0f);
    return true;
}

void InfiniteScroll::UpdateSlideAndItems() {
    AdvanceSlide();
    if (HoldAtStart()) slideTravelled = pageWidth;  // a slide back ends at the first item
    const float scale = ItemLength();
    if (scale <= 0.0f || items.empty()) return;
    const int count = static_cast<int>(items.size());

    // Forward: the first item goes to the far end with the next index.
    while (AnchoredPosition() - recycledDistance < -2.0f * scale) {
        // With items 100 long, a pool of 9 and an offset of −250, the first item goes to 900 with
        // index 9 and recycledDistance becomes −100. The difference is then −150, not below −200,
        // so the loop ends.
        recycledDistance -= scale;
        NodeRef item = items.front();
        items.pop_front();
        items.push_back(item);
        PlaceAt(item.Get(), scale * static_cast<float>(count + firstIndex));
        RaiseUpdateItem(firstIndex + count, item.Get());
        ++firstIndex;
    }
    // Back: the last item comes to the front with the index before the window. The move back
    // starts only once the first item's place comes into the window, a whole item later than
    // the move forward, so the two never undo each other in one frame, and at rest (offset 0)
    // the window starts at item 0.
    while (AnchoredPosition() - recycledDistance > 0.0f && firstIndex > 0) {
        // From that state an offset of −50 gives a difference of 50, so the last item returns to
        // place 0 with index 0. firstIndex must drop before it is used below; on the way forward
        // it rises afterwards.
        recycledDistance += scale;
        NodeRef item = items.back();
        items.pop_back();
        items.push_front(item);
        --firstIndex;
        PlaceAt(item.Get(), scale * static_cast<float>(firstIndex));
        RaiseUpdateItem(firstIndex, item.Get());
    }
}

void InfiniteScroll::RaiseUpdateItem(int index, Node* item) {
    // A handler must not add to onUpdateItem, since growing the vector would invalidate this loop.
    for (const auto& handler : onUpdateItem)
        if (handler) handler(index, item);
}

void InfiniteScroll::PlaceAt(Node* item, float distance) {
    if (item == nullptr) return;
    Transform& t = item->GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition(direction == Direction::Horizontal ? Vector3(distance, 0.0f, p.z)
                                                          : Vector3(0.0f, -distance, p.z));
}

// ---- page slide ----

void InfiniteScroll::OnButtonForward() {
    PageTo(-1.0f);
}

void InfiniteScroll::OnButtonBack() {
    PageTo(1.0f);
}

// `sign` is the way the content's x moves: −1 forward, +1 back.
void InfiniteScroll::PageTo(float sign) {
    slideStep = kShiftStart * sign;
    slideTravelled = 0.0f;
    Node* content = scrollContent.Get();
    if (content == nullptr) return;
    const Vector3 p = content->GetTransform().LocalPosition();
    const float page = pageWidth;
    // With pages of 280, content at −200 gives −326 and so k = −1: forward aims at −560, back at
    // 0. At −100 it gives −226 and k = 0, so forward aims at −280.
    const float a = p.x > 0.0f ? p.x + kPageSnap * page : p.x - kPageSnap * page;
    const int whole = static_cast<int>(page);
    // A page narrower than 1 truncates to 0, which must not become the divisor.
    const int k = whole != 0 ? static_cast<int>(a) / whole : 0;
    const float target = page * static_cast<float>(k + (sign > 0.0f ? 1 : -1));
    slideTarget = Vector3(std::min(target, 0.0f), p.y, p.z);
}

void InfiniteScroll::AdvanceSlide() {
    // For a page of 280 the moves start at 42.94 and add up to about 259 after seven frames and
    // 289 after eight, so the eighth frame lands on slideTarget instead of adding its step.
    if (slideTravelled >= pageWidth || (slideStep > -kShiftRest && slideStep < kShiftRest)) return;
    slideStep *= kShiftDecay;
    slideTravelled += std::fabs(slideStep);
    Node* content = scrollContent.Get();
    if (content == nullptr) return;
    Transform& t = content->GetTransform();
    if (slideTravelled > pageWidth)
        t.SetLocalPosition(slideTarget);
    else
        t.SetLocalPosition(t.LocalPosition() + Vector3(slideStep, 0.0f, 0.0f));
}
