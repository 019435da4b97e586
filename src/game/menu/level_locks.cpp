#include "game/menu/level_locks.h"

#include <algorithm>
#include <string>

#include "engine/store/prefs_store.h"

using namespace engine;

int OpenLevelLimit(int theme) {
    const std::string t = std::to_string(theme);
    int open = PrefsStore::GetInt("RecordRunMax" + t);
    for (int i = 0; i < kRecordedLevels; ++i) {
        const std::string level = t + "_" + std::to_string(i);
        // The unlock key is written from the unlock in memory, which an earlier visit may have
        // left lower; a cleared level opens the next one whatever it says.
        if (PrefsStore::GetInt("RecordScore" + level) >= kLeastRecordScore &&
            PrefsStore::GetInt("RecordCount" + level) > 0)
            open = std::max(open, i + 1);
    }
    return std::max(0, open);
}
