// The menu scenes on every shape of screen, standing and lying, with and without insets: every
// widget inside the window (buttons and texts inside the safe area), texts inside their widgets
// and apart from each other, buttons apart, the decoration's cubes inside their band and clear
// of the buttons, the preview views clear of the buttons; and a screen turned or resized in a
// scene gives the layout a fresh start at that size gives.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/level_grid.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_decoration.h"
#include "menu_fixture.h"
#include "widget_survey.h"

using namespace engine;

namespace {

enum class Page { Menu, Help, ModeMenu, Grid, View4, Nine, List, Start };

struct PageCase {
    Page page;
    const char* name;
};

const PageCase kPages[] = {{Page::Menu, "menu"},        {Page::Help, "help"},        {Page::ModeMenu, "mode menu"},
                           {Page::Grid, "grid"},        {Page::View4, "four views"}, {Page::Nine, "nine views"},
                           {Page::List, "scroll list"}, {Page::Start, "start"}};

class MenuLayoutTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StubScenes({"MainGame", "MainGame1"});
        // A saved game (the continue button shows) and records in the grid (its texts show).
        PrefsStore::SetInt("RPCount", 10);
        for (int i = 0; i < 12; ++i) {
            const std::string key = "0_" + std::to_string(i);
            PrefsStore::SetInt("RecordScore" + key, 100000 + i * 7919);
            PrefsStore::SetInt("RecordCount" + key, i == 3 ? 1500 : i + 1);
        }
        PrefsStore::SetInt("RecordRunMax0", 12);
    }

    /// Opens the page and lets it settle (cells filled, previews built, lock-outs over).
    void Open(Page page) {
        context.selection.theme = 0;
        context.selection.page = 0;
        const char* scene = page == Page::Grid    ? "LevelChallenge"
                            : page == Page::View4 ? "LevelView4"
                            : page == Page::Nine  ? "LevelRand"
                            : page == Page::List  ? "ScrollList"
                            : page == Page::Start ? "Start"
                                                  : "Menu";
        ASSERT_TRUE(eng.LoadSceneNow(scene));
        Frames(40);  // the start scene moves on to the menu only after 1.5 s
        auto* menu = Find("MenuScript") != nullptr ? Find("MenuScript")->GetPart<MainMenu>() : nullptr;
        if (page == Page::Help) menu->OnHelpButton();
        if (page == Page::ModeMenu) menu->OnModeMenuButton();
        if (page == Page::Grid) {
            // A tapped locked level: its line shows too.
            Find("LevelChallenge")->GetPart<LevelGrid>()->OnButtonCell(14);
            Frames(40);  // the wiggle is over
        }
        Frames(2);
    }

    /// The rules every page keeps; failures name the page and the screen.
    void CheckRules(const std::string& what) {
        WidgetSurvey survey;
        survey.Take();
        const Rect window{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        const ScreenInsets& in = Screen::safeArea;
        const Rect safe{in.left, in.bottom, window.w - in.left - in.right, window.h - in.top - in.bottom};
        std::vector<const SeenWidget*> shown;
        for (const SeenWidget& w : survey.widgets)
            if (!w.covered) shown.push_back(&w);
        ASSERT_GE(shown.size(), 2u) << what;
        for (const SeenWidget* w : shown) {
            EXPECT_TRUE(RectInside(w->rect, window)) << what << ": " << w->path << " is outside the window";
            if (w->button || !w->text.empty()) {
                EXPECT_TRUE(RectInside(w->rect, safe)) << what << ": " << w->path << " is outside the safe area";
            }
            if (w->text.empty()) continue;
            EXPECT_TRUE(RectInside(w->textRect, w->ownRect))
                << what << ": the text of " << w->path << " (" << w->text << ") runs out of its widget";
            if (!w->buttonPath.empty()) {
                EXPECT_TRUE(RectInside(w->textRect, w->buttonRect))
                    << what << ": the text of " << w->path << " runs out of its button";
            }
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const SeenWidget& a = *shown[i];
                const SeenWidget& b = *shown[j];
                if (!a.text.empty() && !b.text.empty()) {
                    const Rect ta = a.clipped ? Intersection(a.textRect, a.rect) : a.textRect;
                    const Rect tb = b.clipped ? Intersection(b.textRect, b.rect) : b.textRect;
                    EXPECT_FALSE(RectsOverlap(ta, tb)) << what << ": the texts of " << a.path << " (" << a.text
                                                       << ") and " << b.path << " (" << b.text << ") overlap";
                }
                if (a.button && b.button && !a.clipped && !b.clipped) {
                    EXPECT_FALSE(RectsOverlap(a.rect, b.rect)) << what << ": " << a.path << " and " << b.path;
                }
            }
        const bool dialog = shown.size() < survey.widgets.size();
        CheckViews(what, dialog ? std::vector<const SeenWidget*>{} : shown);
    }

    /// The menu's cubes stay in their band, and the band and the preview views keep clear of the
    /// buttons and texts in `shown` (a view's own caption aside; none while a dialog is open).
    static void CheckViews(const std::string& what, const std::vector<const SeenWidget*>& shown) {
        for (Camera* camera : Camera::AllActive()) {
            const std::string name = camera->Owner().Name();
            const bool view = name.size() > 7 && name.substr(name.size() - 7) == " Camera";
            if (name != "MenuViewer" && !view) continue;
            const Rect band = camera->PixelRect();
            for (const SeenWidget* w : shown) {
                if (!w->button && w->text.empty()) continue;
                if (view && w->path.find("Caption" + name.substr(1, name.size() - 8)) != std::string::npos) continue;
                const Rect r = w->text.empty() ? w->rect : w->textRect;
                EXPECT_FALSE(RectsOverlap(band, r)) << what << ": " << name << " lies under " << w->path;
            }
            if (auto* decoration = camera->Owner().GetPart<MenuDecoration>()) {
                ASSERT_FALSE(decoration->boxes.empty()) << what;
                for (const NodeRef& ref : decoration->boxes) {
                    const Vector3 c = ref.Get()->GetTransform().Position();
                    for (int k = 0; k < 8; ++k) {
                        const Vector3 corner =
                            c + 0.17f * Vector3(k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f);
                        const Vector3 p = camera->WorldToPixel(corner);
                        EXPECT_TRUE(band.Contains({p.x, p.y})) << what << ": a cube leaves the decoration's band";
                    }
                }
            }
        }
    }

    /// Every widget's rectangle and every view's, by path.
    static std::map<std::string, Rect> Rects() {
        std::map<std::string, Rect> out;
        WidgetSurvey survey;
        survey.Take();
        for (const SeenWidget& w : survey.widgets) out[w.path] = w.ownRect;
        for (Camera* camera : Camera::AllActive()) out[camera->Owner().Name()] = camera->PixelRect();
        return out;
    }
};

