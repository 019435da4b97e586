#pragma once
// The play scenes: "MainGame1" (challenge levels) and "MainGame" (adventure levels).

struct GameContext;

/// Builds the objects of a play scene in the current world.
void BuildPlayScene(GameContext& context);
/// Everything of a play scene but its controller: the board waits for a construction message.
void BuildBoardScene(GameContext& context);
