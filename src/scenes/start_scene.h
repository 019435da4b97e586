#pragma once
// The start scene "Start": a short splash, and the start-up behaviour that persists for the
// whole process with the advertising stand-ins it shows for the simulated SDK.

struct GameContext;

void BuildStartScene(GameContext& context);
