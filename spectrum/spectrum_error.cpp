/*
 * Fills the placeholders of a SpectrumError's message for what(), keeping the unfilled text and
 * the arguments beside it.
 */
#include "spectrum/spectrum_error.h"

#include <utility>

namespace tubegen {

std::string FillText(std::string_view text, const std::vector<std::string>& args) {
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t n = placeholder ? static_cast<std::size_t>(text[i + 1] - '1') : 0;
        // A digit past args.size() is kept as typed: "%3" with two args stays "%3".
        if (placeholder && n < args.size()) {
            filled += args[n];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

// The base is built first, so FillText reads args before they are moved into args_.
SpectrumError::SpectrumError(const char* text, std::vector<std::string> args)
    : std::runtime_error(FillText(text, args)), text_(text), args_(std::move(args)) {}

}  // namespace tubegen
