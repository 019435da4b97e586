#include "game/menu/item_controllers.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/menu/infinite_scroll.h"
#include "game/menu/scroll_item.h"

using namespace engine;

namespace {

void ShowIndex(GameObject* obj, int index) {
    if (obj == nullptr) return;
    if (Item* item = obj->GetComponent<Item>()) item->UpdateItem(index);
}

ScrollRect* ViewOf(const Behaviour& b) {
    GameObject* parent = b.Owner().Parent();
    return parent != nullptr ? parent->GetComponent<ScrollRect>() : nullptr;
}

}  // namespace

void ItemControllerInfinite::OnPostSetupItems() {
    if (auto* list = Owner().GetComponent<InfiniteScroll>())
        list->onUpdateItem.emplace_back([this](int index, GameObject* obj) { OnUpdateItem(index, obj); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
}

void ItemControllerInfinite::OnUpdateItem(int itemCount, GameObject* obj) {
    ShowIndex(obj, itemCount);
}

void ItemControllerLimited::OnPostSetupItems() {
    auto* list = Owner().GetComponent<InfiniteScroll>();
    if (list == nullptr) return;
    list->onUpdateItem.emplace_back([this](int index, GameObject* obj) { OnUpdateItem(index, obj); });
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Elastic;
    if (auto* rect = Owner().GetComponent<RectTransform>()) rect->size.y = list->ItemScale() * static_cast<float>(max);
}

void ItemControllerLimited::OnUpdateItem(int itemCount, GameObject* obj) {
    if (obj == nullptr) return;
    obj->SetActive(itemCount >= 0 && itemCount < max);
    ShowIndex(obj, itemCount);
}

void ItemControllerLoop::OnPostSetupItems() {
    if (ScrollRect* view = ViewOf(*this)) view->movementType = MovementType::Unrestricted;
    isSetuped = true;
}

void ItemControllerLoop::OnUpdateItem(int itemCount, GameObject* obj) {
    if (!isSetuped) ShowIndex(obj, itemCount);
}
