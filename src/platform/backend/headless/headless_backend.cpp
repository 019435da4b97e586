/*
 * A backend with no window or drawing: Init only passes the configured size to Screen, and
 * PumpEvents never asks to quit.
 */
#include <chrono>

#include "platform/backend/backend.h"
#include "platform/render/screen.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    bool Init(const BackendConfig& config) override {
        Screen::width = config.width;
        Screen::height = config.height;
        return true;
    }
    bool PumpEvents(Engine&) override { return true; }
    void Render(Engine&) override {}
    void Present() override {}
    // The steady clock never runs backwards, so differences between calls are usable; its zero
    // point is arbitrary.
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    const char* Name() const override { return "headless"; }
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
