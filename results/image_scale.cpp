/*
 * Scales a result's spectra and fluence images for display. Each spectrum set is divided by its
 * own maximum. ScaleImages runs the image steps in a required order. The sum image comes first,
 * because ReferenceValue reads component 3. M is taken next, because ToGreyLevels overwrites the
 * fluence values it is taken from. RoundHalfEven turns grey levels into drawn integer components.
 */
#include "results/image_scale.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// value / maximum, or 0 throughout when the maximum is 0.
double Relative(double value, double maximum) {
    return maximum > 0 ? value / maximum : 0.0;
}

}  // namespace

// Both incident curves share the incident maximum, so the exit total shows its loss against the
// beam. The three exit curves share the exit total's maximum. Only bins 1 … kBins are written.
void ComputeSpectrumPlots(const SpectrumArray& spectrum, IncidentPlotArray& incident, ExitPlotArray& exit) {
    double incident_max = 0, exit_max = 0;
    for (int n = 1; n <= kBins; ++n) {
        incident_max = std::max(incident_max, spectrum[0][n]);
        exit_max = std::max(exit_max, spectrum[3][n]);
    }
    for (int n = 1; n <= kBins; ++n) {
        incident[0][n] = Relative(spectrum[0][n], incident_max);
        incident[1][n] = Relative(spectrum[3][n], incident_max);
        exit[0][n] = Relative(spectrum[3][n], exit_max);
        exit[1][n] = Relative(spectrum[1][n], exit_max);
        exit[2][n] = Relative(spectrum[2][n], exit_max);
    }
}

void FormSumImage(ImageArray& image) {
    for (int i = 1; i <= kPixels; ++i)
        for (int j = 1; j <= kPixels; ++j) image[3][i][j] = image[1][i][j] + image[2][i][j];
}

double ReferenceValue(const ImageArray& image) {
    double m = 0;
    for (int i = kCentralFirst; i <= kCentralLast; ++i)
        for (int j = kCentralFirst; j <= kCentralLast; ++j) m = std::max(m, image[3][i][j]);
    return m;
}

void ToGreyLevels(ImageArray& image, double reference) {
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= kPixels; ++i)
            for (int j = 1; j <= kPixels; ++j) {
                double& v = image[k][i][j];
                // With M = 10, a value of 5 gives 127.5, and a value of 12 is clipped to 10 and
                // gives 0.
                v = reference > 0 ? 255 * (1 - std::min(v, reference) / reference) : 255.0;
            }
}

double ScaleImages(ImageArray& image) {
    FormSumImage(image);
    const double m = ReferenceValue(image);
    ToGreyLevels(image, m);
    return m;
}

int RoundHalfEven(double x) {
    const double r = std::round(x);  // halves away from zero
    // A half lies between two integers; take the even one of them.
    if (std::fabs(r - x) == 0.5) return static_cast<int>(2 * std::round(x / 2));
    return static_cast<int>(r);
}

}  // namespace frontend
