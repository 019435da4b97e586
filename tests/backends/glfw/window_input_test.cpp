// The desktop window's event translation, driven through the same functions GLFW's callbacks
// call, so no display is needed: pointer, wheel, keys and text into the input snapshot, a click
// that selects a cube of a real play scene, and the pauses that save a game in progress.

#include "backends/glfw/window_input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"
#include "game/play/tap_reach.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// ---- translation

class WindowInputTest : public ::testing::Test {
protected:
    GameContext context;                                              // first: outlives the engine and its behaviours
    void SetUp() override { window.SetSizes(540, 960, 1080, 1920); }  // a 2x high-density screen

    // What the game sees in the next frame.
    const InputState& NextFrame() {
        eng.Tick(0.016f);
        window.BeginPump();
        return eng.GetInput().State();
    }

    Engine eng;
    WindowInput window{eng.GetInput()};
};

TEST_F(WindowInputTest, PointerWheelKeysAndTextReachTheSnapshotInEnginePixels) {
    window.PlacePointer(90.0, 210.0);  // where the pointer was when the window opened
    EXPECT_EQ(NextFrame().pointerDelta, Vector2(0.0f)) << "no movement for the opening position";
    window.OnCursorPos(100.0, 200.0);
    EXPECT_EQ(eng.GetInput().Next().pointerDelta, Vector2(20.0f, 20.0f));
    EXPECT_EQ(window.ToPixels(100.0, 200.0), Vector2(200.0f, 1920.0f - 400.0f)) << "origin bottom left, in pixels";
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    window.OnScroll(-2.0);
    window.OnKey(GLFW_KEY_PAGE_UP, GLFW_PRESS);
    window.OnKey(GLFW_KEY_F7, GLFW_PRESS);  // not a key of the game
    window.OnChar(0x41);
    window.OnChar(0xE9);  // é
    InputState s = NextFrame();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, Vector2(200.0f, 1520.0f));
    EXPECT_FLOAT_EQ(Input::Axis("Mouse ScrollWheel"), -0.2f);
    EXPECT_EQ(s.keysDown, std::vector<KeyCode>{KeyCode::PageUp});
    EXPECT_EQ(s.keysHeld, std::vector<KeyCode>{KeyCode::PageUp});
    EXPECT_EQ(s.typed, "A\xC3\xA9");

    // A drag moves the axes by what the pointer moved in pixels; a release lets keys go.
    window.OnCursorPos(110.0, 190.0);
    window.OnKey(GLFW_KEY_PAGE_UP, GLFW_RELEASE);
    s = NextFrame();
    EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 20.0f * Input::kAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::Axis("Mouse Y"), 20.0f * Input::kAxisPerPixel);
    EXPECT_TRUE(s.keysDown.empty());
    EXPECT_TRUE(s.keysHeld.empty());
    EXPECT_TRUE(s.pointerHeld);

    window.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);  // only the left button points
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    s = NextFrame();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_FALSE(s.pointerDown);
}

TEST_F(WindowInputTest, LettersDigitsAndSignsArriveWithTheModifiersHeld) {
    window.OnKey(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, 0);  // its own press comes before its bit
    window.OnKey(GLFW_KEY_Z, GLFW_PRESS, GLFW_MOD_CONTROL);
    InputState s = NextFrame();
    EXPECT_EQ(s.keysDown, std::vector<KeyCode>{KeyCode::Z});
    EXPECT_EQ(s.modifiers, kModifierCtrl);
    EXPECT_TRUE(Input::ModifiersHeld(kModifierCtrl));
    window.OnKey(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE, GLFW_MOD_CONTROL);
    window.OnKey(GLFW_KEY_7, GLFW_PRESS, 0);
    window.OnKey(GLFW_KEY_EQUAL, GLFW_PRESS, GLFW_MOD_SHIFT);
    window.OnKey(GLFW_KEY_KP_SUBTRACT, GLFW_PRESS, GLFW_MOD_SHIFT);
    s = NextFrame();
    EXPECT_EQ(s.keysDown, (std::vector<KeyCode>{KeyCode::Digit7, KeyCode::Plus, KeyCode::Minus}));
    EXPECT_EQ(s.modifiers, kModifierShift);
    EXPECT_FALSE(Input::ModifiersHeld(kModifierCtrl));
}

