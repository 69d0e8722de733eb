/*
 * Reads the exposure conditions from the boxes: the clamped tube voltage, the target angle, and
 * three filtration thicknesses converted from mm to cm. Clamping changes only a copy of Text1, and
 * ShowVoltageUsed writes that copy back afterwards.
 */
#include "spectrum/exposure_conditions.h"

#include "platform/text/number_input.h"
#include "spectrum/filter_thickness.h"
#include "spectrum/spectrum_error.h"

namespace tubegen {

double ClampTubeVoltage(std::string& text) {
    // A text with no leading number gives 0 and so becomes 20 kV, while 200 becomes 150.
    double V = platform::leading_number(text);
    if (V > 150) {
        V = 150;
        text = "150";
    } else if (V < 20) {
        V = 20;
        text = "20";
    }
    return V;
}

double BoxValue(const SpectrumBoxes& boxes, Box box) {
    return platform::leading_number(boxes.Text(box));
}

ExposureConditions ReadExposureConditions(const SpectrumBoxes& boxes) {
    ExposureConditions c;
    c.voltage_text = boxes.Text(Box::Text1);
    c.V = ClampTubeVoltage(c.voltage_text);
    // The angle is taken as typed, with no range check.
    c.theta_deg = BoxValue(boxes, Box::Text5);
    c.filtration.inherent_cm =
        NonNegativeThickness(BoxValue(boxes, Box::Text2), SPECTRUM_TEXT("「固有ろ過（AL当量）」")) * 0.1;
    c.filtration.aluminium_cm =
        NonNegativeThickness(BoxValue(boxes, Box::Text3), SPECTRUM_TEXT("「アルミ付加フィルタ」")) * 0.1;
    c.filtration.copper_cm =
        NonNegativeThickness(BoxValue(boxes, Box::Text4), SPECTRUM_TEXT("「銅付加フィルタ」")) * 0.1;
    return c;
}

void ShowVoltageUsed(SpectrumBoxes& boxes, const ExposureConditions& c) {
    // The texts are compared first, so a box that was not clamped is not rewritten.
    if (c.voltage_text != boxes.Text(Box::Text1)) boxes.SetText(Box::Text1, c.voltage_text);
}

}  // namespace tubegen
