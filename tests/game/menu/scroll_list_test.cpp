// The endless scroll list: recycling items both ways, the page slide, item texts and presses,
// and a limited list shorter than its view.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/menu/infinite_scroll.h"
#include "game/menu/item_controllers.h"
#include "game/menu/scroll_item.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// Checks the endless list twice over: on a small scene built here, where the tests move the
// content or call the slide directly, and on the registered "ScrollList" scene, which is driven by
// pointer and wheel input. In both, a test changes the position or fills the input first and then
// runs ticks, because the list recycles its items on a later update. The results are read from the
// index of the first item, the item labels, and the record of what was chosen. The small scene
// scrolls vertically unless told otherwise, with rows 100 high, so most expected numbers are
// multiples of 100.
constexpr float kListFrame = 1.0f / 60.0f;
constexpr float kRow = 100.0f;

// Stands in for the game's receiver of item presses. It keeps every reported index in order, so a
// test can tell one report from two.
class Chosen : public Behaviour {
public:
    void SelectItem(int index) { chosen.push_back(index); }
    std::vector<int> chosen;
};

Node* BuildRow(World& world) {
    Node* row = world.Create("Row");
    row->AddPart<RectTransform>()->size = {400.0f, kRow};
    Node* text = world.Create("Text", row);
    text->AddPart<RectTransform>();
    auto* item = row->AddPart<ScrollItem>();
    // The label and button are handed to the item by hand; the tests later reach both through the
    // item instead of by node name.
    item->indexLabel = text->AddPart<Text>();
    Node* button = world.Create("Button", row);
    button->AddPart<RectTransform>();
    item->itemButton = button->AddPart<Button>();
    // The rows report to the scene's "Player", whichever scene the prefab is built in.
    item->onChosen = [](int index) {
        // The player is looked up at the moment of the press and nothing is captured, so a row
        // holds no pointer into the world of an earlier test. Without a "Player" the press is
        // dropped.
        if (Node* player = Find("Player")) player->GetPart<Chosen>()->SelectItem(index);
    };
    return row;
}

enum class ListKind { Infinite, Limited3 };

class ScrollListTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    // Registers the scene anew with the captured setup and direction, loads it, and runs one tick
    // before the members are filled. The lambda captures by value because it runs later, from the
    // registry.
    void Build(ListKind setup, InfiniteScroll::Direction direction = InfiniteScroll::Direction::Vertical) {
        SceneRegistry::Register("ListOnly", [setup, direction] {
            // Static, so all builds in one run share a single template; only the row spawned from
            // it belongs to the scene.
            static const auto prefab = std::make_shared<NodeTemplate>(BuildRow);
            CreateNode("Player")->AddPart<Chosen>();
            Node* view = CreateNode("View");
            view->AddPart<RectTransform>()->size = {400.0f, 500.0f};
            view->AddPart<ScrollRect>();
            Node* content = CreateNode("ScrollContent", view);
            content->AddPart<RectTransform>()->size = {400.0f, 900.0f};
            // This row lies under the content next to the list's own items, which is why the child
            // count is one higher than the item count.
            Node* base = Spawn(*prefab, Vector3(0.0f), Vector3(0.0f), content);
            auto* list = content->AddPart<InfiniteScroll>();
            list->direction = direction;
            // The list gets its direction, base row and template here, before the controller is
            // added and before the first tick.
            list->itemBase = base->GetPart<RectTransform>();
            list->itemTemplate = prefab;
            if (setup == ListKind::Infinite) content->AddPart<ItemControllerInfinite>();
            if (setup == ListKind::Limited3) content->AddPart<ItemControllerLimited>()->max = 3;
        });
        ASSERT_TRUE(eng.LoadSceneNow("ListOnly"));
        eng.Tick(kListFrame);
        content = Find("View/ScrollContent");
        list = content->GetPart<InfiniteScroll>();
    }

    /// Sets the content where a drag would have left it and lets the list catch up.
    void ScrollTo(float offset) {
        // A positive y moves the content up and so scrolls forward: at 250 the first two and a
        // half rows are above the view's top.
        content->GetTransform().SetLocalPosition({0.0f, offset, 0.0f});
        eng.Tick(kListFrame);
    }

    /// Every item stands at its index's place and shows it; the indices are consecutive from
    /// firstIndex, in list order.
    void ExpectConsistentWindow() {
        int index = list->firstIndex;
        // With firstIndex 1 the nine items must stand at y -100 to -900 and read "02" to "10". A
        // gap, a duplicate or a swapped pair breaks either the place or the text.
        for (const NodeRef& ref : list->items) {
            Node* item = ref.Get();
            // An assertion that ends the check, since the next lines go through the pointer.
            ASSERT_NE(item, nullptr);
            EXPECT_FLOAT_EQ(item->GetTransform().LocalPosition().y, -kRow * static_cast<float>(index));
            EXPECT_EQ(item->GetPart<ScrollItem>()->indexLabel.Get()->text, ScrollItem::IndexText(index));
            ++index;
        }
    }

    Engine eng;
    // Filled by Build and owned by the loaded world. The tests on the "ScrollList" scene never
    // call Build, so there these two stay null and the list is looked up by path.
    Node* content = nullptr;
    InfiniteScroll* list = nullptr;
};

