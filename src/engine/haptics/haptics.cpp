/*
 * Routes vibration to one process-wide backend pointer, falling back to a do-nothing recorder
 * while it is null.
 */
#include "engine/haptics/haptics.h"

namespace engine {
namespace {
HapticsBackend* g_current = nullptr;

NullHaptics& DefaultHaptics() {
    static NullHaptics none;
    return none;
}
}  // namespace

HapticsBackend& HapticsBackend::Current() {
    return g_current != nullptr ? *g_current : DefaultHaptics();
}

void HapticsBackend::SetCurrent(HapticsBackend* backend) {
    // Only the pointer is kept, so the backend must outlive its turn as current.
    g_current = backend;
}

void NullHaptics::Vibrate(int milliseconds) {
    ++vibrateCount_;
    lastMilliseconds_ = milliseconds;
}

void NullHaptics::Reset() {
    vibrateCount_ = 0;
    lastMilliseconds_ = 0;
}

}  // namespace engine
