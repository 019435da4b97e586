// Feeds arbitrary bytes to the preferences file reader as the file's contents, then saves what
// it read and reads that back: loading never crashes, a damaged file is moved aside (never left
// in place, never lost), and whatever loaded survives a save and a second load unchanged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/store/json_file_prefs.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
    static const fs::path dir = [] {
        engine::Log::SetQuiet(true);
        fs::path d = fs::temp_directory_path() / "orbit_prefs_fuzz";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool SameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) return *fa == std::get<float>(b);
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const fs::path& dir = Scratch();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::JsonFilePrefs prefs(file);
    const engine::PrefMap first = prefs.Load();
    if (first.empty() && !fs::exists(file)) {
        // Damaged: the bytes must sit aside untouched.
        Check(fs::exists(dir / "prefs.json.damaged"));
        Check(fs::file_size(dir / "prefs.json.damaged") == size);
    }
    Check(prefs.Save(first));
    Check(!fs::exists(dir / "prefs.json.tmp"));
    const engine::PrefMap second = prefs.Load();
    Check(second.size() == first.size());
    for (const auto& [key, value] : first) {
        const auto it = second.find(key);
        Check(it != second.end() && SameValue(it->second, value));
    }
    return 0;
}
