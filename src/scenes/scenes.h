#pragma once
// Registers every scene builder and the procedural resources the scenes use.

struct GameContext;

/// The builders capture `context`, which must outlive the registrations.
void RegisterScenes(GameContext& context);
