/*
 * Loads and saves the preferences as one JSON text under a single localStorage key. Small
 * JavaScript functions do the storage access and turn browser exceptions into plain results, so
 * none reaches the C++ side. Load decodes the text and moves a damaged one to a free name before
 * returning an empty map; Save encodes the whole map and replaces the stored text in one write.
 */
#include "backends/web/local_storage_prefs.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/store/prefs_json.h"

namespace engine {
namespace {

// The value under `key`, or null (absent, or storage refused); the caller frees it.
// clang-format off
EM_JS(char*, orbit_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v == null) return 0;
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte: a two-byte "é"
        // needs 3.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// 1 when written, 0 when the browser refused (quota, private mode).
// clang-format off
EM_JS(int, orbit_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, orbit_storage_has, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) != null ? 1 : 0;
    } catch (e) {
        // Refused storage reads as absent, which ends the name search in Load; the write that
        // follows then reports the failure.
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, orbit_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

}  // namespace

PrefMap LocalStoragePrefs::Load() {
    // The text was allocated with _malloc on the JavaScript side, so it is released with free, on
    // every return path.
    std::unique_ptr<char, decltype(&std::free)> stored(orbit_storage_get(key_.c_str()), &std::free);
    if (!stored) return {};
    const std::string text(stored.get());
    DecodedPrefs decoded = DecodePrefs(text);
    if (!decoded.damage.empty()) {
        // Never overwrite an earlier damaged value: it may be the only copy of a player's progress.
        std::string aside = key_ + ".damaged";
        // With ".damaged" and ".damaged.1" taken, the loop stops at ".damaged.2". It gives up at
        // ".damaged.999", which may itself be taken, so the next line checks the name again.
        for (int n = 1; n < 1000 && orbit_storage_has(aside.c_str()) != 0; ++n)
            aside = key_ + ".damaged." + std::to_string(n);
        const bool kept = orbit_storage_has(aside.c_str()) == 0 && orbit_storage_set(aside.c_str(), text.c_str()) != 0;
        // The original is removed only once its copy is written; otherwise it stays under key_.
        if (kept) orbit_storage_remove(key_.c_str());
        Log::Warning("prefs", "localStorage " + key_ + " is damaged (" + decoded.damage + "), " +
                                  (kept ? "kept aside as " + aside : std::string("could not keep it aside")) +
                                  "; starting with empty preferences");
        return {};
    }
    if (decoded.skipped > 0)
        Log::Warning("prefs", "localStorage " + key_ + ": skipped " + std::to_string(decoded.skipped) +
                                  " entries not an int, float or string (first \"" + decoded.firstSkipped + "\")");
    // A member of a local is not moved implicitly on return; without std::move the map would be
    // copied.
    return std::move(decoded.values);
}

bool LocalStoragePrefs::Save(const PrefMap& values) {
    const PrefsText encoded = EncodePrefs(values);
    if (encoded.notFinite > 0)
        Log::Warning("prefs", std::to_string(encoded.notFinite) + " float value(s) not finite, not written (first \"" +
                                  encoded.firstNotFinite + "\")");
    // An encoding error skips the write, so the stored value is untouched.
    const bool ok = encoded.error.empty() && orbit_storage_set(key_.c_str(), encoded.text.c_str()) != 0;
    // Warns on the first failure of a run only; a successful save clears failing_, so a later
    // failure is logged again.
    if (!ok && !failing_)
        Log::Warning("prefs", "saving to localStorage failed, previous value kept" +
                                  (encoded.error.empty() ? std::string() : ": " + encoded.error));
    failing_ = !ok;
    return ok;
}

}  // namespace engine
