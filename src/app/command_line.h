#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool verbose = false;  ///< log info lines too (ORBIT_LOG=debug logs everything)
    bool headless = false;
    int frames = -1;          ///< -1: run until the window closes (headless: a default count)
    float dt = 1.0f / 60.0f;  ///< headless frame time, seconds
    std::string scene;        ///< empty: the start scene
    std::optional<std::uint64_t> seed;
    std::string prefsFile;     ///< empty: the user's data folder
    std::string exportLevels;  ///< write every level as a layout file into this folder, then exit
    std::string screenshot;
    std::string statsFile;      ///< frames drawn and skipped and their times, written at exit
    bool demoPictures = false;  ///< not an option: set when there is no display (three pictures under build/)
    bool autoplay = false;
    bool continueGame = false;
    int theme = 0;
    int level = 0;
    int mode = 0;                ///< 0 matching, 1 pyramid
    bool levelAsked = false;     ///< --theme, --level or --mode given: start that level
    int leaveAfter = -1;         ///< autoplay: removals before pressing exit; -1 plays the level out
    bool viaMenu = false;        ///< autoplay: reach the level from the start scene through the menus
    bool author = false;         ///< the layout-authoring mode, a run-time switch of this program
    std::string authoringSteps;  ///< authoring steps to run unattended ("name N; load; tap C; key Right; save")
    std::string input;           ///< steps of a scripted run (--input, or read from --input-file)
    bool inputGiven = false;     ///< --input or --input-file: the run plays the steps
    std::string ads = "none";
    int width = 540;  ///< window size in screen coordinates (--size WxH)
    int height = 960;
    bool sizeGiven = false;  ///< --size given: headless runs take it too (else they keep the backend's default)
};

struct ParseResult {
    CommandLine options;
    std::string error;  ///< non-empty when the command line is wrong
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
