#pragma once
// A list that scrolls without end: a fixed pool of item objects, moved from one end of the
// window to the other and given new indices as the content scrolls. Two page buttons slide the
// content "ScrollContent" by one page with a decelerating motion, counted in frames.

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Node;
class NodeTemplate;
class RectTransform;
}  // namespace engine

class IInfiniteScrollSetup;

class InfiniteScroll : public engine::Behaviour {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    using UpdateItemEvent = std::function<void(int index, engine::Node* item)>;

    engine::Ref<engine::RectTransform> m_ItemBase;
    /// What the template was built from; the items are built from it too (objects are not copied).
    std::shared_ptr<const engine::NodeTemplate> m_ItemPrefab;
    int m_instantateItemCount = 9;
    Direction direction = Direction::Vertical;
    std::vector<UpdateItemEvent> onUpdateItem;
    std::list<engine::NodeRef> m_itemList;
    float m_diffPreFramePosiiton = 0.0f;
    int m_currentItemNo = 0;

    float ShiftValue = 0.0f;
    float ShiftValue1 = 0.0f;
    engine::NodeRef ScrollContentObj;
    engine::Vector3 ScrollContentPos{0.0f};
    float ScrollContentPageX = 280.0f;

    void OnStart() override;
    void OnUpdate() override;

    void OnButtonLeft();
    void OnButtonRight();

    engine::RectTransform* rectTransform() const;
    /// The list's anchored x (Horizontal) or minus its anchored y (Vertical).
    float AnchoredPosition() const;
    /// The template's width (Horizontal) or height (Vertical), measured once.
    float ItemScale();

    /// One frame's work: the page slide, then moving items forward and back.
    void UpdateSlideAndItems();

private:
    void RaiseUpdateItem(int index, engine::Node* item);
    void PlaceAt(engine::Node* item, float distance);
    void PageTo(float sign);
    void AdvanceSlide();

    std::vector<IInfiniteScrollSetup*> setups_;
    float m_itemScale = -1.0f;
};
