#pragma once

#include <QString>

#include "spectrum/spectrum_error.h"

namespace tubegen {

// The spectrum model's refusal as the windows show it: in their language, its numbers and names filled in.
QString SpectrumMessage(const SpectrumError& error);

}  // namespace tubegen