TEST_F(ScrollListTest, ItemsAreRecycledForwardAndBack) {
    Build(ListKind::Infinite);
    ASSERT_EQ(list->items.size(), 9u);
    EXPECT_EQ(Find("View")->GetPart<ScrollRect>()->movementType, MovementType::Unrestricted);
    ExpectConsistentWindow();

    ScrollTo(250.0f);  // offset -250
    EXPECT_EQ(list->firstIndex, 1);
    // Nodes keep their names when recycled: "0" moved from index 0 to index 9, the place just
    // after the last of indices 1 to 8, hence y -900 and the text "10".
    Node* first = content->FindChild("0");
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().y, -900.0f);
    EXPECT_EQ(first->GetPart<ScrollItem>()->indexLabel.Get()->text, "10");  // index 9
    ExpectConsistentWindow();

    ScrollTo(1230.0f);  // far forward in one frame
    ExpectConsistentWindow();
    const int forward = list->firstIndex;
    // At 1230 a first index of 10 would leave 230 above the view, more than two rows; 11 leaves
    // 130. The window thus advances ten items in a single update.
    EXPECT_EQ(forward, 11);

    // Back a little: the window keeps covering the view from its top, the first item at most
    // two items above it.
    for (const float offset : {1000.0f, 640.0f, 555.0f, 120.0f}) {
        ScrollTo(offset);
        ExpectConsistentWindow();
        // Together the two bounds allow, for offset 640, only first indices 5 and 6: 4 would start
        // 240 above the view's top, and 7 would leave a gap below it.
        EXPECT_LE(static_cast<float>(list->firstIndex) * kRow, offset) << offset;
        EXPECT_GE(static_cast<float>(list->firstIndex) * kRow, offset - 2.0f * kRow) << offset;
    }

    ScrollTo(-330.0f);  // back past the start: the list holds at its first item
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(list->firstIndex, 0);
    ExpectConsistentWindow();

    // Scrolling stays a pure recycling: still nine items (and the hidden template).
    EXPECT_EQ(content->ChildCount(), 10);
}

