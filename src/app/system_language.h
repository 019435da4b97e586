#pragma once
// The device language on the desktop, from the locale environment.

#include <string_view>

#include "engine/render/screen.h"

/// The language of a locale name: "zh_CN.UTF-8", "zh_TW", "zh-Hant-HK", "en_US", "C", "". Every
/// Chinese locale is simplified or traditional; "C", "POSIX" and "" are Unknown.
engine::SystemLanguage LanguageFromLocale(std::string_view locale);

/// The locale that names the language of messages, in the usual precedence: LC_ALL, then
/// LC_MESSAGES, then LANG; an empty variable counts as unset. Arguments may be null.
std::string_view MessagesLocale(const char* lcAll, const char* lcMessages, const char* lang);

/// Reads the environment and hands the language to the engine.
void DetectSystemLanguage();
