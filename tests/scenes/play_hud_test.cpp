// The play HUD and the final dialog on phone, tablet and desktop screens, upright and turned, with
// and without notch insets: the layout rules a player sees broken when they fail, checked on
// the widget tree in the middle of a level (a selection, removed pairs, a combo badge, a bonus
// run, a warning line) and with the dialog open; and a turn mid-level lays the HUD out exactly
// as a fresh start at the new size does.
//
// Index
//   widgets and rules     the shown widgets, their text blocks, and the checks on them
//   fixture               a level played into a busy HUD
//   tests

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/rect_checks.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_extent.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/play/hud_layout.h"
#include "game/play/play_area.h"
#include "game/play/play_screen.h"
#include "scenes/play_scene_fixture.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// ---- widgets and rules ----

struct Shown {
    std::string key;  // path, with the place among same-named siblings where there are several
    const Node* node;
    Rect rect;
    std::string text;
    Rect textRect;  // the text's block; meaningful when `text` is not empty
};

// The block a text is drawn in. The state report's text_rect may take its place later.
Rect TextRectOf(const Text& text) {
    return TextExtent(text);
}

void Collect(const Node& o, const std::string& path, std::vector<Shown>& out) {
    if (!o.IsActiveSelf()) return;
    if (const auto* rect = o.GetPart<RectTransform>()) {
        Shown s{path, &o, rect->WorldRect(), "", {}};
        if (const Text* t = o.GetPart<Text>(); t != nullptr && t->enabled && !t->text.empty()) {
            s.text = t->text;
            s.textRect = TextRectOf(*t);
        }
        out.push_back(s);
    }
    std::map<std::string, int> seen;
    for (int c = 0; c < o.ChildCount(); ++c) {
        const Node& child = *o.GetChild(c);
        const int n = seen[child.Name()]++;
        Collect(child, path + "/" + child.Name() + (n > 0 ? "#" + std::to_string(n) : ""), out);
    }
}

// Shown widgets below `path`.
std::vector<Shown> ShownBelow(const std::string& path) {
    std::vector<Shown> out;
    if (const Node* root = Find(path)) Collect(*root, path, out);
    return out;
}

// The rules of every screen: widgets inside the window, each text inside its widget, no two
// texts over each other.
void CheckScreenRules(const std::vector<Shown>& shown, const std::string& what) {
    const Rect window{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    for (size_t i = 0; i < shown.size(); ++i) {
        const Shown& a = shown[i];
        EXPECT_TRUE(RectInside(a.rect, window))
            << what << ": " << a.key << " " << ShowRect(a.rect) << " outside the window";
        if (a.text.empty()) continue;
        EXPECT_TRUE(RectInside(a.textRect, a.rect)) << what << ": the text of " << a.key << " (" << a.text << ") "
                                                    << ShowRect(a.textRect) << " leaves " << ShowRect(a.rect);
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[j].text.empty()) continue;
            EXPECT_FALSE(RectsOverlap(a.textRect, shown[j].textRect))
                << what << ": the texts of " << a.key << " and " << shown[j].key << " overlap";
        }
    }
}

const Shown* Named(const std::vector<Shown>& shown, const std::string& key) {
    for (const Shown& s : shown)
        if (s.key == key) return &s;
    return nullptr;
}

constexpr const char* kHud = "Panel/MenuPanel/Canvas";
const char* const kBarTexts[] = {"TextLevel", "TextBest", "TextTiles", "TextScore"};
// The areas that keep to themselves; what is below one stays inside it (the bonus row's label too).
const char* const kAreas[] = {"SeledObjects", "BonusObjects", "ComboObjects", "TextMessage"};

