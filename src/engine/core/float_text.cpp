#include "engine/core/float_text.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestFloatText(float value) {
    char text[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    return text;  // nine digits always read back; NaN never compares equal and ends there too
}

}  // namespace engine
