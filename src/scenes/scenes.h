#pragma once
// Registers every scene builder and the procedural resources the scenes use.

#include <functional>
#include <vector>

struct GameContext;

/// The builders capture `context`, which must outlive the registrations.
void RegisterScenes(GameContext& context);

/// RegisterScenes in two parts, for a front end that shows the start screen before the rest is
/// made: the start scene and its fonts first (all its first frame needs), then the other
/// pictures, sounds and scenes in steps of a few tens of milliseconds each on a phone, in this
/// order, all of them before the start screen's wait ends.
void RegisterStartScene(GameContext& context);
std::vector<std::function<void()>> OtherSceneSteps(GameContext& context);
