/*
 * Accepts a name by its length and explicit character ranges, so the result does not depend on the
 * locale.
 */
#include "game/rules/authoring_file_name.h"

#include <algorithm>

bool IsAuthoringFileName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<size_t>(kAuthoringNameMax)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}
