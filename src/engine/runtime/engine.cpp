/*
 * Runs the game frame by frame. Tick advances the clocks, takes the input, runs posted work and
 * fixed steps, then starts, updates and GUI drawing, and leaves destruction and scene changes to
 * the end. Behaviours are held as handles that read as null once their object is gone, so the
 * lists can be walked by index and cleaned later. The constructor publishes the engine and its
 * world, physics and input through static pointers, so only one engine may exist at a time.
 */
#include "engine/runtime/engine.h"

#include <cassert>
#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // a long frame must not snowball

// Anything the player did this frame: a press, release, move, wheel, key, typed text or touch.
bool InputArrived(const InputState& s) {
    // A held button or key does not count, nor does a touch resting in place: only changes do.
    if (s.pointerDown || s.pointerUp || s.pointerDelta != Vector2(0.0f) || s.scroll != 0.0f) return true;
    if (!s.keysDown.empty() || !s.typed.empty()) return true;
    for (const Touch& t : s.touches)
        if (t.phase != TouchPhase::Stationary) return true;
    return false;
}
}  // namespace

Engine::Engine() {
    assert(g_current == nullptr && "one engine at a time");
    g_current = this;
    World::current_ = &world_;
    PhysicsWorld::current_ = &physics_;
    Input::running_ = &input_;
    Behaviour::registrar_ = [](Behaviour& behaviour) { Engine::Current().Register(behaviour); };
    // The clock is static and outlives an engine, so each new one starts it from zero.
    FrameClock::frameTime = 0.0f;
    FrameClock::realFrameTime = 0.0f;
    FrameClock::gameTime = 0.0f;
    FrameClock::realTime = 0.0f;
    FrameClock::speed = 1.0f;
    FrameClock::frameIndex = 0;
    Redraw::Clear();
}

Engine::~Engine() {
    // Comes first, while the static pointers are still set, so objects being torn down can still
    // reach the engine.
    world_.Clear();
    Behaviour::registrar_ = nullptr;
    Input::running_ = nullptr;
    PhysicsWorld::current_ = nullptr;
    World::current_ = nullptr;
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current != nullptr && "no engine running");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

// Adds the behaviour to every list and creates it at once, except while a scene is being built:
// then it waits in pendingCreate_ for LoadSceneNow.
void Engine::Register(Behaviour& behaviour) {
    behaviours_.emplace_back(&behaviour);
    unstarted_.emplace_back(&behaviour);
    for (auto& phase : phases_) phase.emplace_back(&behaviour);
    if (building_) {
        pendingCreate_.emplace_back(&behaviour);
        return;
    }
    behaviour.created_ = true;
    behaviour.OnCreate();
}

void Engine::RunPhase(int phase, void (Behaviour::*call)()) {
    // Behaviours added during the walk wait for the next phase.
    auto& list = phases_[phase];
    const unsigned bit = 1u << static_cast<unsigned>(phase);
    // Fixed before the walk; indexing is needed because a call may add behaviours and make the
    // list reallocate.
    const size_t count = list.size();
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i].Get();
        if (b == nullptr || !b->started_ || !b->IsActiveAndEnabled()) continue;
        (b->*call)();
        // A behaviour with this phase's bit in skipped_ is taken off this phase's list and not
        // called for it again. It is read after the call, so the call must not free the behaviour.
        dropped = dropped || (b->skipped_ & bit) != 0;
    }
    if (dropped)
        std::erase_if(list, [bit](const Ref<Behaviour>& r) {
            const Behaviour* b = r.Get();
            return b == nullptr || (b->skipped_ & bit) != 0;
        });
}

void Engine::RunFixedStep() {
    // Physics moves first, so FixedStep sees the results of this step.
    physics_.Step();
    RunPhase(Behaviour::kPhaseFixedStep, &Behaviour::FixedStep);
}

void Engine::RunStarts() {
    // Behaviours added by an OnStart wait for the next frame, as they did when this walked all.
    const size_t count = unstarted_.size();
    bool anyStarted = false;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = unstarted_[i].Get();
        // An inactive behaviour stays in the list and starts in the first frame that finds it
        // active.
        if (b == nullptr || b->started_ || !b->created_ || !b->IsActiveAndEnabled()) continue;
        b->started_ = true;
        anyStarted = true;
        b->OnStart();
    }
    if (anyStarted)
        std::erase_if(unstarted_, [](const Ref<Behaviour>& r) {
            const Behaviour* b = r.Get();
            return b == nullptr || b->started_;
        });
}

void Engine::Compact() {
    // Dead handles are only dropped from the lists; nothing to do while nothing died.
    if (Object::DestroyedCount() == compactedAt_) return;
    compactedAt_ = Object::DestroyedCount();
    const auto dead = [](const Ref<Behaviour>& r) { return !r; };
    std::erase_if(behaviours_, dead);
    std::erase_if(unstarted_, dead);
    for (auto& phase : phases_) std::erase_if(phase, dead);
    physics_.Compact();
}

