#pragma once

#include "platform/text/language.h"

namespace platform {

// Puts the windows' texts into `language` from now on: for English it installs the translations of the
// windowing layer's own texts and of the program's catalogue `program` (the .qm files built into the program
// under :/i18n/, NAME_en.qm); for Japanese, the texts as written, it removes them. Windows made afterwards
// read their texts in that language, and the language is passed on (pass_language_on), so that
// chosen_language() tells the program's window-free texts and the programs it starts the same. A catalogue
// missing from the program is a fault of its build and ends it with a report.
void use_language(Language language, const char* program);

}  // namespace platform
