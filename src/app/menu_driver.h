#pragma once
// Reaches a level the way a player does: from the start scene it waits for the menu, picks the
// mode in the mode sub-menu, opens the theme's level grid, pages to the level and taps its cell,
// each by a pointer tap at the button's place on the screen.
//
// Call Step() once before every engine frame; it injects that frame's input.

#include <string>

#include "app/command_line.h"

namespace engine {
class Backend;
class Engine;
class Node;
}  // namespace engine

struct GameContext;  // namespace engine

class MenuDriver {
public:
    MenuDriver(GameContext& context, engine::Engine& eng, int theme, int level, int mode);

    void Step(float dt);
    /// The level's play scene is running.
    bool Arrived() const { return arrived_; }
    bool Failed() const { return !reason_.empty(); }
    const std::string& Reason() const { return reason_; }

private:
    void StepMenu();
    void StepGrid();
    void Tap(const std::string& path);
    void Fail(const std::string& why) { reason_ = why; }

    GameContext& context_;
    engine::Engine& eng_;
    int theme_;
    int level_;
    int mode_;
    float wait_ = 0.0f;
    float elapsed_ = 0.0f;
    bool arrived_ = false;
    std::string reason_;
};

/// Taps the middle of the on-screen widget at `path` through the input snapshot, as a player's
/// finger would. Empty when done; otherwise why not ("… is not on screen", "… is covered").
std::string TapButton(engine::Engine& eng, const std::string& path);

/// Loads the start scene and runs frames with a MenuDriver until the level's play scene runs.
/// False, after one line on stderr, when it cannot get there.
bool ReachLevelThroughMenu(GameContext& context, engine::Engine& eng, engine::Backend& backend,
                           const CommandLine& options);
