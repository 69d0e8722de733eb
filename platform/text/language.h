#pragma once

#include <string_view>

namespace platform {

// The language of the windows and messages. Japanese is the programs' own; English is a translation.
enum class Language { Japanese, English };

// The environment variable that tells a program its language: "en" or "ja". The front-end sets it for the
// programs it starts, so they follow its choice.
inline constexpr const char* kLanguageVariable = "SHADOWBENCH_LANG";

// The language a program was asked for: SHADOWBENCH_LANG when it says "en" or "ja"; otherwise English when
// the locale's message language (the first set of LC_ALL, LC_MESSAGES and LANG) is English; otherwise
// Japanese, so the C locale and every other language keep the programs' own texts.
Language chosen_language();

// The same choice from given texts (null for a variable that is not set).
Language language_from(const char* lang_setting, const char* lc_all, const char* lc_messages,
                       const char* lang);

// Sets SHADOWBENCH_LANG in this process's environment, so every program it starts afterwards inherits it.
void pass_language_on(Language language);

}  // namespace platform
