#pragma once

#include <string>

namespace platform {
class InputError;
}

namespace frontend {

// The viewer's report of a result file that it cannot read, wholly in Japanese (UTF-8): the file, the line
// and what that line of a result file holds, with what stood there instead; or, when the file could not be
// opened, that.
std::string ResultReadErrorText(const platform::InputError& error);

}  // namespace frontend
