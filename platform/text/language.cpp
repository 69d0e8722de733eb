/*
 * Picks the program's language from the environment and hands the choice on to child processes by
 * setting the language variable.
 */
#include "platform/text/language.h"

#include <cstdlib>

namespace platform {
namespace {

bool is_set(const char* value) {
    return value != nullptr && *value != '\0';
}

// A locale name such as en_GB.UTF-8 or en names English; C, POSIX, ja_JP.UTF-8 and the rest do not.
bool names_english(std::string_view locale) {
    // en_GB.UTF-8, en.UTF-8, en@x and en name English; eng and enx do not.
    return locale.substr(0, 2) == "en" &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

}  // namespace

Language language_from(const char* lang_setting, const char* lc_all, const char* lc_messages,
                       const char* lang) {
    // A setting other than "en" or "ja" is ignored, so the locale decides.
    if (is_set(lang_setting)) {
        const std::string_view setting(lang_setting);
        if (setting == "en") return Language::English;
        if (setting == "ja") return Language::Japanese;
    }
    for (const char* locale : {lc_all, lc_messages, lang})
        if (is_set(locale)) return names_english(locale) ? Language::English : Language::Japanese;
    return Language::Japanese;
}

Language chosen_language() {
    return language_from(std::getenv(kLanguageVariable), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                         std::getenv("LANG"));
}

// The overwrite flag of 1 replaces any value already set.
void pass_language_on(Language language) {
    ::setenv(kLanguageVariable, language == Language::English ? "en" : "ja", 1);
}

}  // namespace platform
