/*
 * Reads the text of a scripted run into a list of typed steps. ParseInputSteps splits the text at
 * semicolons and each step into words, ReadStep picks the verb, and small readers turn words into
 * numbers, points, keys and sizes. The readers return an empty optional or false for bad input,
 * which ReadStep turns into a message; an empty message means success. One bad step discards the
 * whole list, so a script is never returned in part.
 */
#include "app/input_steps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

using engine::KeyCode;

namespace {

constexpr float kDefaultMoveSeconds = 0.3f;
constexpr int kMinSide = 64;  // as --size
constexpr int kMaxSide = 8192;

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks ends here, so the second search below always finds a character.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::optional<float> Number(const std::string& text) {
    // Without this test an empty word would pass as 0, since strtof stops where the text both
    // starts and ends.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The whole word must be a number, so "3px" fails. The finite test refuses "inf" and "nan",
    // and also "1e99", which overflows a float to infinity.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> WholeNumber(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "2.5" stops at the point and is refused, as is a number too large for an int. A minus sign
    // is accepted but a leading plus is not.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return v;
}

// Zero is allowed, so a step may take no time.
std::optional<float> Seconds(const std::string& text) {
    const auto s = Number(text);
    if (!s || *s < 0.0f) return std::nullopt;
    return s;
}

// "X,Y" in pixels.
std::optional<engine::Vector2> Point(const std::string& text) {
    // Splits at the first comma. "3,4,5" fails because "4,5" is no number, and "3, 4" fails
    // because the space has already made two words of it.
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto x = Number(text.substr(0, comma));
    const auto y = Number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return engine::Vector2(*x, *y);
}

std::optional<KeyCode> KeyNamed(const std::string& name) {
    static constexpr struct {
        std::string_view name;
        KeyCode code;
    } kNames[] = {
        {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},    {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow}, {"pageup", KeyCode::PageUp},       {"pagedown", KeyCode::PageDown},
        {"escape", KeyCode::Escape},  {"esc", KeyCode::Escape},          {"enter", KeyCode::Return},
        {"return", KeyCode::Return},  {"backspace", KeyCode::Backspace}, {"space", KeyCode::Space},
        {"plus", KeyCode::Plus},      {"minus", KeyCode::Minus},
    };
    // Case does not matter for key names, unlike the verbs: "Z" becomes "z" and then
    // LetterKey(25).
    const std::string lower = Lower(name);
    for (const auto& k : kNames)
        if (k.name == lower) return k.code;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return engine::LetterKey(lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return engine::DigitKey(lower[0] - '0');
    return std::nullopt;
}

// "Ctrl+Shift+Z": the modifiers, then the key.
bool ReadKey(const std::string& text, InputStep& step) {
    std::string rest = text;
    // Takes one modifier off the front in each round: "Ctrl+Shift+Z" leaves "Shift+Z", then "Z",
    // which has no plus and ends the loop.
    for (;;) {
        const auto plus = rest.find('+');
        // A plus at the very end is never a separator. "Ctrl++" therefore loses "Ctrl+" and leaves
        // "+", the plus key, while "Ctrl+" stays whole and is refused as an unknown key.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;  // "Plus" or a lone "+"
        const std::string modifier = Lower(rest.substr(0, plus));
        if (modifier == "ctrl" || modifier == "control")
            step.modifiers |= engine::kModifierCtrl;
        else if (modifier == "shift")
            step.modifiers |= engine::kModifierShift;
        else if (modifier == "alt")
            step.modifiers |= engine::kModifierAlt;
        else if (modifier == "super" || modifier == "cmd" || modifier == "meta")
            step.modifiers |= engine::kModifierSuper;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    const auto key = KeyNamed(rest == "+" ? "plus" : rest == "-" ? "minus" : rest);
    if (!key) return false;
    step.key = *key;
    return true;
}

bool ReadSize(const std::string& text, InputStep& step) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = WholeNumber(text.substr(0, x));
    const auto h = WholeNumber(text.substr(x + 1));
    // Both sides are checked before either is stored. "1280x720" passes, "1280x32" is below the
    // minimum and "1280X720" has no lower-case x to split at.
    if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return false;
    step.width = *w;
    step.height = *h;
    return true;
}

// What the words after the verb must be; empty when they are right.
std::string ReadPointerStep(const std::vector<std::string>& args, InputStep& step) {
    // A missing word reads as an empty string, which the number readers refuse, so too few words
    // give the same message as too many.
    const auto at = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    switch (step.verb) {
        case StepVerb::Tap: {
            const auto p = Point(at(0));
            if (!p || args.size() != 1) return "tap wants X,Y (or an authoring cell name)";
            step.from = *p;
            return {};
        }
        case StepVerb::Hold: {
            const auto p = Point(at(0));
            const auto s = Seconds(at(1));
            if (!p || !s || args.size() != 2) return "hold wants X,Y and seconds";
            step.from = *p;
            step.seconds = *s;
            return {};
        }
        case StepVerb::Drag: {
            const auto a = Point(at(0));
            const auto b = Point(at(1));
            // The default applies only when the third word is absent; one that is present but
            // wrong still makes the step fail.
            const auto s = args.size() > 2 ? Seconds(at(2)) : std::optional<float>(kDefaultMoveSeconds);
            if (!a || !b || !s || args.size() > 3) return "drag wants X1,Y1 X2,Y2 and, if you like, seconds";
            step.from = *a;
            step.to = *b;
            step.seconds = *s;
            return {};
        }
        case StepVerb::Pinch: {
            const auto p = Point(at(0));
            const auto f = Number(at(1));
            const auto s = args.size() > 2 ? Seconds(at(2)) : std::optional<float>(kDefaultMoveSeconds);
            // A factor below 1 is valid and brings the touches together: 0.5 ends at half the
            // starting spread.
            if (!p || !f || !(*f > 0.0f) || !s || args.size() > 3)
                return "pinch wants X,Y, a spread factor above 0 and, if you like, seconds";
            step.from = *p;
            step.factor = *f;
            step.seconds = *s;
            return {};
        }
        default:
            return "not a pointer step";
    }
}

// One step's verb and words into `step`; the reason when they are wrong.
std::string ReadStep(const std::string& verb, const std::vector<std::string>& args, const std::string& rest,
                     StepScript script, InputStep& step) {
    // As in ReadPointerStep, missing words read as empty. The verb is set before some of the
    // checks, so `step` is usable only when the returned message is empty.
    const auto at = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    if (verb == "wait") {
        if (script == StepScript::Authoring) {
            const auto n = WholeNumber(at(0));
            if (!n || *n < 0 || args.size() != 1) return "wait wants a count of frames";
            step.verb = StepVerb::WaitFrames;
            step.count = *n;
            return {};
        }
        const auto s = Seconds(at(0));
        if (!s || args.size() != 1) return "wait wants seconds";
        step.verb = StepVerb::Wait;
        step.seconds = *s;
        return {};
    }
    // A word (not a number) after tap names an authoring cell.
    if (verb == "tap" && args.size() == 1 && std::isalpha(static_cast<unsigned char>(at(0)[0]))) {
        // The test looks at the first character only: "tap Cell_0003" comes here, while "tap
        // 30,40" and "tap -3,40" go on to be read as points. Whether the cell exists is not
        // checked at this stage.
        step.verb = StepVerb::TapCell;
        step.argument = at(0);
        return {};
    }
    if (verb == "tap" || verb == "hold" || verb == "drag" || verb == "pinch") {
        step.verb = verb == "tap"    ? StepVerb::Tap
                    : verb == "hold" ? StepVerb::Hold
                    : verb == "drag" ? StepVerb::Drag
                                     : StepVerb::Pinch;
        return ReadPointerStep(args, step);
    }
    if (verb == "wheel") {
        const auto n = WholeNumber(at(0));
        // The sign gives the direction, so "wheel -2" is kept as -2; 0 would do nothing and is
        // refused.
        if (!n || *n == 0 || args.size() != 1) return "wheel wants a count of notches other than 0";
        step.verb = StepVerb::Wheel;
        step.count = *n;
        return {};
    }
    if (verb == "key") {
        step.verb = StepVerb::Key;
        if (args.size() != 1 || !ReadKey(at(0), step))
            return "key wants Left, Right, Up, Down, PageUp, PageDown, Escape, Enter, Backspace, Space, Plus, "
                   "Minus, a letter or a digit, with modifiers as Ctrl+Z";
        return {};
    }
    if (verb == "resize") {
        step.verb = StepVerb::Resize;
        if (args.size() != 1 || !ReadSize(at(0), step)) return "resize wants WxH (64..8192 each)";
        return {};
    }
    if (verb == "shot" || verb == "state") {
        step.verb = verb == "shot" ? StepVerb::Shot : StepVerb::State;
        // Takes the rest of the line and not the first word, so a file name may contain spaces. It
        // cannot contain a semicolon, which has already ended the step.
        step.argument = rest;
        if (rest.empty()) return verb + " wants a file name";
        return {};
    }
    if (verb == "name") {
        step.verb = StepVerb::Name;
        // Nothing after the verb is accepted here and gives an empty name.
        step.argument = rest;
        return {};
    }
    if (verb == "load" || verb == "save") {
        step.verb = verb == "load" ? StepVerb::Load : StepVerb::Save;
        if (!args.empty()) return verb + " takes nothing after it";
        return {};
    }
    return "no such step (wait, tap, hold, drag, pinch, wheel, key, resize, shot, state, name, load, save)";
}

}  // namespace

// Blank parts are skipped, so "wait 1; tap 3,4;" gives two steps, and empty text gives none and no
// error.
ParsedSteps ParseInputSteps(std::string_view text, StepScript script) {
    ParsedSteps out;
    std::stringstream all{std::string(text)};
    std::string part;
    while (std::getline(all, part, ';')) {
        const std::string written = Trim(part);
        if (written.empty()) continue;
        std::stringstream words(written);
        std::string verb;
        words >> verb;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        InputStep step;
        step.text = written;
        // The step was trimmed, so the verb starts at index 0 and cutting off its length leaves
        // just what follows it, with inner spaces kept.
        const std::string rest = Trim(std::string_view(written).substr(verb.size()));
        const std::string why = ReadStep(verb, args, rest, script, step);
        if (!why.empty()) {
            out.error = "step '" + written + "': " + why;
            // Steps already read are dropped too, so a caller that gets an error has nothing to
            // play.
            out.steps.clear();
            return out;
        }
        out.steps.push_back(std::move(step));
    }
    return out;
}

// Only shot steps count; a state report does not. An empty list, as left by a failed parse, gives
// false.
bool StepsTakePictures(const std::vector<InputStep>& steps) {
    return std::any_of(steps.begin(), steps.end(), [](const InputStep& s) { return s.verb == StepVerb::Shot; });
}
