/*
 * Connects a scroll list to its items by passing on the indices it hands out and setting how the
 * view moves. While the list builds its pool it calls OnUpdateItem directly, then OnItemsBuilt
 * once; two of the controllers subscribe there to hear of recycled items later.
 */
#include "game/menu/item_controllers.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/infinite_scroll.h"
#include "game/menu/scroll_item.h"

using namespace engine;

namespace {

void ShowIndex(Node* object, int index) {
    if (object == nullptr) return;
    if (ScrollItem* item = object->GetPart<ScrollItem>()) item->ShowIndex(index);
}

ScrollRect* ViewOf(const Behaviour& b) {
    Node* parent = b.Owner().Parent();
    return parent != nullptr ? parent->GetPart<ScrollRect>() : nullptr;
}

}  // namespace

void ItemControllerInfinite::OnItemsBuilt() {
    // The handler keeps a bare pointer to this controller, so the controller must live as long as
    // the list may call it.
    if (auto* list = Owner().GetPart<InfiniteScroll>())
        list->onUpdateItem.emplace_back([this](int index, Node* item) { OnUpdateItem(index, item); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
}

void ItemControllerInfinite::OnUpdateItem(int index, Node* item) {
    ShowIndex(item, index);
}

void ItemControllerLimited::OnItemsBuilt() {
    auto* list = Owner().GetPart<InfiniteScroll>();
    if (list == nullptr) return;
    list->onUpdateItem.emplace_back([this](int index, Node* item) { OnUpdateItem(index, item); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Elastic;
    // Thirty items of height 100 make the content 3000 high, which is what the elastic view
    // scrolls within.
    if (auto* rect = Owner().GetPart<RectTransform>()) rect->size.y = list->ItemLength() * static_cast<float>(max);
}

void ItemControllerLimited::OnUpdateItem(int index, Node* item) {
    if (item == nullptr) return;
    // Set both ways, because a recycled item hidden at index 30 must show again when it returns as
    // 29.
    item->SetActive(index >= 0 && index < max);
    ShowIndex(item, index);
}

void ItemControllerLoop::OnItemsBuilt() {
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
    // From here on OnUpdateItem changes nothing, so the items keep the indices they got while the
    // pool was built.
    built = true;
}

void ItemControllerLoop::OnUpdateItem(int index, Node* item) {
    if (!built) ShowIndex(item, index);
}
