/*
 * Holds the banner size rules and the process-wide choice of ads SDK, with NullAds standing in
 * while none is set.
 */
#include "engine/ads/ads.h"

#include "engine/ads/null_ads.h"

namespace engine {
namespace {
constexpr int kStandardWidth = 320;
constexpr int kStandardHeight = 50;

// Returns a reference to the pointer, so SetCurrent can assign through it.
AdsSdk*& CurrentSdk() {
    static AdsSdk* current = nullptr;
    return current;
}
}  // namespace

AdSize::AdSize(int width, int height) : AdSize(width, height, false, AdOrientation::Current) {
    // One bad side replaces both: 728 x 0 becomes 320 x 50.
    if (width_ <= 0 || height_ <= 0) {
        width_ = kStandardWidth;
        height_ = kStandardHeight;
    }
}

// Stores the values unchecked, so the special width -1 and height 0 of adaptive banners survive.
AdSize::AdSize(int width, int height, bool adaptive, AdOrientation orientation)
    : width_(width), height_(height), adaptive_(adaptive), orientation_(orientation) {}

AdSize AdSize::Banner() {
    return AdSize(kStandardWidth, kStandardHeight);
}

AdSize AdSize::AnchoredAdaptive(int width, AdOrientation orientation) {
    // Anything that is not a real width means the whole screen, the only width the game asks for.
    return AdSize(width > 0 ? width : kFullWidth, kAdaptiveHeight, true, orientation);
}

AdsSdk& AdsSdk::Current() {
    if (AdsSdk* sdk = CurrentSdk()) return *sdk;
    // Built the first time no SDK is set, then reused.
    static NullAds fallback;
    return fallback;
}

void AdsSdk::SetCurrent(AdsSdk* sdk) {
    CurrentSdk() = sdk;
}

}  // namespace engine
