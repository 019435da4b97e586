// The menu scenes on phone screens: every button on screen, clear of the banner area and of each
// other, and the grid's top bar held to the top edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/main_menu.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

class MenuLayoutTest : public MenuFixture {
protected:
    // The active buttons of the scene, with their screen rectangles.
    static std::vector<std::pair<std::string, Rect>> Buttons() {
        std::vector<std::pair<std::string, Rect>> out;
        for (const auto& root : Engine::Current().GetWorld().Roots())
            for (Button* b : root->FindParts<Button>(false))
                if (b->Owner().IsActiveInTree())
                    out.emplace_back(b->Owner().Path(), b->Owner().GetPart<RectTransform>()->WorldRect());
        return out;
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    void CheckButtons(const std::string& what, float bannerPixels) {
        const auto buttons = Buttons();
        ASSERT_FALSE(buttons.empty()) << what;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, r] = buttons[i];
            EXPECT_GE(r.x, 0.0f) << what << " " << name;
            EXPECT_LE(r.x + r.w, static_cast<float>(Screen::width)) << what << " " << name;
            EXPECT_GE(r.y, bannerPixels) << what << " " << name << " sits in the banner area";
            EXPECT_LE(r.y + r.h, static_cast<float>(Screen::height)) << what << " " << name;
            EXPECT_GE(r.h, 0.055f * static_cast<float>(Screen::width)) << what << " " << name << " is too small to tap";
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                // The open sub-menu covers the main page on purpose; compare within one layer.
                const bool sameLayer = (name.find("SubModeMenu") == std::string::npos) ==
                                       (buttons[j].first.find("SubModeMenu") == std::string::npos);
                if (sameLayer) {
                    EXPECT_FALSE(Overlap(r, buttons[j].second)) << what << " " << name << " / " << buttons[j].first;
                }
            }
        }
    }
};

TEST_F(MenuLayoutTest, MenuAndGridFitPortraitPhonesSmallAndTall) {
    StubScenes({"MainGame", "MainGame1"});
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2436}, {720, 1600}};
    for (const auto& s : screens) {
        Screen::width = s.w;
        Screen::height = s.h;
        const float scale = std::min(s.w / 1080.0f, s.h / 1920.0f);
        const float banner = 180.0f * scale;
        const std::string name = std::to_string(s.w) + "x" + std::to_string(s.h);

        PrefsStore::SetInt("RPCount", 10);  // with the continue button
        ASSERT_TRUE(eng.LoadSceneNow("Menu"));
        Frames(40);
        CheckButtons(name + " menu", banner);
        Find("MenuScript")->GetPart<MainMenu>()->OnModeMenuButton();
        Frames(1);
        CheckButtons(name + " mode sub-menu", banner);

        ASSERT_TRUE(eng.LoadSceneNow("LevelChallenge"));
        Frames(30);
        CheckButtons(name + " grid", banner);
        const Rect home = Find("MenuPanel/Canvas/ButtonHome")->GetPart<RectTransform>()->WorldRect();
        EXPECT_LT(static_cast<float>(s.h) - (home.y + home.h), 80.0f * scale) << name << ": the top bar is at the top";
    }
}

}  // namespace
