#pragma once
// The name an author types for a layout file becomes part of a path ("mjdef/" + name + ".txt"),
// so only plain names are taken: letters, digits, "-" and "_", 1 to 64 of them. Anything else
// (a slash, "..", a space, an empty name) could reach outside the layout folder.

#include <string_view>

inline constexpr int kAuthoringNameMax = 64;

/// True when `name` may name a layout file in the authoring folder.
bool IsAuthoringFileName(std::string_view name);
