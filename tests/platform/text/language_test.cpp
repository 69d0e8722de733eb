/*
 * Checks how the program picks between Japanese and English, and how that choice is handed on
 * through the environment. The table feeds `language_from` an explicit setting plus the LC_ALL,
 * LC_MESSAGES and LANG values, with null meaning unset. A setting of "en" or "ja" wins, and any
 * other setting is ignored. Otherwise the first non-empty locale variable decides: English for an
 * "en" locale, Japanese for everything else, including C and nothing set. The second test sets the
 * choice with `pass_language_on` and reads it back with `chosen_language`.
 */
#include "platform/text/language.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

using platform::Language;

// One row of the table; `what` only names the generated test case.
struct LanguageCase {
    const char* what;
    const char* setting;  // SHADOWBENCH_LANG
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
};

class ChosenLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(ChosenLanguage, FollowsTheSettingThenTheLocale) {
    const LanguageCase& c = GetParam();
    // Arguments go in priority order: setting, LC_ALL, LC_MESSAGES, LANG.
    EXPECT_EQ(platform::language_from(c.setting, c.lc_all, c.lc_messages, c.lang), c.expected);
}

// The "LC_ALL before the rest" row shows that a non-English LC_ALL of "C" outranks English in both
// later variables. The "empty variables" row shows that "" counts as unset, so LANG decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ChosenLanguage,
    testing::Values(
        LanguageCase{"nothing set", nullptr, nullptr, nullptr, nullptr, Language::Japanese},
        LanguageCase{"C locale", nullptr, nullptr, nullptr, "C.UTF-8", Language::Japanese},
        LanguageCase{"Japanese locale", nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        LanguageCase{"English locale", nullptr, nullptr, nullptr, "en_GB.UTF-8", Language::English},
        LanguageCase{"bare en", nullptr, nullptr, nullptr, "en", Language::English},
        LanguageCase{"Esperanto is not English", nullptr, nullptr, nullptr, "eo", Language::Japanese},
        LanguageCase{"messages before LANG", nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8",
                     Language::English},
        LanguageCase{"LC_ALL before the rest", nullptr, "C", "en_US.UTF-8", "en_US.UTF-8",
                     Language::Japanese},
        LanguageCase{"empty variables are not set", nullptr, "", "", "en_US.UTF-8", Language::English},
        LanguageCase{"setting en over a Japanese locale", "en", nullptr, nullptr, "ja_JP.UTF-8",
                     Language::English},
        LanguageCase{"setting ja over an English locale", "ja", "en_US.UTF-8", nullptr, nullptr,
                     Language::Japanese},
        LanguageCase{"another setting is ignored", "fr", nullptr, nullptr, "en_US.UTF-8", Language::English}),
    [](const testing::TestParamInfo<LanguageCase>& info) {
        // Builds each test name from the row index and its description.
        return testsupport::case_name(info.index, info.param.what);
    });

// `pass_language_on` writes `kLanguageVariable` into this process's environment, which is where
// `chosen_language` reads it. Both languages are set in turn so the second read cannot pass by
// accident.
TEST(PassLanguageOn, TheProgramsStartedAfterwardsReadIt) {
    platform::pass_language_on(Language::English);
    EXPECT_EQ(platform::chosen_language(), Language::English);
    platform::pass_language_on(Language::Japanese);
    // The variable is removed afterwards so tests that run later see no setting.
    EXPECT_EQ(platform::chosen_language(), Language::Japanese);
    ::unsetenv(platform::kLanguageVariable);
}

}  // namespace
