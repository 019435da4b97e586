// Feeds arbitrary bytes to the saved-game reader: the first bytes pick the group count and the
// scalar keys, the rest is cut at '|' into the "RP" and "RM" strings. The board must never
// crash, and its counts must agree with the cubes it made.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "game/board/board.h"
#include "game/rules/cell_name.h"
#include "game/menu/main_menu.h"
#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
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
        RegisterScenes(context);
        engine::SceneRegistry::Register("BoardOnly", [] { BuildBoardScene(context); });
        return new engine::Engine();
    }();
    return *eng;
}

int TakeInt(std::string_view& in) {
    std::uint32_t v = 0;
    const size_t n = in.size() < sizeof v ? in.size() : sizeof v;
    std::memcpy(&v, in.data(), n);
    in.remove_prefix(n);
    return static_cast<int>(v);
}

int TakeByte(std::string_view& in) {
    if (in.empty()) return 0;
    const int v = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    return v;
}

// The part up to the next '|', or the rest.
std::string TakePart(std::string_view& in) {
    const size_t at = in.find('|');
    const std::string part(in.substr(0, at));
    in.remove_prefix(at == std::string_view::npos ? in.size() : at + 1);
    return part;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    engine::Engine& eng = TheEngine();
    std::string_view in(reinterpret_cast<const char*>(data), size);

    engine::PrefsStore::EraseAll();
    // Mostly sensible group counts, now and then a wild one.
    const int groups = TakeByte(in);
    context.play.groupCount = groups < 240 ? groups % 12 - 1 : TakeInt(in);
    context.selection.mode = TakeByte(in) % 3;
    context.selection.theme = TakeByte(in) % 2;
    engine::PrefsStore::SetInt("RPAmount", TakeInt(in));
    engine::PrefsStore::SetInt("RPCount", TakeInt(in));
    for (int g = 0; g < 10; ++g) engine::PrefsStore::SetString("RP" + std::to_string(g), TakePart(in));
    for (int g = 0; g < 10; ++g) engine::PrefsStore::SetString("RM" + std::to_string(g), TakePart(in));

    if (!eng.LoadSceneNow("BoardOnly")) return 0;
    eng.Tick(kFrame);
    Board* board = Board::Of(engine::Find("Scripts"));
    if (board == nullptr) return 0;
    board->ContinueSavedGame(ThemeOfNumber(context.selection.theme), 0, context.selection.mode);
    for (int f = 0; f < 8; ++f) eng.Tick(kFrame);

    Check(context.play.groupCount >= 0 && context.play.groupCount <= 10);
    int sum = 0;
    for (int g = 0; g < context.play.groupCount; ++g) sum += board->State().cardsLeftInGroup[static_cast<size_t>(g)];
    Check(sum == board->State().cardsLeft);
    Check(board->Cubes().count == board->State().cardsLeft);
    Check(board->State().cardsLeft <= board->State().cardsAtStart);
    Check(board->State().cardsAtStart <= Board::kCubeCapacity);
    for (int i = 0; i < board->State().cardsLeft; ++i) {
        const engine::Node* cube = board->Cubes().objects[static_cast<size_t>(i)].Get();
        Check(cube != nullptr && IsCellName(cube->Name()) && ParseCellName(cube->Name())->index == i);
    }
    return 0;
}
