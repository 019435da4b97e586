#pragma once
// The game's font, DejaVu Sans Bold from Debian's fonts-dejavu-core, carried inside the program
// (the build turns the .ttf into a source file).

#include <memory>

#include "engine/render/font.h"

/// The font, made once from the embedded bytes; shared by every user.
std::shared_ptr<engine::Font> EmbeddedFont();

/// Registers it under "Fonts/DejaVuSans-Bold" and as the default font (engine::kDefaultFontPath).
void RegisterFonts();
