#include "platform/backend/backend.h"

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"

namespace engine {
namespace {
// What InstallBackend made current, so that destroying that backend can undo exactly that.
struct Installed {
    const Backend* backend = nullptr;
    const AudioBackend* audio = nullptr;
    const AdsSdk* ads = nullptr;
};
Installed g_installed;
}  // namespace

Backend::~Backend() {
    if (g_installed.backend != this) return;
    // Only addresses are compared: the derived parts are already gone.
    if (&AudioBackend::Current() == g_installed.audio) AudioBackend::SetCurrent(nullptr);
    if (&AdsSdk::Current() == g_installed.ads) AdsSdk::SetCurrent(nullptr);
    g_installed = {};
}

void InstallBackend(Engine& engine, Backend& backend) {
    AudioBackend::SetCurrent(&backend.Audio());
    AdsSdk::SetCurrent(&backend.Ads());
    Prefs::UseBackend(backend.CreatePrefsStorage());
    g_installed = {&backend, &backend.Audio(), &backend.Ads()};
    engine.AddEndOfFrameHook([] { Prefs::Save(); });
}

}  // namespace engine
