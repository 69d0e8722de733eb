#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Marks a message text of the spectrum model for Qt's translation tools, which read these sources into the
// spectrum window's catalogue (lupdate takes it for QT_TR_NOOP, in the context "tubegen"). The text itself is
// what the program uses; the model has no windows and knows nothing of translations.
#define SPECTRUM_TEXT(text) text

namespace tubegen {

// `text` with %1, %2, ... %9 replaced by args[0], args[1], ...; a % followed by anything else is kept.
std::string FillText(std::string_view text, const std::vector<std::string>& args);

// A computation that cannot give a meaningful spectrum or half-value layer. The text (Japanese, UTF-8) is
// meant for the user: the window shows it in its warning box, in the user's language, the batch tool on
// standard error. Nothing is written to the spectrum file when it is thrown.
class SpectrumError : public std::runtime_error {
  public:
    // `text` is a SPECTRUM_TEXT in which %1, %2, ... stand for `args`, which may be SPECTRUM_TEXTs too (the
    // names of boxes) or numbers and file names; what() gives the text filled in.
    explicit SpectrumError(const char* text, std::vector<std::string> args = {});

    const char* text() const { return text_; }
    const std::vector<std::string>& args() const { return args_; }

  private:
    const char* text_;
    std::vector<std::string> args_;
};

}  // namespace tubegen
