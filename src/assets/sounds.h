#pragma once
// The play scene's sounds, synthesised at start-up as short PCM clips (mono, 16-bit, 44.1 kHz)
// under "Audio/<name>": "Paired", "Dick", "Reshuffle", "Completed", "GameOver", "Good", "Fail",
// "Start", "Hint", "Change", "FinalOne", "Bonus" (request 10 has no sound).

#include <memory>
#include <vector>

#include "engine/audio/audio.h"

/// Makes every clip afresh (RegisterSounds makes them once and keeps them).
std::vector<std::shared_ptr<engine::AudioClip>> SynthesiseSounds();
void RegisterSounds();
