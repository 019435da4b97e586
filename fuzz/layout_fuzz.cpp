// Feeds arbitrary bytes to the readers of layout records, level strings, layout file lines and
// the header file, and to the two construction entries that read text files ("mjdefs.txt" and
// "Headdefs.txt" in the working directory, which the fuzzer runs in a scratch folder).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/board.h"
#include "game/rules/layout_records.h"
#include "game/menu/main_menu.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "scenes/play_scene.h"
#include "scenes/scenes.h"
#include "game/context/game_context.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

GameContext context;  // the run's records, for every input

engine::Engine& TheEngine() {
    static engine::Engine* eng = [] {
        engine::Log::SetQuiet(true);
        // The file entries read and write relative to the working directory.
        const auto scratch = std::filesystem::temp_directory_path() / "orbit_layout_fuzz";
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        RegisterScenes(context);
        engine::SceneRegistry::Register("BoardOnly", [] { BuildBoardScene(context); });
        return new engine::Engine();
    }();
    return *eng;
}

// Keeps the optimiser from dropping reads whose results are not otherwise used.
volatile float gSink = 0.0f;

void ReadRecords(std::string_view text) {
    for (const auto& piece : SplitFields(CleanLevelString(text), '*')) {
        const auto fields = SplitFields(piece, ',');
        for (int i = -1; i <= static_cast<int>(fields.size()); ++i) {
            gSink = gSink + ReadPosition(fields, i).x + ReadAngles(fields, i).z;
        }
        for (const auto& f : fields) gSink = gSink + static_cast<float>(ReadDigits(f) + TableLevelNumber(f));
        gSink = gSink + static_cast<float>(IsCardRecord(piece));
    }
    gSink = gSink + static_cast<float>(CountCardRecords(text));
    (void)SplitFields(CleanHeaderString(text), '*');
    (void)ToLayoutFileText(text);
}

void ReadLines(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        for (const bool trimZ : {false, true}) {
            (void)TrimLayoutLine(line, trimZ);
            if (const auto record = ReadLayoutLine(line, trimZ)) ReadRecords(*record);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// The file entry (group 0 of "mjdefs.txt") or the header-file entry, in a fresh board scene.
void BuildFromFiles(engine::Engine& eng, std::string_view text, bool header) {
    engine::Files::Create(header ? "Headdefs.txt" : "mjdefs.txt", text);
    if (header) (void)ReadHeaderFile();
    if (!eng.LoadSceneNow("BoardOnly")) return;
    eng.Tick(kFrame);
    Board* board = Board::Of(engine::Find("Scripts"));
    if (board == nullptr) return;
    context.play.groupCount = 1;
    if (header)
        board->StartAdventure(-1);
    else
        board->StartFromLayoutFile();
    for (int f = 0; f < 4; ++f) eng.Tick(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    engine::Engine& eng = TheEngine();
    if (size == 0) return 0;
    // The first byte picks the path; the rest is the text.
    const int path = data[0] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    context.selection.mode = 0;
    context.selection.theme = path == 3 ? 1 : 0;
    switch (path) {
        case 0:
            ReadRecords(text);
            break;
        case 1:
            ReadLines(text);
            break;
        case 2:
            BuildFromFiles(eng, text, false);
            break;
        default:
            BuildFromFiles(eng, text, true);
            break;
    }
    return 0;
}