// The HUD's own rules: the areas clear of the bar's texts and of each other, what the board
// puts in an area inside it, the play area clear of every widget, widgets (the bar's backdrop
// aside) inside the safe area, and buttons large enough to hit.
void CheckHudRules(const std::vector<Shown>& shown, const std::string& what) {
    const Rect play = PlayArea();
    const HudLayout layout = HudLayout::ForScreen();
    std::vector<const Shown*> areas;
    for (const char* name : kAreas)
        if (const Shown* a = Named(shown, std::string(kHud) + "/" + name)) areas.push_back(a);
    for (size_t i = 0; i < areas.size(); ++i) {
        for (const char* bar : kBarTexts) {
            const Shown* t = Named(shown, std::string(kHud) + "/" + bar);
            if (t == nullptr) continue;
            EXPECT_FALSE(RectsOverlap(areas[i]->rect, t->rect)) << what << ": " << areas[i]->key << " over " << bar;
        }
        for (size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(RectsOverlap(areas[i]->rect, areas[j]->rect))
                << what << ": " << areas[i]->key << " over " << areas[j]->key;
    }
    const Shown* bonus = Named(shown, std::string(kHud) + "/BonusObjects");
    const Shown* label = Named(shown, std::string(kHud) + "/TextBonus");
    if (label != nullptr && bonus != nullptr) {
        EXPECT_TRUE(RectInside(label->rect, bonus->rect, 0.5f)) << what << ": the bonus label leaves the bonus row";
    }
    for (const Shown& s : shown) {
        EXPECT_FALSE(RectsOverlap(s.rect, play))
            << what << ": " << s.key << " " << ShowRect(s.rect) << " in the play area " << ShowRect(play);
        if (s.key != std::string(kHud) + "/TopBar") {
            EXPECT_TRUE(RectInside(s.rect, layout.safe, 0.5f)) << what << ": " << s.key << " outside the safe area";
        }
        for (const Shown* area : areas) {
            if (!s.key.starts_with(area->key + "/")) continue;
            EXPECT_TRUE(RectInside(s.rect, area->rect, 0.5f)) << what << ": " << s.key << " leaves its area";
        }
        if (s.node->GetPart<Button>() != nullptr) {
            EXPECT_GE(std::min(s.rect.w, s.rect.h), 44.0f) << what << ": " << s.key << " is too small to tap";
        }
    }
    EXPECT_GE(play.w * play.h, 0.45f * static_cast<float>(Screen::width * Screen::height))
        << what << ": the HUD leaves the board less than half the screen";
}

// ---- fixture ----

class PlayHudTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        SetUpGame(5);
        context.play.authoring = false;
        context.settings.soundOn = true;
    }
    void TearDown() override {
        eng.GetWorld().Clear();
        PlaySceneFixture::TearDown();
    }

    // Level `level` of `theme` until play begins.
    void StartPlaying(int theme, int level) {
        context.selection.theme = theme;
        context.selection.level = level;
        context.selection.mode = 0;
        context.selection.continueSaved = false;
        ASSERT_TRUE(eng.LoadSceneNow(theme == 0 ? "MainGame1" : "MainGame"));
        eng.Tick(kFrame);
        Bind();
        ASSERT_NO_FATAL_FAILURE(WaitForPlay());
        Run(1.0f);
    }

    // Removes `pairs` pairs as fast as the board takes taps (a combo from the fourth on), then
    // selects one more card: the tray, the badge and, on an adventure board, a bonus run show.
    void RemovePairsQuickly(int pairs) {
        const auto tap = [this](const std::string& name) {
            for (int i = 0; i < 120 && board->Select().Locked(); ++i) eng.Tick(kFrame);
            board->SelectCube(name);
            eng.Tick(kFrame);
        };
        for (int done = 0; done < pairs; ++done) {
            int group = board->Hint().Find(board->selectedMode);
            ASSERT_GE(group, 0);
            if (group != board->Select().Group()) {  // the first tap on another group only moves to it
                tap(board->Hint().Found(0).Get()->Name());
                group = board->Hint().Find(board->selectedMode);
            }
            ASSERT_EQ(board->Hint().FoundCards(), 2);
            const std::string first = board->Hint().Found(0).Get()->Name();
            const std::string second = board->Hint().Found(1).Get()->Name();
            tap(first);
            tap(second);
        }
        ASSERT_GE(board->Hint().Find(board->selectedMode), 0);
        tap(board->Hint().Found(0).Get()->Name());
        Run(0.2f);
    }

    void Busy(int theme, int level) {
        StartPlaying(theme, level);
        RemovePairsQuickly(5);
        context.play.alertText += "\nSaved game damaged: 3 cards could not be placed and were left out";
        Run(0.1f);
    }
};

// ---- tests ----

