/*
 * Drives the menus by simulated taps until a level's play scene is loaded. ReachLevelThroughMenu
 * loads the start scene and then repeats pump, Step and Tick; Step looks at the scene name and
 * hands over to StepMenu or StepGrid, which make at most one tap per call. Nothing is planned
 * ahead: each call reads the menu's present page, mode or grid page again and picks the tap that
 * brings it nearer. A failed tap, a locked level or the time limit stores a reason, and that ends
 * the run.
 */
#include "app/menu_driver.h"

#include <cstdio>

#include "engine/input/input.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "game/menu/level_grid.h"
#include "game/menu/main_menu.h"

using namespace engine;

namespace {
// Longer than every lock-out of the menu and the grid (0.5 s) and the grid's refill (0.1 s).
constexpr float kAfterMenuTap = 0.6f;
// Counted in the dt values passed to Step, so it limits game time and not real time.
constexpr float kTimeLimit = 120.0f;

// The topmost hit may be a child of the button, such as its label, so a tap counts for the button
// when the hit node lies under it. A null hit gives false.
bool IsAncestorOrSelf(const Node* ancestor, const Node* o) {
    for (; o != nullptr; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

MenuDriver::MenuDriver(GameContext& context, Engine& eng, int theme, int level, int mode)
    : context_(context), eng_(eng), theme_(theme), level_(level), mode_(mode) {}

void MenuDriver::Step(float dt) {
    if (arrived_ || Failed()) return;
    elapsed_ += dt;
    if (elapsed_ > kTimeLimit) {
        Fail("no level after " + std::to_string(static_cast<int>(kTimeLimit)) + " s in the menus");
        return;
    }
    const std::string& scene = eng_.SceneName();
    if (scene == "MainGame" || scene == "MainGame1") {
        arrived_ = true;
        return;
    }
    // The countdown comes after the scene check, so arrival is noticed even during the pause after
    // a tap.
    if (wait_ > 0.0f) {
        wait_ -= dt;
        return;
    }
    if (scene == "Menu") StepMenu();
    if (scene == "LevelChallenge") StepGrid();
}

void MenuDriver::StepMenu() {
    Node* holder = Find("MenuScript");
    const MainMenu* menu = holder != nullptr ? holder->GetPart<MainMenu>() : nullptr;
    // Not ready is no failure: the next frame asks again, and the time limit ends a wait that
    // never succeeds.
    if (menu == nullptr || menu->step != 1 || menu->inputLockTime > 0.0f) return;
    switch (menu->page) {
        case MainMenu::kPageSubMode:
            // Choosing a mode and closing the sub-menu are separate taps; the second follows once
            // the selection shows the wanted mode.
            if (context_.selection.mode == mode_)
                Tap("MenuGroup/SubModeMenu/ButtonClose");
            else
                Tap(mode_ == 0 ? "MenuGroup/SubModeMenu/MatchingGame" : "MenuGroup/SubModeMenu/PyramidGame");
            return;
        case MainMenu::kPageHelp:
            Tap("MenuGroup/Help");
            return;
        default:
            if (context_.selection.mode != mode_)
                Tap("MenuGroup/pb_mode");
            else
                Tap(theme_ == 0 ? "MenuGroup/pb_challenge" : "MenuGroup/pb_adventure");
            return;
    }
}

void MenuDriver::StepGrid() {
    Node* holder = Find("LevelChallenge");
    const LevelGrid* grid = holder != nullptr ? holder->GetPart<LevelGrid>() : nullptr;
    if (grid == nullptr || grid->step != 1003) return;  // the cells are being filled
    const int page = level_ / LevelGrid::kCellsPerPage;
    // Measured again after each tap from the page the grid now shows. A gap of 7 taps the fast
    // button, 4 the single one, and -5 the fast one to the left.
    const int gap = page - grid->selectedPage;
    if (gap >= 5) return Tap("MenuPanel/Canvas/ButtonFastRight");
    if (gap > 0) return Tap("MenuPanel/Canvas/ButtonRight");
    if (gap <= -5) return Tap("MenuPanel/Canvas/ButtonFastLeft");
    if (gap < 0) return Tap("MenuPanel/Canvas/ButtonLeft");
    // The highest unlocked level itself may be played: with recordRunMax at 10, level 10 passes
    // and 11 fails.
    if (context_.progress.recordRunMax < level_) {
        Fail("level " + std::to_string(level_) + " is locked (unlocked up to " +
             std::to_string(context_.progress.recordRunMax) + ")");
        return;
    }
    Tap("MenuPanel/Canvas/GellsGroup/Cell" + std::to_string(level_ % LevelGrid::kCellsPerPage));
}

// A tap at the middle of the widget, when nothing covers it there.
std::string TapButton(Engine& eng, const std::string& path) {
    Node* target = Find(path);
    const RectTransform* rect = target != nullptr ? target->GetPart<RectTransform>() : nullptr;
    if (rect == nullptr || !target->IsActiveInTree()) return "the button " + path + " is not on screen";
    const Vector2 pixel = rect->WorldRect().Center();
    if (!IsAncestorOrSelf(target, UiEvents::HitTest(pixel))) return "the button " + path + " is covered";
    eng.GetInput().PointerDown(pixel);
    eng.GetInput().PointerUp(pixel);
    return {};
}

void MenuDriver::Tap(const std::string& path) {
    // Failed() is true when the reason is not empty, so an error from TapButton has to carry text.
    if (std::string why = TapButton(eng_, path); !why.empty()) {
        Fail(why);
        return;
    }
    wait_ = kAfterMenuTap;
}

bool ReachLevelThroughMenu(GameContext& context, Engine& eng, Backend& backend, const CommandLine& options) {
    if (!eng.LoadSceneNow("Start")) return false;
    MenuDriver driver(context, eng, options.theme, options.level, options.mode);
    while (!driver.Arrived() && !driver.Failed()) {
        // Step comes before Tick so that the tap it injects is there for that same frame.
        backend.PumpEvents(eng);
        driver.Step(options.dt);
        eng.Tick(options.dt);
    }
    if (driver.Failed()) {
        std::fprintf(stderr, "autoplay: through the menus: %s\n", driver.Reason().c_str());
        return false;
    }
    return true;
}
