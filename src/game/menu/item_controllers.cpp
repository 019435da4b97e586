#include "game/menu/item_controllers.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/infinite_scroll.h"
#include "game/menu/scroll_item.h"

using namespace engine;

namespace {

void ShowIndex(Node* obj, int index) {
    if (obj == nullptr) return;
    if (Item* item = obj->GetPart<Item>()) item->UpdateItem(index);
}

ScrollRect* ViewOf(const Behaviour& b) {
    Node* parent = b.Owner().Parent();
    return parent != nullptr ? parent->GetPart<ScrollRect>() : nullptr;
}

}  // namespace

void ItemControllerInfinite::OnPostSetupItems() {
    if (auto* list = Owner().GetPart<InfiniteScroll>())
        list->onUpdateItem.emplace_back([this](int index, Node* obj) { OnUpdateItem(index, obj); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
}

void ItemControllerInfinite::OnUpdateItem(int itemCount, Node* obj) {
    ShowIndex(obj, itemCount);
}

void ItemControllerLimited::OnPostSetupItems() {
    auto* list = Owner().GetPart<InfiniteScroll>();
    if (list == nullptr) return;
    list->onUpdateItem.emplace_back([this](int index, Node* obj) { OnUpdateItem(index, obj); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Elastic;
    if (auto* rect = Owner().GetPart<RectTransform>()) rect->size.y = list->ItemScale() * static_cast<float>(max);
}

void ItemControllerLimited::OnUpdateItem(int itemCount, Node* obj) {
    if (obj == nullptr) return;
    obj->SetActive(itemCount >= 0 && itemCount < max);
    ShowIndex(obj, itemCount);
}

void ItemControllerLoop::OnPostSetupItems() {
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
    isSetuped = true;
}

void ItemControllerLoop::OnUpdateItem(int itemCount, Node* obj) {
    if (!isSetuped) ShowIndex(obj, itemCount);
}
