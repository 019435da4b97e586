// Orbit Pairs in a browser: the page's entry. The address's query takes a few of the desktop's
// options (?autoplay=1 lets the game play every level it enters, through the same taps and
// drags as --autoplay; leave=N leaves after N removals; seed=N; ads=demo; theme, level and mode
// start that level; input=STEPS plays steps as --input does, in CSS pixels). The page reads the
// game's state through small hooks, for its tests: orbit_status(), orbit_rect(path), the state
// report and scripted steps behind window.orbitpairs.state() and .input(steps), and the frame
// figures behind window.orbitpairs.stats() (as --stats writes them on the desktop).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/auto_player.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/input_steps.h"
#include "app/state_report.h"
#include "app/step_player.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

namespace {

// The address's query ("?autoplay=1&seed=3") and the browser's language ("zh-CN").
// clang-format off
EM_JS(char*, orbit_page_query, (), {
    var s = window.location.search || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// clang-format on
// The first frame of the page (the start screen), which takes the loading screen's place, and
// of the menu, for the page's start-up time (ms since navigation).
// clang-format off
EM_JS(void, orbit_mark_first, (), {
    window.orbitFirstDraw = performance.now();
    if (typeof window.orbitOnFirstFrame == "function") window.orbitOnFirstFrame();
});
EM_JS(void, orbit_mark_menu, (), { window.orbitFirstFrame = performance.now(); });
// clang-format on
// window.orbitpairs.stats(): the frames drawn and skipped and the drawn frames' times.
// clang-format off
EM_JS(void, orbit_publish_stats, (), {
    window.orbitpairs = window.orbitpairs || {};
    window.orbitpairs.stats = function() { return JSON.parse(UTF8ToString(_orbit_stats())); };
});
// clang-format on
// clang-format off
EM_JS(char*, orbit_page_language, (), {
    var s = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// clang-format on

// One printed log line in the browser's console at its own level: errors as console.error,
// warnings as console.warn (the page would show plain stderr as warnings only).
// clang-format off
EM_JS(void, orbit_console_line, (int level, const char* line), {
    var text = UTF8ToString(line);
    if (level == 0) console.error(text);
    else if (level == 1) console.warn(text);
    else if (level == 2) console.info(text);
    else console.debug(text);
});
// clang-format on

// Asks the browser to keep the page's storage (the records) when space runs short. A refusal
// (or a browser without the question) changes nothing: the game goes on as it was.
// clang-format off
EM_JS(void, orbit_keep_storage, (), {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted()
        .then(function(kept) { return kept || navigator.storage.persist(); })
        .catch(function() {});
});
// clang-format on

std::string TakeString(char* p) {
    std::string s = p != nullptr ? p : "";
    std::free(p);
    return s;
}

// The query as command-line words: "autoplay=1" is --autoplay, "seed=3" is --seed 3. Only the
// options that mean something on a page pass; the rest are ignored.
std::vector<std::string> QueryWords(const std::string& query) {
    std::vector<std::string> words;
    std::size_t at = query.empty() || query[0] != '?' ? 0 : 1;
    while (at < query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = pair.find('=');
        const std::string key = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
        if (key == "seed" || key == "ads" || key == "theme" || key == "level" || key == "mode") {
            words.push_back("--" + key);
            words.push_back(value);
        }
    }
    return words;
}

// The value of `key` in the query, or "" when it has none.
std::string QueryText(const std::string& query, const std::string& key) {
    const std::string needle = key + "=";
    for (std::size_t at = query.find(needle); at != std::string::npos; at = query.find(needle, at + 1)) {
        if (at != 0 && query[at - 1] != '?' && query[at - 1] != '&') continue;
        const std::size_t from = at + needle.size();
        return query.substr(from, query.find('&', from) - from);
    }
    return "";
}

int QueryInt(const std::string& query, const std::string& key, int fallback) {
    const std::string needle = key + "=";
    for (std::size_t at = query.find(needle); at != std::string::npos; at = query.find(needle, at + 1)) {
        if (at != 0 && query[at - 1] != '?' && query[at - 1] != '&') continue;
        return std::atoi(query.c_str() + at + needle.size());
    }
    return fallback;
}

// "%2C" and "+" as the address writes them.
std::string Unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

engine::Engine* g_engine = nullptr;
const AutoPlayer* g_player = nullptr;
const GameContext* g_context = nullptr;
std::unique_ptr<StepPlayer> g_steps;
std::string g_reply;

// Drawing-buffer pixels per CSS pixel of the canvas.
float PixelScale() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    return cssWidth > 0.0 ? static_cast<float>(engine::Screen::width / cssWidth) : 1.0f;
}

// Pictures, reports and the window's size are the desktop's: the page's steps skip them.
StepPlayer::Services PageServices() {
    StepPlayer::Services services;
    services.shot = [](const std::string& path) {
        engine::Log::Warning("web", "no picture " + path + ": pictures are written on the desktop");
        return true;
    };
    services.state = [](const std::string& path) {
        engine::Log::Warning("web", "no report " + path + ": window.orbitpairs.state() gives it");
        return true;
    };
    services.resize = [](int, int) { engine::Log::Warning("web", "the page sizes the canvas: resize skipped"); };
    return services;
}

// Plays `steps` after those still running; the reason when they cannot be read.
std::string QueueSteps(const std::string& steps) {
    const ParsedSteps parsed = ParseInputSteps(steps);
    if (!parsed.error.empty()) return parsed.error;
    if (g_steps == nullptr)
        g_steps = std::make_unique<StepPlayer>(parsed.steps, PageServices());
    else
        g_steps->Append(parsed.steps);
    return {};
}

// True once the player holds a record: a cleared level unlocks the next one (preference keys of
// the level grid).
bool HoldsRecord() {
    return engine::PrefsStore::GetInt("RecordRunMax0") > 0 || engine::PrefsStore::GetInt("RecordRunMax1") > 0;
}

// Cards left on the running board; after the play scene, those the autoplayer saw last.
int CardsLeft() {
    if (const Board* board = Board::Of(engine::Find("Scripts"))) return board->State().cardsLeft;
    return g_player != nullptr ? g_player->CardsLeft() : 0;
}

const char* OutcomeName() {
    if (g_player == nullptr) return "none";
    switch (g_player->GetOutcome()) {
        case AutoPlayer::Outcome::Playing:
            return "playing";
        case AutoPlayer::Outcome::Cleared:
            return "cleared";
        case AutoPlayer::Outcome::Left:
            return "left";
        default:
            return "failed";
    }
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" {

/// {"scene", "cards" left, "zoom" asked for, "width"/"height" of the canvas and its "safe" insets
/// in device pixels, "autoplay" outcome, "language" of the device}.
EMSCRIPTEN_KEEPALIVE const char* orbit_status() {
    const engine::ScreenInsets& safe = engine::Screen::safeArea;
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  ",\"cards\":%d,\"zoom\":%.3f,\"width\":%d,\"height\":%d,"
                  "\"safe\":{\"left\":%.0f,\"top\":%.0f,\"right\":%.0f,\"bottom\":%.0f},\"autoplay\":",
                  CardsLeft(), static_cast<double>(g_context != nullptr ? g_context->orbitCamera.zoom : 0.0f),
                  engine::Screen::width, engine::Screen::height, static_cast<double>(safe.left),
                  static_cast<double>(safe.top), static_cast<double>(safe.right), static_cast<double>(safe.bottom));
    g_reply =
        "{\"scene\":" + Quoted(g_engine != nullptr ? g_engine->SceneName() : "") + numbers + Quoted(OutcomeName()) +
        ",\"language\":" + Quoted(std::string(engine::SystemLanguageName(engine::Application::systemLanguage))) + "}";
    return g_reply.c_str();
}

/// The widget at `path` in CSS pixels from the page's top left, whether it is shown, and its
/// text when it has one; "null" when there is no such widget.
EMSCRIPTEN_KEEPALIVE const char* orbit_rect(const char* path) {
    engine::Node* o = engine::Find(path);
    const engine::RectTransform* rect = o != nullptr ? o->GetPart<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return "null";
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double scale = engine::Screen::width > 0 ? cssWidth / engine::Screen::width : 1.0;
    const engine::Rect r = rect->WorldRect();
    const engine::Text* text = o->GetPart<engine::Text>();
    char numbers[200];
    std::snprintf(numbers, sizeof numbers,
                  "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f,\"shown\":%s,\"text\":", r.x * scale,
                  cssHeight - (r.y + r.h) * scale, r.w * scale, r.h * scale, o->IsActiveInTree() ? "true" : "false");
    g_reply = numbers + Quoted(text != nullptr ? text->text : "") + "}";
    return g_reply.c_str();
}

/// Queues steps as --input reads them, in CSS pixels from the canvas's top left; "" when they
/// were read, else what is wrong with them.
EMSCRIPTEN_KEEPALIVE const char* orbit_input(const char* steps) {
    g_reply = QueueSteps(steps != nullptr ? steps : "");
    return g_reply.c_str();
}

/// The state report (app/state_report.h), in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* orbit_state() {
    if (g_engine == nullptr || g_context == nullptr) return "null";
    g_reply = StateReport(*g_engine, *g_context, PixelScale());
    return g_reply.c_str();
}

/// The frame figures as JSON: {"frames_drawn", "frames_skipped", "frame_ms": {...}}.
EMSCRIPTEN_KEEPALIVE const char* orbit_stats() {
    g_reply = g_engine != nullptr ? g_engine->Stats().ToJson() : std::string("{}");
    return g_reply.c_str();
}

}  // extern "C"

int main() {
    engine::Log::SetWriter([](engine::LogLevel level, std::string_view line) {
        orbit_console_line(static_cast<int>(level), std::string(line).c_str());
    });
    const std::string query = TakeString(orbit_page_query());
    // Warnings and errors reach the console; "?log=info" or "?log=debug" shows more.
    engine::Log::SetThreshold(engine::Log::ThresholdFor(false, QueryText(query, "log")));
    const ParseResult parsed = ParseCommandLine(QueryWords(query));
    const CommandLine options = parsed.error.empty() ? parsed.options : CommandLine{};
    if (!parsed.error.empty()) engine::Log::Warning("web", parsed.error + "; the address's options are ignored");
    const bool autoplay = QueryInt(query, "autoplay", 0) != 0;
    // The game reads the language from the locale, as on the desktop.
    setenv("LC_ALL", TakeString(orbit_page_language()).c_str(), 1);

    auto backend = engine::CreateWebBackend();
    if (!backend->Init(BackendConfigFor(options))) return 1;
    GameContext context;  // lives as long as the page: Run never returns
    g_context = &context;
    // The start screen is drawn first; the rest of the game's pictures, sounds and scenes are
    // made one step a frame behind it. A step takes at most a frame's longest time (0.1 s) off
    // the start screen's 1.5 s wait, and there are fewer than ten: all are done before it ends.
    const bool startScreenFirst = StartsOnStartScene(options);
    std::vector<std::function<void()>> sceneSteps;
    if (startScreenFirst) sceneSteps = OtherSceneSteps(context);
    std::size_t nextSceneStep = 0;
    SetUpGame(context, options, startScreenFirst ? SceneSetUp::StartOnly : SceneSetUp::All);
    engine::Engine eng;
    g_engine = &eng;
    engine::InstallBackend(eng, *backend);
    orbit_publish_stats();
    if (StartFirstScene(context, eng, options) != 0) return 1;
    if (const std::string steps = Unescaped(QueryText(query, "input")); !steps.empty())
        if (const std::string error = QueueSteps(steps); !error.empty())
            engine::Log::Warning("web", "input: " + error + "; the steps are ignored");

    AutoPlayer::Options playerOptions;
    playerOptions.leaveAfter = QueryInt(query, "leave", -1);
    playerOptions.showProgress = false;
    std::unique_ptr<AutoPlayer> player;
    // Run never returns: these locals live as long as the page.
    bool menuShown = false;
    bool shown = false;
    bool storageAsked = false;
    backend->Run(eng, [&](float dt) {
        if (!shown) {
            shown = true;
            orbit_mark_first();
        } else if (nextSceneStep < sceneSteps.size()) {
            sceneSteps[nextSceneStep++]();
        }
        if (!storageAsked && HoldsRecord()) {
            storageAsked = true;
            orbit_keep_storage();
        }
        if (!menuShown && eng.SceneName() == "Menu") {
            menuShown = true;
            orbit_mark_menu();  // this frame draws it
        }
        if (g_steps != nullptr) {
            g_steps->SetPixelScale(PixelScale());
            g_steps->Frame(eng, dt);
        }
        if (!autoplay) return true;
        const bool playing = eng.SceneName() == "MainGame" || eng.SceneName() == "MainGame1";
        if (!playing) player.reset();
        if (playing && !player) player = std::make_unique<AutoPlayer>(context, eng, playerOptions);
        g_player = player.get();
        if (player && player->GetOutcome() == AutoPlayer::Outcome::Playing) {
            player->Step(dt);
            if (player->GetOutcome() == AutoPlayer::Outcome::Failed)
                engine::Log::Warning("web", "autoplay failed: " + player->Reason());
        }
        return true;
    });
    return 0;
}
