#include "game/menu/infinite_scroll.h"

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

RectTransform* InfiniteScroll::rectTransform() const {
    return Owner().GetPart<RectTransform>();
}

float InfiniteScroll::AnchoredPosition() const {
    const Vector3& p = Owner().GetTransform().LocalPosition();
    return direction == Direction::Horizontal ? p.x : -p.y;
}

float InfiniteScroll::ItemScale() {
    if (m_itemScale < 0.0f) {
        const RectTransform* base = m_ItemBase.Get();
        if (base == nullptr) return 0.0f;
        m_itemScale = direction == Direction::Horizontal ? base->size.x : base->size.y;
    }
    return m_itemScale;
}

void InfiniteScroll::OnStart() {
    for (const auto& c : Owner().Parts())
        if (auto* setup = dynamic_cast<IInfiniteScrollSetup*>(c.get())) setups_.push_back(setup);

    if (Node* parent = Owner().Parent())
        if (auto* view = parent->GetPart<ScrollRect>()) {
            view->horizontal = direction == Direction::Horizontal;
            view->vertical = direction == Direction::Vertical;
            view->content = &Owner();
        }

    RectTransform* base = m_ItemBase.Get();
    if (base == nullptr || m_ItemPrefab == nullptr) return;
    base->Owner().SetActive(false);
    for (int i = 0; i < m_instantateItemCount; ++i) {
        Node* item = Spawn(*m_ItemPrefab, Vector3(0.0f), Vector3(0.0f), &Owner());
        if (item == nullptr) continue;
        item->SetName(std::to_string(i));
        PlaceAt(item, ItemScale() * static_cast<float>(i));
        m_itemList.emplace_back(item);
        item->SetActive(true);
        for (IInfiniteScrollSetup* s : setups_) s->OnUpdateItem(i, item);
    }
    for (IInfiniteScrollSetup* s : setups_) s->OnPostSetupItems();

    if (Node* content = FindByName("ScrollContent")) ScrollContentObj = content;
}

void InfiniteScroll::OnUpdate() {
    UpdateSlideAndItems();
}

void InfiniteScroll::UpdateSlideAndItems() {
    AdvanceSlide();
    const float scale = ItemScale();
    if (scale <= 0.0f || m_itemList.empty()) return;
    const int count = static_cast<int>(m_itemList.size());

    // Forward: the first item goes to the far end with the next index.
    while (AnchoredPosition() - m_diffPreFramePosiiton < -2.0f * scale) {
        m_diffPreFramePosiiton -= scale;
        NodeRef item = m_itemList.front();
        m_itemList.pop_front();
        m_itemList.push_back(item);
        PlaceAt(item.Get(), scale * static_cast<float>(count + m_currentItemNo));
        RaiseUpdateItem(m_currentItemNo + count, item.Get());
        ++m_currentItemNo;
    }
    // Back: the last item comes to the front with the index before the window. The threshold is
    // one item, so a forward move is never undone in the same frame.
    while (AnchoredPosition() - m_diffPreFramePosiiton > -1.0f * scale) {
        m_diffPreFramePosiiton += scale;
        NodeRef item = m_itemList.back();
        m_itemList.pop_back();
        m_itemList.push_front(item);
        --m_currentItemNo;
        PlaceAt(item.Get(), scale * static_cast<float>(m_currentItemNo));
        RaiseUpdateItem(m_currentItemNo, item.Get());
    }
}

void InfiniteScroll::RaiseUpdateItem(int index, Node* item) {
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

void InfiniteScroll::OnButtonRight() {
    PageTo(1.0f);
}

void InfiniteScroll::OnButtonLeft() {
    PageTo(-1.0f);
}

void InfiniteScroll::PageTo(float sign) {
    ShiftValue = kShiftStart * sign;
    ShiftValue1 = 0.0f;
    Node* content = ScrollContentObj.Get();
    if (content == nullptr) return;
    const Vector3 p = content->GetTransform().LocalPosition();
    const float page = ScrollContentPageX;
    const float a = p.x > 0.0f ? p.x + kPageSnap * page : p.x - kPageSnap * page;
    const int whole = static_cast<int>(page);
    const int k = whole != 0 ? static_cast<int>(a) / whole : 0;
    ScrollContentPos = Vector3(page * static_cast<float>(k + (sign > 0.0f ? 1 : -1)), p.y, p.z);
}

void InfiniteScroll::AdvanceSlide() {
    if (ShiftValue1 >= ScrollContentPageX || (ShiftValue > -kShiftRest && ShiftValue < kShiftRest)) return;
    ShiftValue *= kShiftDecay;
    ShiftValue1 += std::fabs(ShiftValue);
    Node* content = ScrollContentObj.Get();
    if (content == nullptr) return;
    Transform& t = content->GetTransform();
    if (ShiftValue1 > ScrollContentPageX)
        t.SetLocalPosition(ScrollContentPos);
    else
        t.SetLocalPosition(t.LocalPosition() + Vector3(ShiftValue, 0.0f, 0.0f));
}
