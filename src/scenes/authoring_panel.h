#pragma once
// The authoring mode's scene content: the plain cell template "DemoPoker/Cell", the container
// "authoringRoot" with its sixteen groups, and the panel with the file name, the load and save
// buttons and one toggle per group.

namespace engine {
class Node;
}

inline constexpr int kAuthoringGroupCount = 16;

/// Registers "DemoPoker/Cell" and its material.
void RegisterAuthoringTemplates();

/// Builds the groups and the panel; the buttons and toggles talk to `board` ("Scripts").
void BuildAuthoringScene(engine::Node* board);
