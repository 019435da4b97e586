/*
 * Turns the argument list into a CommandLine, or into one error text that tells the user what is
 * wrong. ParseCommandLine walks the arguments once, trying the switches first and then the options
 * that take a value, which go through ApplyValue to a group of Apply functions. These write
 * straight into the options and signal a bad value by filling the shared error string, which ends
 * the walk. Checks that concern several options together wait until the walk is over, so the order
 * of the arguments does not matter to them.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/input_steps.h"
#include "engine/files/files.h"
#include "game/levels/level_catalogue.h"

namespace {

// Succeeds only when the whole text is a number: from_chars stops at the first character it cannot
// use, so "12a" leaves ptr short of end and is refused. Empty text, a leading space or "+", and a
// value too large for T fail as well, and in those cases out keeps its old value.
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
    // For "540x960" x is 3, giving "540" and "960". A second x, as in "540x960x2", leaves "960x2"
    // for the height, which ParseNumber refuses. Both sides go into locals first, so a refused
    // size leaves the caller's width and height untouched.
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

// strtof skips leading spaces and also reads words such as "nan" and "inf", so a true result does
// not mean a usable number. The caller has to check the range, and --dt does it as a negated
// "inside the range" test because a NaN fails every comparison and is refused that way.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// The levels a theme has, whichever theme the rest of the command line names.
int LevelsInEveryTheme() {
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    // --level may come before --theme, so when the level is checked the theme may not be known
    // yet. The smaller count is valid in both: with 40 and 60 levels, 39 would be the highest
    // accepted.
    return std::min(levels.ChallengeLevelCount(), levels.AdventureLevelCount());
}

// Options that take no value; false when `arg` is none of them.
bool ApplySwitch(const std::string& arg, CommandLine& o) {
    if (arg == "--help" || arg == "-h") {
        o.help = true;
    } else if (arg == "--verbose") {
        o.verbose = true;
    } else if (arg == "--headless") {
        o.headless = true;
    } else if (arg == "--autoplay") {
        o.autoplay = true;
    } else if (arg == "--via-menu") {
        o.viaMenu = true;
    } else if (arg == "--continue") {
        o.continueGame = true;
    } else if (arg == "--author") {
        o.author = true;
    } else {
        return false;
    }
    return true;
}

// Decides whether the parser takes the next argument as a value. A name listed here must also be
// handled by one of the three Apply functions, or the assert in ApplyValue fires; a name handled
// there but missing here is reported as an unknown option.
constexpr std::string_view kValueOptions[] = {
    "--frames",        "--dt",         "--seed",  "--leave-after", "--size",  "--theme",
    "--level",         "--mode",       "--ads",   "--scene",       "--prefs", "--export-levels",
    "--author-script", "--screenshot", "--input", "--input-file",  "--stats"};

bool TakesValue(const std::string& arg) {
    return std::find(std::begin(kValueOptions), std::end(kValueOptions), arg) != std::end(kValueOptions);
}

constexpr float kMinFrameTime = 0.0001f;  // seconds

// The options of the run: frame count and time, seed, size; false when `arg` is none of them.
// A wrong value sets `error`, as in the other Apply functions.
bool ApplyRunOption(const std::string& arg, const std::string& v, CommandLine& o, std::string& error) {
    if (arg == "--frames") {
        // Zero frames is accepted. A negative count is refused, since -1 is the default that
        // stands for no count given.
        if (!ParseNumber(v, o.frames) || o.frames < 0) error = "--frames wants a count, got '" + v + "'";
    } else if (arg == "--dt") {
        // Below a tenth of a millisecond a frame barely moves the game clock: a run would not end.
        if (!ParseFloat(v, o.dt) || !(o.dt >= kMinFrameTime && o.dt <= 1.0f))
            error = "--dt wants seconds in [0.0001, 1], got '" + v + "'";
    } else if (arg == "--seed") {
        std::uint64_t seed = 0;
        if (!ParseNumber(v, seed)) error = "--seed wants a number, got '" + v + "'";
        o.seed = seed;
    } else if (arg == "--size") {
        if (!ParseSize(v, o.width, o.height)) error = "--size wants WxH (64..8192 each), got '" + v + "'";
        o.sizeGiven = true;
    } else {
        return false;
    }
    return true;
}

// The level to start and how to play it.
bool ApplyLevelOption(const std::string& arg, const std::string& v, CommandLine& o, std::string& error) {
    if (arg == "--theme") {
        if (!ParseNumber(v, o.theme) || o.theme < 0 || o.theme > 1) error = "--theme wants 0 or 1, got '" + v + "'";
        o.levelAsked = true;
    } else if (arg == "--level") {
        if (!ParseNumber(v, o.level) || o.level < 0 || o.level >= LevelsInEveryTheme())
            error = "--level wants 0.." + std::to_string(LevelsInEveryTheme() - 1) + ", got '" + v + "'";
        o.levelAsked = true;
    } else if (arg == "--mode") {
        if (v == "matching" || v == "0")
            o.mode = 0;
        else if (v == "pyramid" || v == "1")
            o.mode = 1;
        else
            error = "--mode wants matching or pyramid, got '" + v + "'";
        o.levelAsked = true;
    } else if (arg == "--leave-after") {
        if (!ParseNumber(v, o.leaveAfter) || o.leaveAfter < 1)
            error = "--leave-after wants a count of removals, got '" + v + "'";
    } else {
        return false;
    }
    return true;
}

// A file of steps: ";" or a line break between steps; lines starting with "#" are notes.
bool ReadStepFile(const std::string& path, std::string& steps) {
    if (!engine::Files::Exists(path)) return false;
    steps.clear();
    for (const std::string& line : engine::Files::ReadLines(path)) {
        // Only a "#" that is the first character after spaces or tabs makes a note; later in a
        // line it stays part of the step. The lines "wait 1", "# pause" and "tap 10,20" become
        // "wait 1;tap 10,20;".
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '#') continue;
        steps += line + ";";
    }
    return true;
}

// Names of files, folders and scenes, the steps of the authoring mode and the advertising.
bool ApplyTextOption(const std::string& arg, const std::string& v, CommandLine& o, std::string& error) {
    const bool isPath = arg == "--prefs" || arg == "--export-levels" || arg == "--screenshot" || arg == "--scene" ||
                        arg == "--input-file" || arg == "--stats";
    // An empty string in these fields means the option was not given, so an empty name would
    // silently be ignored. Returning true here says the option was recognised; the filled error is
    // what stops the parse.
    if (isPath && v.empty()) {
        error = arg + " wants a name, got an empty one";
        return true;
    }
    if (arg == "--ads") {
        if (v != "none" && v != "demo") error = "--ads wants none or demo, got '" + v + "'";
        o.ads = v;
    } else if (arg == "--scene") {
        o.scene = v;
    } else if (arg == "--prefs") {
        o.prefsFile = v;
    } else if (arg == "--export-levels") {
        o.exportLevels = v;
    } else if (arg == "--author-script") {
        o.authoringSteps = v;
        o.author = true;
    } else if (arg == "--screenshot") {
        o.screenshot = v;
    } else if (arg == "--input" || arg == "--input-file") {
        // inputGiven, not the text, records that steps were supplied, because --input accepts an
        // empty string. It also catches the option given twice, in either form.
        if (o.inputGiven) error = "--input and --input-file: give the steps once";
        o.inputGiven = true;
        if (arg == "--input")
            o.input = v;
        else if (!ReadStepFile(v, o.input))
            error = "--input-file: cannot read '" + v + "'";
    } else if (arg == "--stats") {
        o.statsFile = v;
    } else {
        return false;
    }
    return true;
}

void ApplyValue(const std::string& arg, const std::string& v, CommandLine& o, std::string& error) {
    // The chain stops at the first function that knows the option, and they return true for a bad
    // value too, so an error never falls through to the next group. known is read only by the
    // assert, which vanishes in builds with NDEBUG, hence maybe_unused.
    [[maybe_unused]] const bool known =
        ApplyRunOption(arg, v, o, error) || ApplyLevelOption(arg, v, o, error) || ApplyTextOption(arg, v, o, error);
    assert(known && "an option in kValueOptions that nothing applies");
}

}  // namespace

std::string Usage() {
    // Computed from the same count that ApplyLevelOption checks against, so the help text and the
    // error message name the same range.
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
           "  --stats FILE.json       write the frames drawn and skipped and the drawn frames' times at exit\n"
           "  --ads none|demo         advertising: none, or simulated adverts\n"
           "  --export-levels DIR     write every level as a layout file into DIR, then exit\n"
           "  --author                the layout authoring mode (files under mjdef/ in the working folder)\n"
           "  --author-script STEPS   authoring steps run unattended, e.g. \"name lv; load; tap Cell_0003;\n"
           "                          key Right; save\" (keys: Left Right Up Down PageUp PageDown R F;\n"
           "                          wait N counts frames)\n"
           "  --input STEPS           play steps separated by \";\", in game time; points are window pixels\n"
           "                          from the top left: wait S; tap X,Y; hold X,Y S; drag X1,Y1 X2,Y2 [S];\n"
           "                          pinch X,Y F [S]; wheel N (N > 0 zooms in); key NAME (Left, PageUp,\n"
           "                          Escape, Enter, Plus, a letter or digit, Ctrl+Z); resize WxH;\n"
           "                          shot FILE.png; state FILE.json. Headless, the run ends a second\n"
           "                          after the last step unless --frames is given\n"
           "  --input-file FILE       the same steps, read from FILE\n"
           "  --verbose               log what the run sets up (ORBIT_LOG=debug: everything)\n"
           "  --help                  show this text\n";
}

namespace {
// Steps are read at once, so that a bad one stops the run before it starts.
void CheckSteps(CommandLine& o, std::string& error) {
    // A later finding replaces an earlier one, so a clash between options is reported in
    // preference to a bad step in --input. The parsed steps are dropped here; only their error
    // text matters, and the options keep the raw text.
    if (o.inputGiven) {
        const ParsedSteps steps = ParseInputSteps(o.input, StepScript::Input);
        if (!steps.error.empty()) error = "--input: " + steps.error;
        if (o.autoplay) error = "--input and --autoplay: the steps or the autoplay, not both";
        if (!o.authoringSteps.empty()) error = "--input and --author-script: put the authoring steps in --input";
    }
    if (!o.authoringSteps.empty()) {
        const ParsedSteps steps = ParseInputSteps(o.authoringSteps, StepScript::Authoring);
        if (!steps.error.empty()) error = "--author-script: " + steps.error;
    }
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    // Stops at the first error, so the message concerns the leftmost bad argument. An option
    // repeated with another value overwrites the first: "--level 2 --level 5" leaves 5.
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (ApplySwitch(a, r.options)) continue;
        // The only option with an "=" form; the six characters of "--ads=" are cut off, so
        // "--ads=demo" passes "demo". Something like "--seed=5" is not in kValueOptions and ends
        // as an unknown option.
        if (a.rfind("--ads=", 0) == 0) {
            ApplyValue("--ads", a.substr(6), r.options, r.error);
        } else if (!TakesValue(a)) {
            r.error = "unknown option '" + a + "'";
        } else if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
        } else {
            // The increment consumes the value so the loop does not read it as an option. The
            // value is taken as it stands, even with leading dashes: "--frames --headless" fails
            // because "--headless" is not a count.
            ApplyValue(a, args[++i], r.options, r.error);
        }
    }
    if (r.error.empty()) CheckSteps(r.options, r.error);
    return r;
}
