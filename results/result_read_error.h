#pragma once

#include <string>

#include "platform/text/language.h"

namespace platform {
class InputError;
}

namespace frontend {

// The viewer's report of a result file that it cannot read, in `language` (UTF-8): the file, the line and
// what that line of a result file holds, with what stood there instead; or, when the file could not be
// opened, that. The Japanese report is the viewer's own; the English one says the same.
std::string ResultReadErrorText(const platform::InputError& error,
                                platform::Language language = platform::Language::Japanese);

}  // namespace frontend
