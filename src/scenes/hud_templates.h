#pragma once
// Templates and pictures of the play scene's HUD: tray and bonus-frame items, bonus texts, the
// combo badges, the hint marker and the final particles.

void RegisterHudTemplates();
