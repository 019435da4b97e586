#pragma once
// The text form of preferences: one JSON object of key -> value. The desktop file and the
// browser's localStorage keep the same text, so a value reads back with the same type anywhere.
//
// Types survive a round trip by the number's spelling: an int is a JSON integer, a float always
// has a decimal point or an exponent, in its shortest form. On decoding, anything that is not an
// int, float or string (bool, null, array, object, an integer beyond int) is skipped.

#include <string>
#include <string_view>

#include "engine/store/prefs_backend.h"

namespace engine {

struct PrefsText {
    std::string text;   ///< the JSON, ending in a newline
    int notFinite = 0;  ///< floats left out: JSON cannot spell them
    std::string firstNotFinite;
    std::string error;  ///< non-empty when nothing could be encoded
};

/// `values` as an indented JSON object. Invalid UTF-8 becomes U+FFFD rather than losing the save.
PrefsText EncodePrefs(const PrefMap& values);

struct DecodedPrefs {
    PrefMap values;
    std::string damage;  ///< why the text is not a JSON object ("truncated JSON", ...); empty if it is
    int skipped = 0;     ///< entries of a type Prefs does not keep
    std::string firstSkipped;
};

DecodedPrefs DecodePrefs(std::string_view text);

}  // namespace engine
