#pragma once
// A list that scrolls without end towards its later items and starts at its first: a fixed
// pool of item objects, moved from one end of the window to the other and given new indices as
// the content scrolls. The content never goes back past the first item, so indices never go
// below 0 and at rest the window starts at item 0. Two page buttons slide the content
// "ScrollContent" by one page (forward shows later items) with a decelerating motion, counted
// in frames.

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

class InfiniteScrollSetup;

class InfiniteScroll : public engine::Behaviour {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    using UpdateItemEvent = std::function<void(int index, engine::Node* item)>;

    engine::Ref<engine::RectTransform> itemBase;
    /// What the template was built from; the items are built from it too (objects are not copied).
    std::shared_ptr<const engine::NodeTemplate> itemTemplate;
    int poolSize = 9;
    Direction direction = Direction::Vertical;
    std::vector<UpdateItemEvent> onUpdateItem;
    std::list<engine::NodeRef> items;  ///< in list order, first shown first
    float recycledDistance = 0.0f;     ///< how far the items have been moved along, in all
    int firstIndex = 0;                ///< the index the first item shows

    // the page slide
    float slideStep = 0.0f;       ///< this frame's move; shrinks every frame
    float slideTravelled = 0.0f;  ///< moved so far; the slide ends after a page
    engine::NodeRef scrollContent;
    engine::Vector3 slideTarget{0.0f};  ///< where the content lands: a whole page
    float pageWidth = 280.0f;

    void OnStart() override;
    void OnUpdate() override;

    /// One page towards the later items (the content moves left, or up).
    void OnButtonForward();
    /// One page back towards the first item.
    void OnButtonBack();

    /// The list's anchored x (Horizontal) or minus its anchored y (Vertical).
    float AnchoredPosition() const;
    /// The template's width (Horizontal) or height (Vertical), measured once.
    float ItemLength();

    /// One frame's work: the page slide, then moving items forward and back.
    void UpdateSlideAndItems();
    /// Puts the content back at the first item when it has gone before it; true when it had.
    bool HoldAtStart();

private:
    void RaiseUpdateItem(int index, engine::Node* item);
    void PlaceAt(engine::Node* item, float distance);
    void PageTo(float sign);
    void SetAnchoredPosition(float offset);
    void AdvanceSlide();

    std::vector<InfiniteScrollSetup*> setups_;
    float itemLength_ = -1.0f;
};
