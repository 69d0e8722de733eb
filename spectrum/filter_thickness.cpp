#include "spectrum/filter_thickness.h"

#include "spectrum/spectrum_error.h"

namespace tubegen {

double NonNegativeThickness(double mm, const std::string& box_name) {
    if (mm < 0) throw SpectrumError(box_name + "に負の値は使えません。0 以上の厚さを入力して下さい。");
    return mm;
}

}  // namespace tubegen
