#pragma once
// The frame loop. One Tick(dt):
//   input snapshot → queued main-thread callbacks (ads) → fixed steps of 0.02 s (physics, trigger and
//   contact reports, FixedStep) → OnStart for new behaviours → OnUpdate → AfterUpdate → render →
//   one OnDrawGui pass → timed destroys → end-of-frame destroys → a requested scene load → prefs save.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/redraw.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_stats.h"
#include "engine/scene/world.h"

namespace engine {

class Behaviour;
class Renderer;

/// Whether a frame is drawn and why (Redraw's reasons), and when an idle loop should look again.
struct DrawDecision {
    std::uint32_t reasons = Redraw::kNone;
    float wakeIn = Redraw::kNoWake;  ///< seconds until a timed change asked for
    bool Draw() const { return reasons != Redraw::kNone; }
    /// More frames follow at once: something moves, or the picture just changed unannounced
    /// (it may go on changing).
    bool KeepGoing() const { return (reasons & (Redraw::kAnimation | Redraw::kChanged)) != 0; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; there is exactly one while the game (or a test) runs.
    static Engine& Current();
    static bool Exists();

    World& GetWorld() { return world_; }
    PhysicsWorld& GetPhysics() { return physics_; }
    Input& GetInput() { return input_; }

    /// Runs one frame of `dt` seconds (scaled by Time::speed for the game's clock);
    /// Time::realTime advances by `dt` too (simulated time).
    void Tick(float dt);
    /// Runs one frame of `dt` seconds with Time::realTime read from a real clock:
    /// a backend clamps the frame time after a stall, but real time keeps what really passed.
    void Tick(float dt, double realTime);
    /// Runs `frames` frames of `dt` each.
    void Run(int frames, float dt);

    /// Asks for a scene load at the end of this frame. An unknown name logs an error and
    /// keeps the current scene.
    void LoadScene(std::string_view name);
    /// Loads a scene at once (start-up and tests). False when the name is not registered.
    bool LoadSceneNow(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }

    /// Drawing of the frame, called between AfterUpdate and OnDrawGui (nothing when headless).
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    /// Called right after the input snapshot (queued main-thread callbacks).
    void AddStartOfFrameHook(std::function<void()> hook) { startOfFrameHooks_.push_back(std::move(hook)); }
    /// Called at the end of each frame (prefs save, backends).
    void AddEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

    /// The one place that says whether the frame just ticked is drawn: a reason gathered this
    /// frame (input, something animating, the window, a caller, a new scene), or else the
    /// renderer finds the picture changed. `renderer` may be null (nothing draws). While
    /// nothing was asked for, the renderer looks at most every `lookEvery` seconds of real
    /// time (a loop that ticks faster than it needs to). Starts gathering the next frame.
    DrawDecision DecideDraw(Renderer* renderer, float lookEvery = 0.0f);
    /// The backend's counts of drawn and skipped frames and the drawn frames' times.
    FrameStats& Stats() { return stats_; }
    const FrameStats& Stats() const { return stats_; }

    /// Tells every behaviour that the application is paused or resumed.
    void SetPaused(bool paused);

    /// True while a scene builder runs: OnCreate waits until the whole scene exists.
    bool Building() const { return building_; }
    int BehaviourCount() const { return static_cast<int>(behaviours_.size()); }

private:
    friend class Behaviour;
    void Register(Behaviour& behaviour);
    void RunFixedStep();
    void RunStarts();
    void Compact();
    /// Runs `call` on each started, active behaviour of one phase's list, in the order they
    /// were added; behaviours that turn out not to override the phase leave the list.
    void RunPhase(int phase, void (Behaviour::*call)());

    World world_;
    PhysicsWorld physics_;
    Input input_;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> unstarted_;  // not yet started, in the order they were added
    std::vector<Ref<Behaviour>> phases_[4];  // FixedStep, OnUpdate, AfterUpdate, OnDrawGui
    std::uint64_t compactedAt_ = 0;          // Object::DestroyedCount() at the last compaction
    std::vector<Ref<Behaviour>> pendingCreate_;
    std::function<void()> renderHook_;
    std::vector<std::function<void()>> startOfFrameHooks_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    std::string sceneName_;
    std::string requestedScene_;
    float fixedAccumulator_ = 0.0f;
    bool building_ = false;
    FrameStats stats_;
    float lastLook_ = -1.0e9f;  // real time the renderer last looked for an unannounced change
};

/// Facade: asks the running engine to load a scene at the end of the frame.
void LoadScene(std::string_view name);

}  // namespace engine
