/*
 * Maps each language value to a fixed name.
 */
#include "engine/render/screen.h"

namespace engine {

// The views point at string literals, so they stay valid for the whole run. Game code compares
// these names, so changing a spelling changes those comparisons.
std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Russian:
            return "Russian";
        // Leaves the switch to share the final return, which also catches values outside the enum.
        // With no default label, compilers can warn when a new enumerator has no case.
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace engine
