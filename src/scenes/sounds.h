#pragma once
// The play scene's sounds, synthesised at start-up as short PCM clips (mono, 16-bit, 44.1 kHz)
// under "Audio/<name>": "Paired", "Dick", "Reshuffle", "Completed", "GameOver", "Good", "Fail",
// "Start", "Hint", "Change", "FinalOne", "Bonus" (request 10 has no sound).

void RegisterSounds();
