/*
 * Picks the first locale variable that is set, cuts it down to a lower-case language code and
 * matches that against a short table, with Chinese split by script or region. Only the last
 * function touches the environment and the engine's global; the others work on their arguments
 * alone.
 */
#include "app/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for the negative values a
// plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

engine::SystemLanguage LanguageFromLocale(std::string_view locale) {
    using engine::SystemLanguage;
    // "ll_RR.codeset@modifier" or "ll-Script-RR"
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::string language = name.substr(0, name.find_first_of("_-"));
    if (language == "zh") {
        // "zh_tw" leaves "tw" and "zh-hant-hk" leaves "hant-hk". The size test is for a bare "zh",
        // where substr(3) would throw.
        const std::string rest = name.size() > 2 ? name.substr(3) : "";
        const bool traditional = rest.find("hant") != std::string::npos || rest.starts_with("tw") ||
                                 rest.starts_with("hk") || rest.starts_with("mo");
        const bool simplified = rest.find("hans") != std::string::npos;
        // A "hans" script outranks the region, so "zh-Hans-HK" is simplified.
        return traditional && !simplified ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    struct Known {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Known kKnown[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"it", SystemLanguage::Italian},  {"ru", SystemLanguage::Russian},
    };
    for (const Known& k : kKnown)
        if (language == k.code) return k.language;
    return SystemLanguage::Unknown;
}

std::string_view MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The view returned points into the caller's string and must not outlive it.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v != nullptr && *v != '\0') return v;
    return {};
}

void DetectSystemLanguage() {
    engine::Application::systemLanguage =
        LanguageFromLocale(MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}
