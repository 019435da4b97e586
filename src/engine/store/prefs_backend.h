#pragma once
// Storage contract behind Prefs: one implementation per place preferences can live.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// One stored preference: the game keeps ints, floats and strings.
using PrefValue = std::variant<int, float, std::string>;

/// All preferences by key; std::less<> so lookups take a string_view without copying.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// Where Prefs loads from and saves to. Implementations never throw: a problem is logged and
/// reported through the return value.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    /// Returns everything stored; empty when there is nothing or it could not be read.
    virtual PrefMap Load() = 0;
    /// Replaces everything stored with `values`; false (old contents kept) on failure.
    virtual bool Save(const PrefMap& values) = 0;
};

}  // namespace engine
