#pragma once
// The play scene's sounds, synthesised at start-up as short PCM clips under "Audio/<name>".

void RegisterSounds();
