#pragma once
// Vibration as the game sees it: the backend contract and the device-less default. A phone's
// browser buzzes; the desktop and headless runs have nothing to buzz and say so.

namespace engine {

/// What every haptics backend implements. Main thread only.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    /// The device can vibrate: a setting to turn vibration off is worth showing.
    virtual bool CanVibrate() const = 0;
    /// One vibration of `milliseconds`; nothing where the device cannot vibrate.
    virtual void Vibrate(int milliseconds) = 0;

    /// The backend vibrations go to; a process-wide NullHaptics until SetCurrent is given another.
    static HapticsBackend& Current();
    /// Makes `backend` current without taking ownership; nullptr restores the default NullHaptics.
    static void SetCurrent(HapticsBackend* backend);
};

/// Backend without a motor: vibrates nothing and remembers what it was asked for.
class NullHaptics final : public HapticsBackend {
public:
    bool CanVibrate() const override { return false; }
    void Vibrate(int milliseconds) override;

    int VibrateCount() const { return vibrateCount_; }
    /// Length of the last vibration asked for; 0 before the first.
    int LastMilliseconds() const { return lastMilliseconds_; }
    void Reset();

private:
    int vibrateCount_ = 0;
    int lastMilliseconds_ = 0;
};

}  // namespace engine