TEST_F(PlayHudTest, EveryScreenKeepsTheLayoutRulesInPlayAndInTheFinalDialog) {
    struct Level {
        const char* what;
        int theme, level;
    };
    for (const Level& l : {Level{"challenge level 2", 0, 1}, Level{"adventure level 1", 1, 0}}) {
        SCOPED_TRACE(l.what);
        UseScreen(kLayoutScreens[0]);
        Busy(l.theme, l.level);
        ASSERT_NE(Named(ShownBelow(kHud), std::string(kHud) + "/ComboObjects/Inc100"), nullptr) << "a combo shows";
        if (l.theme == 1) {
            ASSERT_TRUE(board->Bonus().RunShowing());
        }
        for (const ScreenCase& s : kLayoutScreens) {
            UseScreen(s);
            eng.Tick(kFrame);
            const std::vector<Shown> shown = ShownBelow(kHud);
            CheckScreenRules(shown, s.Name());
            CheckHudRules(shown, s.Name());
            const Shown* message = Named(shown, std::string(kHud) + "/TextMessage");
            ASSERT_NE(message, nullptr);
            EXPECT_NE(message->text.find("Saved game damaged"), std::string::npos) << s.Name();
        }

        board->State().cleared = true;
        Run(0.7f);
        ASSERT_EQ(play->endStage, 2);
        const std::string dialog = play->finalDialog.Get()->Path();
        for (const ScreenCase& s : kLayoutScreens) {
            UseScreen(s);
            eng.Tick(kFrame);
            const std::vector<Shown> shown = ShownBelow(dialog);
            CheckScreenRules(shown, s.Name() + " dialog");
            const Shown* back = Named(shown, dialog + "/Canvas/Back");
            ASSERT_NE(back, nullptr);
            const float margin = 0.02f * std::min(back->rect.w, back->rect.h);
            const Rect inner{back->rect.x + margin, back->rect.y + margin, back->rect.w - 2 * margin,
                             back->rect.h - 2 * margin};
            for (const Shown& w : shown) {
                if (w.node->GetPart<Button>() == nullptr) continue;
                EXPECT_TRUE(RectInside(w.rect, inner, 0.0f)) << s.Name() << ": " << w.key << " not inside the panel";
            }
        }
    }
}

TEST_F(PlayHudTest, ATurnMidLevelLaysTheHudOutAsAFreshStartDoes) {
    const ScreenCase upright = kLayoutScreens[0];
    const ScreenCase turned = kLayoutScreens[6];
    const auto rects = [] {
        std::map<std::string, Rect> out;
        for (const Shown& s : ShownBelow(kHud)) out[s.key] = s.rect;
        return out;
    };
    const auto expectSame = [](const std::map<std::string, Rect>& fresh, const std::map<std::string, Rect>& seen,
                               const std::string& what) {
        for (const auto& [key, rect] : fresh) {
            const auto it = seen.find(key);
            if (it == seen.end()) continue;  // shown only at a fresh start (or only mid-level)
            EXPECT_NEAR(it->second.x, rect.x, 0.01f) << what << ": " << key;
            EXPECT_NEAR(it->second.y, rect.y, 0.01f) << what << ": " << key;
            EXPECT_NEAR(it->second.w, rect.w, 0.01f) << what << ": " << key;
            EXPECT_NEAR(it->second.h, rect.h, 0.01f) << what << ": " << key;
        }
    };

    UseScreen(turned);
    StartPlaying(1, 0);
    const auto freshTurned = rects();
    UseScreen(upright);
    StartPlaying(1, 0);
    const auto freshUpright = rects();

    RemovePairsQuickly(3);
    ASSERT_TRUE(board->Bonus().RunShowing());
    eng.Tick(0.0f);  // nothing moves in a frame of no time
    const auto before = rects();
    UseScreen(turned);
    eng.Tick(0.0f);
    const auto whileTurned = rects();
    expectSame(freshTurned, whileTurned, "turned");
    UseScreen(upright);
    eng.Tick(0.0f);
    const auto after = rects();
    expectSame(freshUpright, after, "turned back");
    // The tray's and the bonus row's pictures went with their places and came back to them.
    EXPECT_EQ(after.size(), before.size());
    expectSame(before, after, "back where they were");
    size_t items = 0;
    for (const auto& [key, rect] : before)
        if (key.find("/SeledObjects/") != std::string::npos || key.find("/BonusObjects/DefBonus") != std::string::npos)
            ++items;
    EXPECT_GE(items, 6u) << "a selected card and five wanted frames";
}

}  // namespace
