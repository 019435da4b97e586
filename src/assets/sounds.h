#pragma once
// The play scene's sounds, synthesised at start-up as short PCM clips (mono, 16-bit, 44.1 kHz)
// under "Audio/<name>": "Paired", "Reshuffle", "Completed", "Combo", "Start", "Hint", "GroupChange",
// "Bonus" and "Mismatch", one for each sound the board and the play scene ask for.

#include <memory>
#include <vector>

#include "engine/audio/audio.h"

/// Makes every clip afresh (RegisterSounds makes them once and keeps them).
std::vector<std::shared_ptr<engine::AudioClip>> SynthesiseSounds();
void RegisterSounds();
