#pragma once
// The records of one run of the game: the player's choices carried from the menus into the
// play scene and back, the level being played, the settings, the orbit camera's inputs and the
// advertising requests. The app owns one for the run; scene builders hand it to
// the behaviours they create.

#include <array>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "game/context/sound_queue.h"

/// The player's choices in the menus and the level grid.
struct Selection {
    int theme = 0;               ///< 0 challenge levels, 1 adventure levels
    int level = 0;               ///< 0-based level of the theme, below its level count
    int mode = 0;                ///< 0 Matching, 1 Pyramid
    int style = 0;               ///< card style 0..2; boards always use style 0
    bool continueSaved = false;  ///< the play scene resumes the saved game
    int page = 0;                ///< page of the level grid
    int pageCount = 0;           ///< pages the level grid has
    /// Again or Restart: the next deal of the chosen level is this one again (the seed the
    /// board kept in LevelPlay::dealSeed); the deal takes it and clears it.
    std::optional<engine::Random::State> replayDeal;
};

/// What the player has reached: the levels of each theme and the longest run of cleared levels.
struct Progress {
    /// Levels of each theme number, from the level data: the run's set-up fills them in
    /// (LevelCatalogue::LevelCountsByTheme).
    std::array<int, 3> levelCounts{};
    int recordRunMax = 0;
};

/// The settings the player keeps between runs, and what the device tells about itself.
struct Settings {
    bool soundOn = true;
    bool vibrationOn = true;  ///< "Vibration": a short buzz on a pair, a longer one on a wrong pair
    bool online = false;
    bool fourColourDeck = false;  ///< "SelDeck4": the four-colour deck instead of the classic two
    bool chinese = false;         ///< the device speaks Chinese
};

/// The level being played, shared by the board and the play scene controller.
struct LevelPlay {
    static constexpr int kHintsPerLevel = 5;
    static constexpr int kShufflesPerLevel = 3;

    bool authoring = false;  ///< the layout authoring mode, a run-time switch
    std::string alertText;   ///< the on-screen error text
    SoundQueue sounds;       ///< asked for by the board and the play scene, played each frame
    int hintsLeft = 0;
    int shufflesLeft = 0;
    int pendingPoints = 0;         ///< points scored but not yet moved into the shown score
    float resumedTime = 0.0f;      ///< play time of the saved game being resumed
    bool overlapCheckOn = false;   ///< the probes may report overlaps
    bool overlapCheckOff = false;  ///< the probes' window has closed
    /// Groups of the board built last; a continued game reads this many saved groups, so it
    /// outlasts the board's scene.
    int groupCount = 6;
    /// The generator's state the board was dealt from: the same deal again from it. None for a
    /// game continued from a save that did not keep it.
    std::optional<engine::Random::State> dealSeed;
    /// A buzz the board asks for, taken by the play scene each frame (0 none).
    int vibrationMilliseconds = 0;

    /// Sound and buzz requests, pending points, resumed time and the overlap-check window of a
    /// level about to start.
    void ResetLevel();
};

/// The orbit camera's inputs, left by the play scene's input checks.
struct OrbitCameraInputs {
    float turnInput = 0.0f;  ///< horizontal turn: degrees per update are this × turn speed
    float tiltInput = 0.0f;  ///< vertical tilt, same scale
    /// Magnification asked for over the view of the whole current group: 1 shows all of it;
    /// the camera keeps it between 1 and its nearest (a card about a third of the screen wide).
    float zoom = 1.0f;
};

/// The advertising requests scenes raise and the scheduler takes, the last rewarded-advert
/// event, and the identifiers (configuration, set by the front end; empty means none).
struct Adverts {
    bool showInterstitial = false;
    bool reloadInterstitial = false;
    bool closeInterstitial = false;
    bool reloadBanner = false;
    bool closeBanner = false;
    bool showRewarded = false;
    bool reloadRewarded = false;
    bool closeRewarded = false;

    int rewardStatus = 0;
    std::string rewardType;
    double rewardAmount = 0.0;
    bool rewardGranted = false;

    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string testDeviceId;
};

struct GameContext {
    Selection selection;
    Progress progress;
    Settings settings;
    LevelPlay play;
    OrbitCameraInputs orbitCamera;
    Adverts ads;

    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    /// Puts back the records of one level: pending points, the sound requests, the resumed time
    /// and the overlap-check window and the rig's turn inputs. The selection, the
    /// settings, the authoring switch, the group count, the zoom and the alert text are
    /// kept. The play scene's start calls it before the board receives its construction message.
    void ResetLevel();
};
