#pragma once
// Registers every scene builder and the procedural resources the scenes use.

void RegisterScenes();