TEST_F(ScrollListTest, PageSlideForwardCoversOnePageInEightFramesAndBackStopsAtTheFirstItem) {
    Build(ListKind::Infinite, InfiniteScroll::Direction::Horizontal);
    list->OnButtonForward();
    // Pressing the button only sets the target; the content moves in the UpdateSlideAndItems calls
    // that follow.
    EXPECT_FLOAT_EQ(list->slideTarget.x, -280.0f);
    // Each step is about 0.95 of the one before. The seven add up to about 259, which leaves 21 of
    // the 280. An eighth step of that series would be near 30, so the last one has to be cut to
    // land exactly on the target.
    const float expected[] = {42.94f, 40.79f, 38.75f, 36.82f, 34.97f, 33.23f, 31.56f};
    float x = 0.0f;
    for (const float step : expected) {
        list->UpdateSlideAndItems();
        const float now = content->GetTransform().LocalPosition().x;
        EXPECT_NEAR(x - now, step, 0.01f) << "forward moves the content left, to the later items";
        x = now;
    }
    EXPECT_NEAR(x, -259.07f, 0.02f);
    list->UpdateSlideAndItems();
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, -280.0f);
    list->UpdateSlideAndItems();  // at rest
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, -280.0f);
    EXPECT_EQ(list->firstIndex, 0) << "one page is within the two items of slack";

    // Targets snap to whole pages; back never goes past the first item.
    const struct {
        // The pair -150 and -155 brackets the point where the current page turns from 0 to 1. It
        // lies beyond half a page (140), so plain rounding would fail here: 150 / 280 is 0.54, yet
        // forward still goes to -280.
        float from, forward, back;
    } pages[] = {{-300.0f, -560.0f, 0.0f}, {-130.0f, -280.0f, 0.0f},    {-150.0f, -280.0f, 0.0f},
                 {-155.0f, -560.0f, 0.0f}, {-600.0f, -840.0f, -280.0f}, {0.0f, -280.0f, 0.0f}};
    for (const auto& p : pages) {
        content->GetTransform().SetLocalPosition({p.from, 0.0f, 0.0f});
        list->OnButtonForward();
        EXPECT_FLOAT_EQ(list->slideTarget.x, p.forward) << p.from;
        // Follows the forward press with no update between, so it shows that a target comes from
        // the content's position and not from the previous target: from -300 forward gives -560,
        // and back gives 0, not -280.
        list->OnButtonBack();
        EXPECT_FLOAT_EQ(list->slideTarget.x, p.back) << p.from;
    }
    // A slide back from the first item goes nowhere.
    content->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    list->OnButtonBack();
    for (int i = 0; i < 10; ++i) list->UpdateSlideAndItems();
    EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(list->firstIndex, 0);
}

TEST_F(ScrollListTest, ItemsShowTheirIndexAndReportOnlyTheCurrentOne) {
    EXPECT_EQ(ScrollItem::IndexText(0), "01");
    EXPECT_EQ(ScrollItem::IndexText(99), "100");
    // The label is the index plus one, padded to two digits after the sign: -2 becomes -1 and then
    // "-01".
    EXPECT_EQ(ScrollItem::IndexText(-2), "-01");
    EXPECT_EQ(ScrollItem::IconPath(0), "icon001");
    // The icons repeat after ten: 19 leaves 9, which is the tenth icon. A negative index counts by
    // its size, so -3 gives the same icon as 3.
    EXPECT_EQ(ScrollItem::IconPath(19), "icon010");
    EXPECT_EQ(ScrollItem::IconPath(-3), "icon004");

    Build(ListKind::Infinite);
    ScrollTo(250.0f);  // item "0" now shows index 9
    ScrollItem* item = content->FindChild("0")->GetPart<ScrollItem>();
    Button* button = item->itemButton.Get();
    // A recycled item must replace its action. If it added one, this press would report index 0 as
    // well as index 9.
    ASSERT_EQ(button->ActionCount(), 1) << "one action, for the index shown now";
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(Find("Player")->GetPart<Chosen>()->chosen, std::vector<int>{9});
    EXPECT_NE(item->colors[0], item->colors[1]);
}

TEST_F(ScrollListTest, ALimitedListShorterThanItsViewShowsOnlyItsItems) {
    Build(ListKind::Limited3);
    // Three rows of 100 replace the 900 the scene was built with; that is less than the view's
    // 500, so there is no range to scroll.
    EXPECT_FLOAT_EQ(content->GetPart<RectTransform>()->size.y, 300.0f);
    int shown = 0;
    // Surplus items stay in the list but are inactive, so the active ones are counted, one per
    // true.
    for (const NodeRef& ref : list->items) shown += ref.Get()->IsActiveSelf();
    EXPECT_EQ(shown, 3);
    ScrollRect* view = Find("View")->GetPart<ScrollRect>();
    EXPECT_EQ(view->ScrollBy({0.0f, 400.0f}), Vector2(0.0f));  // nothing to scroll
    eng.Tick(kListFrame);
    // Counted again after a scroll attempt and a tick, since an update could switch the surplus
    // items back on.
    shown = 0;
    for (const NodeRef& ref : list->items) shown += ref.Get()->IsActiveSelf();
    EXPECT_EQ(shown, 3);
}

}  // namespace

