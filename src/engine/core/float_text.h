#pragma once
// The shortest decimal spelling of a float that reads back as the same float ("0.5", "-2",
// "1e+20"). std::to_chars does this on the desktop, but the web's C++ library lacks it for floats.

#include <string>

namespace engine {

/// Fewest significant digits (1 to 9) whose reading, as a float, is `value`; "nan" and "inf"
/// spelled as printf spells them.
std::string ShortestFloatText(float value);

}  // namespace engine
