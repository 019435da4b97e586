/*
 * Drives widgets, canvases, dialogs and tap routing through their public calls and compares the
 * outcome with a log of strings. The fixture's helpers build widgets whose events go to a
 * Receiver, and its calls vector keeps them in order, so one comparison at the end of a test shows
 * which widget reacted, how often and in what sequence. Some tests click a widget directly, others
 * send a point through UiEvents, which picks the widget from the canvases, the draw order and the
 * open dialogs. The tests on font files and language names need neither the engine nor the
 * Receiver.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/bound_call.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dialog.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {

// Records the handlers the widgets call.
class Receiver : public Behaviour {
public:
    // The argument becomes part of the entry, so a button bound with 7 leaves "Pick 7" and can be
    // told from its neighbours.
    void Pick(int v) { calls.push_back("Pick " + std::to_string(v)); }
    void Ping() { calls.push_back("Ping"); }
    void Named(const std::string& s) { calls.push_back("Named " + s); }

    std::vector<std::string> calls;
};

// Googletest makes a new fixture for each test, so the world and the call log start fresh. Member
// order matters here: the engine must exist before the receiver's node is created in its world.
class UiTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the engine and its world.
    ScreenRestorer screen;

    Node* MakeCanvas(const std::string& name, int sortOrder = 0) {
        Node* o = eng.GetWorld().Create(name);
        o->AddPart<Canvas>()->sortOrder = sortOrder;
        return o;
    }

    // A widget whose rect has its bottom-left corner at `corner` (world pixels, parents unscaled).
    Node* MakeWidget(const std::string& name, Node* parent, const Vector2& corner, const Vector2& size) {
        Node* o = eng.GetWorld().Create(name, parent);
        auto* rt = o->AddPart<RectTransform>();
        rt->size = size;
        // With the pivot at zero the node's position is the rect's bottom-left corner, so tests
        // can read the covered area straight from corner and size.
        rt->pivot = {0, 0};
        // Sets the world position, so a child's corner is given in the same pixels as its parent's
        // and not relative to it.
        o->GetTransform().SetPosition(Vector3(corner, 0));
        return o;
    }

    // Gives every button the same handler with a different number, so the log names the button
    // that took each tap.
    Button* MakeButton(const std::string& name, Node* parent, const Vector2& corner, const Vector2& size,
                       int argument) {
        auto* b = MakeWidget(name, parent, corner, size)->AddPart<Button>();
        b->OnPress(BoundCall(receiver, &Receiver::Pick, argument));
        return b;
    }

    Engine eng;
    Node* receiverObject = eng.GetWorld().Create("Receiver");
    Receiver* receiver = receiverObject->AddPart<Receiver>();
};

// ---- layout ----------------------------------------------------------------------------------------

TEST_F(UiTest, WorldRectFollowsParentScalesAndPivot) {
    Node* canvas = MakeCanvas("Canvas");
    // Scales multiply down the tree: in x 2 * 0.5 * 3 = 3 and in y 2 * 0.5 * 2 = 2, which are the
    // factors applied to the 100 x 40 size below.
    canvas->GetTransform().SetLocalScale({2, 2, 1});
    Node* panel = eng.GetWorld().Create("Panel", canvas);
    panel->GetTransform().SetLocalPosition({100, 50, 0});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Node* button = eng.GetWorld().Create("Button", panel);
    button->GetTransform().SetLocalPosition({10, 20, 0});
    button->GetTransform().SetLocalScale({3, 2, 1});
    auto* rt = button->AddPart<RectTransform>();
    rt->size = {100, 40};

    // Pivot sits on (200 + 10, 100 + 20); the rect is 100*3 x 40*2 around it.
    EXPECT_EQ(rt->WorldRect(), (Rect{210 - 150, 120 - 40, 300, 80}));
    // Pivot (0, 1) is the top-left corner: the rect now starts at x 210 and hangs from y 120 down
    // to 40.
    rt->pivot = {0, 1};
    EXPECT_EQ(rt->WorldRect(), (Rect{210, 120 - 80, 300, 80}));
    button->GetTransform().SetLocalScale({-3, 2, 1});  // mirrored: the rect lies left of the pivot
    EXPECT_EQ(rt->WorldRect(), (Rect{210 - 300, 120 - 80, 300, 80}));

    // Edges: left and bottom inside, right and top outside.
    button->GetTransform().SetLocalScale({3, 2, 1});
    // The rect spans x 210 to 510 and y 40 to 120. This point is its bottom-left corner, and the
    // next two lie exactly on the right and on the top edge.
    EXPECT_TRUE(rt->Contains({210, 40}));
    EXPECT_FALSE(rt->Contains({510, 60}));
    EXPECT_FALSE(rt->Contains({300, 120}));
    EXPECT_TRUE(rt->Contains({509.9f, 119.9f}));
}

TEST_F(UiTest, CanvasScaleFactorFollowsTheScreen) {
    Canvas* canvas = MakeCanvas("Canvas")->GetPart<Canvas>();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // Half of the 1080 that gave factor 1, with the height unchanged. The result 0.5 shows that
    // the width alone decides by default, and matching the height instead gives 1 again.
    Screen::width = 540;
    Screen::height = 1920;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 0.5f;
    // Halfway between the two is their geometric mean, sqrt(0.5 * 1) = 0.707, and not the plain
    // average 0.75.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f), 1e-6f);
}

// ---- widgets -----------------------------------------------------------------------------------------

TEST_F(UiTest, ButtonRunsEachActionInOrderAndSkipsGoneReceivers) {
    Node* canvas = MakeCanvas("Canvas");
    auto* button = MakeWidget("Play", canvas, {0, 0}, {10, 10})->AddPart<Button>();
    // Sits on a node of its own, so it can be destroyed without touching the button or the
    // receiver that does the recording.
    auto* doomed = eng.GetWorld().Create("Doomed")->AddPart<Receiver>();
    button->OnPress(BoundCall(receiver, &Receiver::Pick, 7));
    button->OnPress(BoundCall(receiver, &Receiver::Ping));
    button->OnPress(BoundCall(doomed, &Receiver::Pick, 2));  // gone before the click: skipped
    button->OnPress(nullptr);                                // an empty action is no error
    button->OnPress([this] { receiver->Named("lambda"); });
    Destroy(&doomed->Owner());
    // Lets the engine finish the destruction, so the click meets an action whose receiver no
    // longer exists.
    eng.Tick(0.016f);

    // Capturing starts right before the click, so the empty log checked below shows that neither
    // the gone receiver nor the empty action is reported.
    LogCapture cap;
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 7", "Ping", "Named lambda"}));
    EXPECT_TRUE(cap.Lines().empty());
    // Skipped actions stay in the list: the one with the gone receiver and the empty one are both
    // counted.
    EXPECT_EQ(button->ActionCount(), 5);

    receiver->calls.clear();
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    // The button's own node stays active. Switching off an ancestor is enough to make it refuse
    // the click.
    canvas->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UiTest, ToggleReportsItsNewValueAndGroupsAreExclusive) {
    Node* canvas = MakeCanvas("Canvas");
    auto* sound = MakeWidget("Sound", canvas, {0, 0}, {10, 10})->AddPart<Toggle>();
    sound->OnValueChanged([this](bool on) { receiver->Pick(on ? 1 : 0); });
    EXPECT_TRUE(sound->Click());
    EXPECT_TRUE(sound->Click());
    // Two clicks have left the toggle off. This call turns it on silently because of the false, so
    // the next one finds it on already and has nothing to report, although it asks for a message.
    sound->SetIsOn(true, false);
    sound->SetIsOn(true, true);  // no change: no message
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 1", "Pick 0"}));
    EXPECT_TRUE(sound->isOn);

    receiver->calls.clear();
    Node* tabs = eng.GetWorld().Create("Tabs", canvas);
    std::vector<Toggle*> tab;
    for (int i = 0; i < 3; ++i) {
        tab.push_back(MakeWidget("Tab" + std::to_string(i), tabs, {20.0f * i, 0}, {10, 10})->AddPart<Toggle>());
        tab[i]->group = 5;
        // i is captured by value, since the handlers run after the loop has ended.
        tab[i]->OnValueChanged([this, i](bool on) { receiver->Named(std::to_string(i) + (on ? " on" : " off")); });
    }
    // Written straight to the field, so no handler runs and "0 on" is missing from the expected
    // log.
    tab[0]->isOn = true;
    EXPECT_TRUE(tab[2]->Click());
    EXPECT_FALSE(tab[0]->isOn);
    EXPECT_TRUE(tab[2]->isOn);
    // The click is accepted but leaves no entry: in a group, a second tap on the chosen toggle
    // neither turns it off nor reports again.
    EXPECT_TRUE(tab[2]->Click());  // the one that is on stays on
    EXPECT_TRUE(tab[2]->isOn);
    EXPECT_TRUE(sound->isOn) << "group 0 is no group";
    // The toggle that loses its place reports before the one that takes it, so a handler hears
    // "off" first.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Named 0 off", "Named 2 on"}));
}

TEST_F(UiTest, InputFieldKeepsToItsLimitInCharactersAndReportsOnEndEdit) {
    Node* canvas = MakeCanvas("Canvas");
    auto* field = MakeWidget("Name", canvas, {0, 0}, {100, 30})->AddPart<InputField>();
    field->characterLimit = 3;
    field->OnEndEdit([this](const std::string& text) { receiver->Named(text); });

    // Each of these characters takes three bytes in UTF-8. A limit counted in bytes would leave
    // just the first of them, but three characters are kept.
    field->SetText("玩家名字");
    EXPECT_EQ(field->text, "玩家名");
    field->Type("x");  // not focused: ignored
    EXPECT_EQ(field->text, "玩家名");

    EXPECT_TRUE(UiEvents::Click({5, 5}));
    EXPECT_TRUE(field->isFocused);
    // The two backspaces remove whole characters and leave one. The accented letter and the
    // exclamation mark fill the field up to its limit of three, and the question mark is dropped.
    field->Type("\b\bé!?");
    EXPECT_EQ(field->text, "玩é!");
    // A newline ends the edit and gives up the focus. The log below has a single entry, so neither
    // SetText nor the typing before it reported anything.
    field->Type("\n");
    EXPECT_FALSE(field->isFocused);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Named 玩é!"}));
    EXPECT_EQ(InputField::CharacterCount("玩é!"), 3);
}

TEST_F(UiTest, ScrollByMovesContentWithinItsEnds) {
    Node* canvas = MakeCanvas("Canvas");
    Node* view = MakeWidget("View", canvas, {0, 0}, {200, 300});
    Node* list = MakeWidget("List", view, {0, -700}, {200, 1000});  // top edge at the window's top
    auto* scroll = view->AddPart<ScrollRect>();
    scroll->content = list;
    scroll->horizontal = false;
    // The range is the content's size minus the window's: 1000 - 300 = 700 in y. In x both are
    // 200, so nothing is left to scroll.
    EXPECT_EQ(scroll->ScrollRange(), Vector2(0, 700));

    const Vector2 moved = scroll->ScrollBy({50, 350});  // half way down; x is locked
    EXPECT_EQ(moved, Vector2(0, 350));
    // The normalized position counts from the bottom: 0 is the bottom end, and 350 of 700 gives
    // 0.5. Moving the list up, from -700 to -350, is what scrolls the view down.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition.y, 0.5f);
    EXPECT_FLOAT_EQ(list->GetTransform().Position().y, -350.0f);
    EXPECT_FLOAT_EQ(list->GetTransform().Position().x, 0.0f);

    // The return value is the distance really moved: just 350 of the 700 are left, so the rest of
    // the 1000 is not used.
    EXPECT_EQ(scroll->ScrollBy({0, 1000}), Vector2(0, 350));  // stops at the bottom end
    EXPECT_FLOAT_EQ(scroll->normalizedPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(list->GetTransform().Position().y, 0.0f);

    // Without content there is nothing to move, and the call answers with zero.
    scroll->content.Reset();
    EXPECT_EQ(scroll->ScrollBy({0, -10}), Vector2(0, 0));
}

// ---- taps --------------------------------------------------------------------------------------------

TEST_F(UiTest, ClickGoesToTheTopMostButtonAndSkipsInactiveOnes) {
    Node* canvas = MakeCanvas("Canvas");
    Button* lower = MakeButton("Lower", canvas, {0, 0}, {200, 200}, 1);
    // The two rects share the square from 100 to 200 in both directions, so (150, 150) hits both
    // and (50, 50) just the lower one.
    Button* upper = MakeButton("Upper", canvas, {100, 100}, {200, 200}, 2);

    EXPECT_TRUE(UiEvents::Click({150, 150}));  // both contain it: the later one is on top
    EXPECT_TRUE(UiEvents::Click({50, 50}));    // only the lower one
    EXPECT_FALSE(UiEvents::Click({500, 500}));
    upper->Owner().SetActive(false);
    EXPECT_TRUE(UiEvents::Click({150, 150}));
    upper->Owner().SetActive(true);
    // A disabled component on an active node must give way just as the inactive node did above.
    upper->enabled = false;
    EXPECT_TRUE(UiEvents::Click({150, 150}));
    // The upper button is still disabled here, so with the lower one inactive nothing is left to
    // take the tap.
    lower->Owner().SetActive(false);
    EXPECT_FALSE(UiEvents::Click({150, 150}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 2", "Pick 1", "Pick 1", "Pick 1"}));
}

TEST_F(UiTest, HigherCanvasSortOrderIsOnTopWhateverTheTreeOrder) {
    // Created before the HUD, so tree order alone would put it underneath. Its sort order of 10
    // has to win.
    Node* popup = MakeCanvas("Popup", 10);
    Node* hud = MakeCanvas("Hud", 0);
    MakeButton("Close", popup, {0, 0}, {100, 100}, 1);
    MakeButton("Pause", hud, {0, 0}, {100, 100}, 2);
    EXPECT_TRUE(UiEvents::Click({50, 50}));
    // Disabling the Canvas part is enough to take its buttons out of the hit test, although the
    // nodes stay active.
    popup->GetPart<Canvas>()->enabled = false;
    EXPECT_TRUE(UiEvents::Click({50, 50}));
    hud->SetActive(false);
    EXPECT_FALSE(UiEvents::Click({50, 50}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 1", "Pick 2"}));
}

TEST_F(UiTest, CanvasesOfOneOrderStackInTreeOrderAndANestedOneBelongsToItsOuter) {
    Node* first = MakeCanvas("First");
    MakeButton("Under", first, {0, 0}, {100, 100}, 1);
    // Its own order does not lift a canvas inside another: it draws within the outer one's tree.
    Node* nested = eng.GetWorld().Create("Nested", first);
    nested->AddPart<Canvas>()->sortOrder = 100;
    MakeButton("Inner", nested, {0, 0}, {100, 100}, 2);
    Node* holder = eng.GetWorld().Create("Holder");
    Node* second = eng.GetWorld().Create("Second", holder);
    // Keeps the default sort order, as the first canvas does, so only the place in the tree
    // decides between the two.
    second->AddPart<Canvas>();
    MakeButton("Over", second, {0, 0}, {100, 100}, 3);

    EXPECT_TRUE(UiEvents::Click({50, 50}));  // the later tree, deeper down, is on top
    second->GetPart<Canvas>()->enabled = false;
    EXPECT_TRUE(UiEvents::Click({50, 50}));  // the nested canvas's button, after its outer one's
    first->GetPart<Canvas>()->enabled = false;
    EXPECT_FALSE(UiEvents::Click({50, 50})) << "a disabled canvas hides the canvases inside it";
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 3", "Pick 2"}));
}

TEST_F(UiTest, WhatLiesOnTopDecidesWhereATapGoes) {
    Node* canvas = MakeCanvas("Canvas");
    Button* play = MakeButton("Play", canvas, {0, 0}, {200, 100}, 1);
    // The button's icon and label sit on it: the icon passes the tap to its button, the label lets it through.
    Node* icon = MakeWidget("Icon", &play->Owner(), {10, 10}, {50, 50});
    icon->AddPart<Image>();
    MakeWidget("Label", &play->Owner(), {0, 0}, {200, 100})->AddPart<Text>()->text = "Play";
    // HitTest names the topmost widget that catches the point, here the icon, while Click goes on
    // from there to the button above it in the tree. The label covers this point too and comes
    // later, yet it is passed over.
    EXPECT_EQ(UiEvents::HitTest({20, 20}), icon);
    EXPECT_TRUE(UiEvents::Click({20, 20}));
    // This point lies right of the icon, which ends at x 60. Only the label is above the button
    // there, so the button itself is hit.
    EXPECT_EQ(UiEvents::HitTest({150, 50}), &play->Owner());

    // A panel drawn over the button takes the tap, and so does a disabled button.
    play->interactable = false;
    EXPECT_FALSE(UiEvents::Click({150, 50}));
    play->interactable = true;
    // Created after the button under the same canvas, so it draws over it and covers the whole
    // screen.
    Node* shade = MakeWidget("Shade", canvas, {0, 0}, {1080, 1920});
    shade->AddPart<Image>();
    EXPECT_FALSE(UiEvents::Click({150, 50}));
    EXPECT_EQ(UiEvents::HitTest({150, 50}), shade);
    // Still drawn on top, but no longer a target, so the tap falls through to the button.
    shade->GetPart<Image>()->raycastTarget = false;
    EXPECT_TRUE(UiEvents::Click({150, 50}));

    // Widgets outside any canvas are not UI.
    Node* loose = MakeWidget("Loose", nullptr, {500, 500}, {10, 10});
    loose->AddPart<Button>();
    EXPECT_EQ(UiEvents::HitTest({505, 505}), nullptr);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 1", "Pick 1"}));
}

TEST_F(UiTest, AnOpenDialogOwnsTheTapsAndCoversWhatDrawsBeforeIt) {
    Node* hud = MakeCanvas("Hud", 0);
    MakeButton("Shuffle", hud, {0, 0}, {100, 100}, 1);
    // A dialog holding its own, higher canvas, as the play scene's final panels do.
    Node* dialog = eng.GetWorld().Create("FinalPanel");
    dialog->AddPart<Dialog>();
    Node* popup = eng.GetWorld().Create("Canvas", dialog);
    popup->AddPart<Canvas>()->sortOrder = 10;
    MakeButton("Next", popup, {400, 400}, {100, 100}, 2);
    // Asks for the widget list anew on each call, so the same lambda shows the state before and
    // after the dialogs change.
    const auto covered = [&] {
        std::vector<std::string> out;
        for (const UiWidget& w : UiEvents::Widgets(eng.GetWorld()))
            if (w.covered) out.push_back(w.object->Name());
        return out;
    };

    EXPECT_EQ(UiEvents::OpenDialog(), dialog);
    EXPECT_TRUE(UiEvents::ModalOpen());
    EXPECT_EQ(UiEvents::HitTest({50, 50}), nullptr) << "the HUD is behind the dialog, even outside its panel";
    EXPECT_FALSE(UiEvents::Click({50, 50}));
    EXPECT_TRUE(UiEvents::Click({450, 450}));
    // The dialog's own button is missing from the list: being inside the open dialog, it stays
    // live.
    EXPECT_EQ(covered(), std::vector<std::string>{"Shuffle"});

    // A full-screen panel inside a canvas: what drew before it is covered, what draws after stays live.
    dialog->SetActive(false);
    EXPECT_FALSE(UiEvents::ModalOpen());
    // Comes after the Shuffle button within the same canvas, so that button counts as drawn before
    // the dialog.
    Node* help = MakeWidget("Help", hud, {0, 0}, {1080, 1920});
    help->AddPart<Dialog>();
    MakeButton("Close", help, {200, 200}, {100, 100}, 3);
    // The canvas with order 100 draws after the help panel. Its strip covers y 0 to 50, so it
    // takes the tap at (50, 20) but not the one at (50, 80).
    MakeButton("Banner", MakeCanvas("Adverts", 100), {0, 0}, {1080, 50}, 4);
    EXPECT_EQ(UiEvents::OpenDialog(), help);
    EXPECT_FALSE(UiEvents::Click({50, 80})) << "the shuffle under the help takes nothing";
    EXPECT_TRUE(UiEvents::Click({250, 250}));
    EXPECT_TRUE(UiEvents::Click({50, 20}));
    EXPECT_EQ(covered(), std::vector<std::string>{"Shuffle"});

    // Closed, or switched off, a dialog owns nothing.
    help->GetPart<Dialog>()->enabled = false;
    EXPECT_EQ(UiEvents::OpenDialog(), nullptr);
    help->SetActive(false);
    EXPECT_TRUE(UiEvents::Click({50, 80}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 2", "Pick 3", "Pick 4", "Pick 1"}));
}

TEST_F(UiTest, ClickedHandlerMayTearDownItsOwnPanel) {
    // A handler that hides or destroys the menu the button is on must not trip the click.
    class Closer : public Behaviour {
    public:
        // Runs while the button inside this panel is still working through its actions, so the
        // button is hidden and marked for destruction in the middle of its own click.
        void Close() {
            panel->SetActive(false);
            Destroy(panel);
        }
        Node* panel = nullptr;
    };
    Node* canvas = MakeCanvas("Canvas");
    Node* panel = eng.GetWorld().Create("Panel", canvas);
    auto* button = MakeButton("Close", panel, {0, 0}, {100, 100}, 4);
    // Lives on the receiver's node and not in the panel, so the handler object outlasts what it
    // tears down.
    auto* closer = receiverObject->AddPart<Closer>();
    closer->panel = panel;
    // Drops the action MakeButton added, so that Close runs first and the Pick after it has to
    // survive the teardown.
    button->ClearActions();
    button->OnPress(BoundCall(closer, &Closer::Close));
    button->OnPress(BoundCall(receiver, &Receiver::Pick, 4));
    EXPECT_TRUE(UiEvents::Click({50, 50}));
    eng.Tick(0.016f);
    EXPECT_FALSE(UiEvents::Click({50, 50}));
    // The one entry comes from the first click: the second action still ran after the panel was
    // gone, and the later tap found no button.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Pick 4"}));
}

// ---- immediate-mode labels and device info -------------------------------------------------------------

TEST_F(UiTest, GuiLabelsLastOneFrame) {
    Gui::BeginFrame();
    GuiStyle big;
    big.fontSize = 40;
    Gui::Label({10, 20, 300, 50}, "Score 10", big);
    Gui::Label({10, 80, 300, 50}, "Moves 3");
    ASSERT_EQ(Gui::Labels().size(), 2u);
    EXPECT_EQ(Gui::Labels()[0].text, "Score 10");
    EXPECT_EQ(Gui::Labels()[0].style.fontSize, 40);
    // Label rects measure y from the top and screen rects from the bottom: 1920 - 80 - 50 = 1790
    // is the lower edge.
    EXPECT_EQ(Gui::ToScreen(Gui::Labels()[1].rect), (Rect{10, 1920 - 80 - 50, 300, 50}));
    Gui::BeginFrame();
    EXPECT_TRUE(Gui::Labels().empty());
}

TEST(FontFile, LoadsTheBytesOrLogsAndGivesNothing) {
    const std::string path = testing::TempDir() + "ui_test_font.ttf";
    {
        // The block closes the stream, so the bytes are on disk before the font is read.
        std::ofstream out(path, std::ios::binary);
        const char bytes[] = {0, 1, 0, 0, 't', 't', 'f'};  // embedded zeros, as a real font has
        out.write(bytes, sizeof bytes);
    }
    const auto font = Font::FromFile("Hei", path);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "Hei");
    // The very first byte is zero, so a read that treated the data as a C string would give size 0
    // and not 7.
    EXPECT_EQ(font->Data()->size(), 7u);
    // Deleting the file also sets up the failing case: the same path now leads nowhere.
    std::remove(path.c_str());

    LogCapture cap;
    EXPECT_EQ(Font::FromFile("Gone", path), nullptr);
    EXPECT_TRUE(cap.Contains("Gone"));
}

TEST(SystemLanguage, NamesTheGameComparesAgainst) {
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(SystemLanguageName(), "English");
}

}  // namespace
}  // namespace engine