TEST_F(MenuLayoutTest, EveryPageKeepsTheLayoutRulesOnEveryScreen) {
    for (const ScreenCase& s : kLayoutScreens)
        for (const PageCase& p : kPages) {
            UseScreen(s);
            Open(p.page);
            CheckRules(std::string(p.name) + " at " + s.Name());
        }
}

TEST_F(MenuLayoutTest, TheMenuCubesStayInTheirBandAsTheViewerSwings) {
    for (const ScreenCase& s : {kLayoutScreens[0], kLayoutScreens[6]}) {
        UseScreen(s);
        Open(Page::Menu);
        for (int i = 0; i < 3; ++i) {
            Frames(300);  // 5 s: the swing's middle and both of its ends
            CheckRules("menu at " + s.Name() + " after " + std::to_string(5 * (i + 1)) + " s");
        }
    }
}

// A turn or a resize in a scene gives what a start at the new size gives.
TEST_F(MenuLayoutTest, ATurnOrAResizeLaysEveryPageOutAsAFreshStartDoes) {
    const struct {
        ScreenCase from, to;
    } turns[] = {{kLayoutScreens[0], kLayoutScreens[6]},
                 {kLayoutScreens[6], kLayoutScreens[0]},
                 {kLayoutScreens[5], kLayoutScreens[4]},
                 {kLayoutScreens[2], kLayoutScreens[8]}};
    for (const auto& t : turns)
        for (const PageCase& p : kPages) {
            const std::string what = std::string(p.name) + " from " + t.from.Name() + " to " + t.to.Name();
            UseScreen(t.to);
            Open(p.page);
            const auto fresh = Rects();
            UseScreen(t.from);
            Open(p.page);
            UseScreen(t.to);
            Frames(1);
            const auto turned = Rects();
            for (const auto& [path, r] : fresh) {
                const auto it = turned.find(path);
                ASSERT_NE(it, turned.end()) << what << ": " << path;
                const Rect& q = it->second;
                EXPECT_NEAR(q.x, r.x, 0.5f) << what << ": " << path;
                EXPECT_NEAR(q.y, r.y, 0.5f) << what << ": " << path;
                EXPECT_NEAR(q.w, r.w, 0.5f) << what << ": " << path;
                EXPECT_NEAR(q.h, r.h, 0.5f) << what << ": " << path;
            }
            CheckRules(what);
        }
}

// Every scene the menu leads to has a button back to it, standing or lying (a phone has no Escape).
TEST_F(MenuLayoutTest, EveryMenuSceneHasABackButtonOnTheScreen) {
    const struct {
        const char* scene;
        const char* button;
    } scenes[] = {{"LevelChallenge", "MenuPanel/Canvas/ButtonHome"},
                  {"LevelView4", "Canvas/ButtonHome"},
                  {"LevelRand", "Canvas/ButtonHome"},
                  {"ScrollList", "Canvas/ButtonHome"}};
    for (const ScreenCase& s : {kLayoutScreens[0], kLayoutScreens[6]})
        for (const auto& c : scenes) {
            UseScreen(s);
            RegisterScenes(context);
            StubScenes({"Menu"});
            ASSERT_TRUE(eng.LoadSceneNow(c.scene));
            Frames(20);
            const Vector2 p = Find(c.button)->GetPart<RectTransform>()->WorldRect().Center();
            eng.GetInput().PointerDown(p);
            eng.GetInput().PointerUp(p);
            Frames(2);
            EXPECT_EQ(eng.SceneName(), "Menu") << c.scene << " at " << s.Name();
        }
}

}  // namespace
