#include "engine/runtime/backend.h"

#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/haptics/haptics.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/prefs_store.h"

namespace engine {
namespace {
// What InstallBackend made current, so that destroying that backend can undo exactly that.
struct Installed {
    const Backend* backend = nullptr;
    const AudioBackend* audio = nullptr;
    const HapticsBackend* haptics = nullptr;
    const AdsSdk* ads = nullptr;
};
Installed g_installed;
}  // namespace

Backend::~Backend() {
    if (g_installed.backend != this) return;
    // Only addresses are compared: the derived parts are already gone.
    if (&AudioBackend::Current() == g_installed.audio) AudioBackend::SetCurrent(nullptr);
    if (&HapticsBackend::Current() == g_installed.haptics) HapticsBackend::SetCurrent(nullptr);
    if (&AdsSdk::Current() == g_installed.ads) AdsSdk::SetCurrent(nullptr);
    g_installed = {};
}

void Backend::ResizeWindow(int width, int height) {
    Screen::width = width;
    Screen::height = height;
}

HapticsBackend& Backend::Haptics() {
    static NullHaptics none;  // shared by every backend without a motor; it keeps nothing that matters
    return none;
}

std::unique_ptr<PrefsBackend> CreateFilePrefs(const BackendConfig& config) {
    return std::make_unique<JsonFilePrefs>(config.prefsFile.empty() ? DefaultPrefsPath() : config.prefsFile);
}

void InstallBackend(Engine& engine, Backend& backend) {
    AudioBackend::SetCurrent(&backend.Audio());
    HapticsBackend::SetCurrent(&backend.Haptics());
    AdsSdk::SetCurrent(&backend.Ads());
    PrefsStore::UseBackend(backend.CreatePrefsStorage());
    g_installed = {&backend, &backend.Audio(), &backend.Haptics(), &backend.Ads()};
    engine.AddEndOfFrameHook([] { PrefsStore::Save(); });
}

}  // namespace engine
