#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "game/levels/level_catalogue.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// "WxH" with both sides in [64, 8192].
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// The levels a theme has, whichever theme the rest of the command line names.
int LevelsInEveryTheme() {
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    return std::min(levels.ChallengeLevelCount(), levels.AdventureLevelCount());
}

}  // namespace

std::string Usage() {
    const std::string levels = "0.." + std::to_string(LevelsInEveryTheme() - 1);
    return "usage: orbitpairs [options]\n"
           "  --headless              run without a window\n"
           "  --size WxH              window size (default 540x960)\n"
           "  --frames N              run N frames, then exit\n"
           "  --dt S                  headless frame time in seconds (default 0.0167)\n"
           "  --scene NAME            start in scene NAME\n"
           "  --seed N                seed the random generator\n"
           "  --prefs FILE            keep preferences in FILE\n"
           "  --autoplay              play a level by itself (with --theme, --level, --mode)\n"
           "  --theme 0|1             challenge (0) or adventure (1) levels\n"
           "  --level L               level number " +
           levels +
           "\n"
           "  --mode matching|pyramid\n"
           "  --continue              start the saved game\n"
           "  --via-menu              autoplay: reach the level through the menu and the grid\n"
           "  --leave-after K         autoplay: press exit (saving the game) after K removals\n"
           "  --screenshot FILE.png   write a picture after the frames have run\n"
           "  --ads none|demo         advertising: none, or simulated adverts\n"
           "  --export-levels DIR     write every level as a layout file into DIR, then exit\n"
           "  --author                the layout authoring mode (files under mjdef/ in the working folder)\n"
           "  --author-script STEPS   authoring steps run unattended, e.g. \"name lv; load; tap Cell_0003;\n"
           "                          key Right; save\" (keys: Left Right Up Down PageUp PageDown R F)\n"
           "  --verbose               log what the run sets up (ORBIT_LOG=debug: everything)\n"
           "  --help                  show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--via-menu") {
            o.viaMenu = true;
        } else if (a == "--continue") {
            o.continueGame = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.frames) || o.frames < 0) r.error = "--frames wants a count, got '" + v + "'";
        } else if (a == "--dt") {
            if (!value(v)) break;
            if (!ParseFloat(v, o.dt) || !(o.dt > 0.0f && o.dt <= 1.0f))
                r.error = "--dt wants seconds in (0, 1], got '" + v + "'";
        } else if (a == "--seed") {
            if (!value(v)) break;
            std::uint64_t seed = 0;
            if (!ParseNumber(v, seed)) r.error = "--seed wants a number, got '" + v + "'";
            o.seed = seed;
        } else if (a == "--leave-after") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.leaveAfter) || o.leaveAfter < 1)
                r.error = "--leave-after wants a count of removals, got '" + v + "'";
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!ParseSize(v, o.width, o.height)) r.error = "--size wants WxH (64..8192 each), got '" + v + "'";
        } else if (a == "--theme") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.theme) || o.theme < 0 || o.theme > 1)
                r.error = "--theme wants 0 or 1, got '" + v + "'";
            o.levelAsked = true;
        } else if (a == "--level") {
            if (!value(v)) break;
            if (!ParseNumber(v, o.level) || o.level < 0 || o.level >= LevelsInEveryTheme())
                r.error = "--level wants 0.." + std::to_string(LevelsInEveryTheme() - 1) + ", got '" + v + "'";
            o.levelAsked = true;
        } else if (a == "--mode") {
            if (!value(v)) break;
            if (v == "matching" || v == "0")
                o.mode = 0;
            else if (v == "pyramid" || v == "1")
                o.mode = 1;
            else
                r.error = "--mode wants matching or pyramid, got '" + v + "'";
            o.levelAsked = true;
        } else if (a == "--ads" || a.rfind("--ads=", 0) == 0) {
            if (a == "--ads") {
                if (!value(v)) break;
            } else {
                v = a.substr(6);
            }
            if (v != "none" && v != "demo") r.error = "--ads wants none or demo, got '" + v + "'";
            o.ads = v;
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--prefs") {
            if (!value(o.prefsFile)) break;
        } else if (a == "--export-levels") {
            if (!value(o.exportLevels)) break;
        } else if (a == "--author") {
            o.author = true;
        } else if (a == "--author-script") {
            if (!value(o.authorScript)) break;
            o.author = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else {
            r.error = "unknown option '" + a + "'";
        }
        if (!r.error.empty()) break;
    }
    return r;
}
