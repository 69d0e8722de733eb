/*
 * Passes a typed filter thickness through unchanged, refusing only a negative one with a message
 * naming its box.
 */
#include "spectrum/filter_thickness.h"

#include "spectrum/spectrum_error.h"

namespace tubegen {

double NonNegativeThickness(double mm, const std::string& box_name) {
    if (mm < 0)
        throw SpectrumError(SPECTRUM_TEXT("%1に負の値は使えません。0 以上の厚さを入力して下さい。"),
                            {box_name});
    return mm;
}

}  // namespace tubegen