namespace {

TEST_F(ScrollListTest, TheSceneScrollsByDragAndWheel) {
    RegisterScenes(context);
    ASSERT_TRUE(eng.LoadSceneNow("ScrollList"));
    eng.Tick(kListFrame);
    auto* scroll = Find("Canvas/ScrollView/ScrollContent")->GetPart<InfiniteScroll>();
    const Rect view = Find("Canvas/ScrollView")->GetPart<RectTransform>()->WorldRect();
    const Vector2 inside{view.x + view.w * 0.5f, view.y + view.h * 0.5f};
    InputState& press = eng.GetInput().Next();
    press.pointerDown = press.pointerHeld = true;
    press.pointerPosition = inside;
    eng.Tick(kListFrame);
    for (int i = 0; i < 6; ++i) {
        InputState& drag = eng.GetInput().Next();
        drag.pointerHeld = true;
        // The motion is carried by the delta while the position stays at the view's middle, so six
        // drags of 150 fit without the pointer leaving the view.
        drag.pointerDelta = {-150.0f, 0.0f};
        drag.pointerPosition = inside;
        eng.Tick(kListFrame);
    }
    eng.GetInput().Next().pointerUp = true;
    eng.Tick(kListFrame);
    const int afterDrag = scroll->firstIndex;
    EXPECT_GE(afterDrag, 1);  // 900 px forward: the first items went to the far end

    // More wheel turns than the way back needs, so the list is pushed against its start and must
    // stop there.
    for (int i = 0; i < 20; ++i) {
        eng.GetInput().Next().scroll = 1.0f;  // away from the user: back, and on past the start
        eng.Tick(kListFrame);
    }
    EXPECT_EQ(scroll->firstIndex, 0) << "the list holds at its first item";
    EXPECT_FLOAT_EQ(scroll->AnchoredPosition(), 0.0f);
    EXPECT_EQ(scroll->items.front().Get()->GetPart<ScrollItem>()->indexLabel.Get()->text, "01");
}

TEST_F(ScrollListTest, TheSceneArrowsPageForwardAndBackToTheStartWhereBackLooksDisabled) {
    RegisterScenes(context);
    ASSERT_TRUE(eng.LoadSceneNow("ScrollList"));
    eng.Tick(kListFrame);
    auto* scroll = Find("Canvas/ScrollView/ScrollContent")->GetPart<InfiniteScroll>();
    Button* back = Find("Canvas/ButtonLeft")->GetPart<Button>();
    const auto press = [&](const char* name) {
        const Vector2 p = Find(std::string("Canvas/") + name)->GetPart<RectTransform>()->WorldRect().Center();
        eng.GetInput().PointerDown(p);
        eng.Tick(kListFrame);
        eng.GetInput().PointerUp(p);
        // A page slide takes eight updates, so twelve ticks let it come to rest before the next
        // press; a press in mid-slide could snap to another page.
        for (int i = 0; i < 12; ++i) eng.Tick(kListFrame);
    };
    EXPECT_FALSE(back->interactable);
    press("ButtonRight");
    press("ButtonRight");
    press("ButtonRight");
    // Three pages of 280.
    EXPECT_FLOAT_EQ(scroll->AnchoredPosition(), -840.0f) << "three pages forward";
    EXPECT_EQ(scroll->firstIndex, 1) << "the window starts at most two items before the view";
    EXPECT_TRUE(back->interactable);
    press("ButtonLeft");
    press("ButtonLeft");
    press("ButtonLeft");
    // One press more than was made forward: the fourth starts at the first item and must change
    // nothing.
    press("ButtonLeft");
    EXPECT_FLOAT_EQ(scroll->AnchoredPosition(), 0.0f);
    EXPECT_EQ(scroll->firstIndex, 0);
    EXPECT_FALSE(back->interactable);
}

// A press that travels further than a tap scrolls; it does not choose the item it ends on.
TEST_F(ScrollListTest, TheSceneChoosesNothingAtTheEndOfADrag) {
    RegisterScenes(context);
    ASSERT_TRUE(eng.LoadSceneNow("ScrollList"));
    eng.Tick(kListFrame);
    auto* scroll = Find("Canvas/ScrollView/ScrollContent")->GetPart<InfiniteScroll>();
    const Vector2 start =
        scroll->items.front().Get()->FindChild("Button")->GetPart<RectTransform>()->WorldRect().Center();
    eng.GetInput().PointerDown(start + Vector2(200.0f, 0.0f));
    eng.Tick(kListFrame);
    for (int i = 0; i < 4; ++i) {
        // Four moves of 50 bring the pointer from 200 right of the button's centre exactly onto
        // it, so the release happens where a tap would count.
        eng.GetInput().PointerMove(start + Vector2(200.0f - 50.0f * static_cast<float>(i + 1), 0.0f));
        eng.Tick(kListFrame);
    }
    eng.GetInput().PointerUp(start);
    eng.Tick(kListFrame);
    eng.Tick(kListFrame);
    // Proves that the drag did scroll; otherwise the unchanged prompt below would say little. The
    // bound is looser than the 200 travelled.
    EXPECT_LT(scroll->AnchoredPosition(), -150.0f);
    EXPECT_EQ(Find("Canvas/Chosen")->GetPart<Text>()->text, "Tap an icon");
}

}  // namespace

