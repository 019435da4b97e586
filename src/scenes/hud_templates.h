#pragma once
// Templates and pictures of the play scene's HUD: tray and bonus-frame items, bonus texts, the
// combo pictures, the hint marker, the final particles and the face pictures.

void RegisterHudTemplates();