TEST_F(WindowInputTest, AClickWithinOneFrameIsAPressThenAReleaseNextFrame) {
    window.OnCursorPos(10.0, 10.0);
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    const std::uint64_t events = window.EventCount();
    InputState s = NextFrame();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_FALSE(s.pointerUp);
    EXPECT_GT(window.EventCount(), events) << "the held release counts as input of its frame";
    s = NextFrame();
    EXPECT_FALSE(s.pointerDown);
    EXPECT_TRUE(s.pointerUp);
    EXPECT_EQ(s.pointerPosition, Vector2(20.0f, 1900.0f));
    s = NextFrame();
    EXPECT_FALSE(s.pointerUp);
}

// ---- a real play scene

// Counts the application pauses the engine passes on.
class PauseProbe : public Behaviour {
public:
    void OnPause(bool paused) override { (paused ? pauses : resumes) += 1; }
    int pauses = 0;
    int resumes = 0;
};

class WindowPlayTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        Random::Seed(11);
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        AudioBackend::SetCurrent(&audio);
        RegisterScenes(context);
        Screen::width = 1080;
        Screen::height = 1920;
        window.SetSizes(540, 960, 1080, 1920);
    }
    void TearDown() override {
        AudioBackend::SetCurrent(nullptr);
        PrefsStore::UseBackend(nullptr);
    }

    void StartPlaying(int level) {
        context.selection.level = level;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        eng.Tick(kFrame);
        play = Find("PlayControl")->GetPart<PlayScreen>();
        board = Find("Scripts")->GetPart<Board>();
        for (int i = 0; i < 900 && !(play->playStarted && play->inputLockTime <= 0.0f); ++i) Frame();
        ASSERT_TRUE(play->playStarted);
        for (int i = 0; i < 60; ++i) Frame();  // the first group is current
    }
    void Frame() {
        window.BeginPump();
        eng.Tick(kFrame);
    }
    // A cube of the current group that a tap at its centre reaches, and that centre in window
    // coordinates (origin top left, half the pixels).
    int TappableCube(double& x, double& y) const {
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            const Node* cube = board->Cubes().objects.at(static_cast<size_t>(i)).Get();
            if (cube == nullptr || !TapAtCentreReaches(*cube)) continue;
            const Vector2 s = CentrePixel(*cube);
            x = s.x / 2.0;
            y = (1920.0 - s.y) / 2.0;
            return i;
        }
        return -1;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    NullAudio audio;
    Engine eng;
    WindowInput window{eng.GetInput()};
    PlayScreen* play = nullptr;
    Board* board = nullptr;
};

TEST_F(WindowPlayTest, AClickThroughTheWindowSelectsTheCubeUnderIt) {
    StartPlaying(0);
    double x = 0.0;
    double y = 0.0;
    const int index = TappableCube(x, y);
    ASSERT_GE(index, 0);
    const std::string name = board->Cubes().objects.at(static_cast<size_t>(index)).Get()->Name();

    // As a fast mouse delivers it: motion, press and release between two frames.
    window.OnCursorPos(x, y);
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    window.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    Frame();
    Frame();
    EXPECT_EQ(board->Select().Count(), 1);
    EXPECT_EQ(board->Select().SelectedName(), name);
}

TEST_F(WindowPlayTest, FocusLossAndIconifyPauseOnceAndClosingSavesTheGameToTheFile) {
    const auto file = std::filesystem::temp_directory_path() / ("orbitpairs_window_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    PrefsStore::UseBackend(std::make_unique<JsonFilePrefs>(file));
    StartPlaying(3);
    auto* probe = eng.GetWorld().Create("Probe")->AddPart<PauseProbe>();
    WindowLifecycle lifecycle(eng);

    lifecycle.OnFocus(false);
    lifecycle.OnIconify(true);
    EXPECT_EQ(probe->pauses, 1) << "one pause for losing focus and being iconified";
    lifecycle.OnIconify(false);
    EXPECT_EQ(probe->resumes, 0) << "still without focus";
    lifecycle.OnFocus(true);
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_FALSE(lifecycle.Paused());

    lifecycle.OnClose();
    EXPECT_EQ(probe->pauses, 2);
    std::ifstream in(file);
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_GT(saved.value("RPCount", 0), 0) << "the game in progress is in the file";
    EXPECT_EQ(saved.value("RPLevel", -1), 3);
    std::filesystem::remove(file);
}

}  // namespace