namespace {

TEST_F(ScrollListTest, SceneTapsReportTheItemTappedAndTheWindowStartsAtTheFirstItem) {
    RegisterScenes(context);
    ASSERT_TRUE(eng.LoadSceneNow("ScrollList"));
    for (int i = 0; i < 3; ++i) eng.Tick(kListFrame);
    auto* scroll = Find("Canvas/ScrollView/ScrollContent")->GetPart<InfiniteScroll>();
    EXPECT_EQ(scroll->firstIndex, 0);
    EXPECT_EQ(scroll->items.front().Get()->GetPart<ScrollItem>()->indexLabel.Get()->text, "01");
    const Rect view = Find("Canvas/ScrollView")->GetPart<RectTransform>()->WorldRect();
    // Press and release fall in separate frames, and one more tick runs before the text is read.
    const auto tap = [&](const Vector2& p) {
        eng.GetInput().PointerDown(p);
        eng.Tick(kListFrame);
        eng.GetInput().PointerUp(p);
        eng.Tick(kListFrame);
        eng.Tick(kListFrame);
        return Find("Canvas/Chosen")->GetPart<Text>()->text;
    };
    int tapped = 0;
    for (const NodeRef& ref : scroll->items) {
        Node* item = ref.Get();
        const Rect r = item->FindChild("Button")->GetPart<RectTransform>()->WorldRect();
        const Vector2 centre = r.Center();
        // Items of the window that lie outside the view cannot be tapped, so they are passed over.
        if (!view.Contains(centre)) continue;
        EXPECT_EQ(tap(centre), "Chose item " + item->GetPart<ScrollItem>()->indexLabel.Get()->text);
        ++tapped;
    }
    // Keeps the loop from passing without having tapped anything.
    EXPECT_GE(tapped, 3);
    // An item hidden beside the view does not take a tap there.
    const std::string before = Find("Canvas/Chosen")->GetPart<Text>()->text;
    // The point is 15 to the right of the view at half its height; the text must still name the
    // last item tapped.
    EXPECT_EQ(tap({view.x + view.w + 15.0f, view.y + view.h * 0.5f}), before);
}

}  // namespace