// For callers without a clock of their own: real time advances by dt, and not at all for a
// negative or NaN dt.
void Engine::Tick(float dt) {
    Tick(dt, static_cast<double>(FrameClock::realTime) + static_cast<double>(dt > 0.0f ? dt : 0.0f));
}

void Engine::Tick(float dt, double realTime) {
    // A clock that stood still, went backwards or read garbage gives a frame of no time.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    FrameClock::realFrameTime = dt;
    // Speed scales game time only: at 0.5, a 0.016 s frame adds 0.008 s to gameTime.
    FrameClock::frameTime = dt * FrameClock::speed;
    FrameClock::gameTime += FrameClock::frameTime;
    FrameClock::realTime = static_cast<float>(realTime);

    input_.BeginFrame();
    if (InputArrived(input_.State())) Redraw::Request(Redraw::kInput);
    // Posted work is an advert's news (opened, closed, rewarded): what it changes is drawn.
    if (MainThreadExecutor::Instance().RunPending() > 0) Redraw::Animate();
    for (auto& hook : startOfFrameHooks_) hook();

    // Carries unused time over: with a step of 0.02, a 0.05 s frame runs two steps and leaves 0.01
    // for the next.
    fixedAccumulator_ += FrameClock::frameTime;
    int steps = 0;
    while (fixedAccumulator_ >= FrameClock::fixedStepTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= FrameClock::fixedStepTime;
        RunFixedStep();
        ++steps;
    }
    // Drops the backlog at the cap: with a step of 0.02, a 1 s frame simulates 0.16 s and forgets
    // the rest.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;

    // Before the updates, so OnStart precedes a behaviour's first OnUpdate; after the fixed steps,
    // which a new behaviour therefore joins next frame.
    RunStarts();
    // A release clicks the UI widget under it before the behaviours see the frame.
    if (input_.State().pointerUp) UiEvents::Click(world_, input_.State().pointerPosition);
    RunPhase(Behaviour::kPhaseUpdate, &Behaviour::OnUpdate);
    RunPhase(Behaviour::kPhaseAfterUpdate, &Behaviour::AfterUpdate);
    if (renderHook_) renderHook_();
    Gui::BeginFrame();
    RunPhase(Behaviour::kPhaseDrawGui, &Behaviour::OnDrawGui);

    world_.RunTimedDestroys(FrameClock::frameTime);
    // Waits until the phases are over, so that none of them walks over objects being freed;
    // Compact then drops their handles.
    world_.RunDestroys();
    Compact();

    if (!requestedScene_.empty()) {
        const std::string name = std::move(requestedScene_);
        // Cleared before loading, so a scene requested while this one is built is kept for the
        // next frame.
        requestedScene_.clear();
        LoadSceneNow(name);
    }
    for (auto& hook : endOfFrameHooks_) hook();
    ++FrameClock::frameIndex;
}

// Takes the pending redraw requests and clears them, so a second call in the same frame would miss
// them. The renderer is asked to look for changes only when nothing was requested and lookEvery
// seconds have passed since the last look.
DrawDecision Engine::DecideDraw(Renderer* renderer, float lookEvery) {
    DrawDecision decision;
    decision.reasons = Redraw::Pending();
    decision.wakeIn = Redraw::NextWake();
    Redraw::Clear();
    if (renderer == nullptr) {
        decision.reasons = Redraw::kNone;
        return decision;
    }
    if (decision.reasons == Redraw::kNone && FrameClock::realTime - lastLook_ >= lookEvery) {
        lastLook_ = FrameClock::realTime;
        if (renderer->Changed(*this)) decision.reasons = Redraw::kChanged;
    }
    return decision;
}

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void Engine::LoadScene(std::string_view name) {
    if (SceneRegistry::Get(name) == nullptr) {
        Log::Error("scene", "scene not registered: " + std::string(name));
        return;
    }
    // Only noted here and loaded at the end of Tick, so the running phases keep their world; the
    // last request in a frame wins.
    requestedScene_ = std::string(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Get(name);
    if (builder == nullptr) {
        Log::Error("scene", "scene not registered: " + std::string(name));
        return false;
    }
    world_.DestroyNonPersistent();
    Compact();
    // Time left over from the old scene must not run fixed steps in the new one.
    fixedAccumulator_ = 0.0f;
    sceneName_ = std::string(name);
    Redraw::Request(Redraw::kScene);

    // OnCreate waits until every node of the scene exists, as behaviours find each other there.
    building_ = true;
    (*builder)();
    // Reset before the OnCreate calls, so a behaviour added inside one is created at once.
    building_ = false;
    auto created = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (auto& ref : created) {
        if (Behaviour* b = ref.Get(); b != nullptr && !b->created_) {
            b->created_ = true;
            b->OnCreate();
        }
    }
    return true;
}

// Tells active behaviours, including those not yet started; ones added by an OnPause are not told.
void Engine::SetPaused(bool paused) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i].Get(); b != nullptr && b->IsActiveAndEnabled()) b->OnPause(paused);
}

void LoadScene(std::string_view name) {
    Engine::Current().LoadScene(name);
}

}  // namespace engine
