// The model against measured beams, with the shipped attenuation and composition data.
//
// Measured first half-value layers of the IEC 61267 RQR radiation qualities as a primary standards
// laboratory realises them: tungsten anode at 20°, constant potential, no inherent aluminium, a 1 mm
// beryllium window, 2.5 mm aluminium added and 950 mm of air.
//
//   tube voltage   measured first HVL
//   40 kV          1.36 mm Al
//   70 kV          2.29 mm Al
//   100 kV         3.23 mm Al
//   150 kV         5.01 mm Al
//
// The model is not tuned to these figures. Tucker's formula with these constants is softer than real beams,
// increasingly with voltage: with the shipped data it gives −2 %, −4 %, −9 % and −16 %, figures this
// repository's own model gave when the test was written (rounded to whole per cent), not an independent
// calculation. The test pins that pattern: a deviation well outside it points to a change in the model, its
// data or their reading. The formula itself is checked bin by bin in tucker_bins_test.cpp.
#include <gtest/gtest.h>

#include <cstdio>

#include "test_tables.h"
#include "spectrum/compute_spectrum.h"
#include "spectrum/stored_boxes.h"

namespace {

const std::filesystem::path kData = SHADOWBENCH_DATA;

struct RqrBeam {
    const char* kv;
    double measured_hvl_mm;
    double expected_deviation_percent;  // the model's, as recorded
};

constexpr RqrBeam kBeams[] = {{"40", 1.36, -2}, {"70", 2.29, -4}, {"100", 3.23, -9}, {"150", 5.01, -16}};

// Percentage points by which the deviation may differ from the recorded one: those are rounded to whole
// per cent, and a change of attenuation compilation moves them by about 1 %.
constexpr double kTolerancePoints = 1.5;

TEST(RqrValidation, ModelHvlsFollowTheKnownSoftnessPattern) {
    tubegen_test::ScratchDir dir;
    const tubegen::AttenuationTable table = tubegen::LoadAttenuationTable(kData / "Mus-shadowbench.dat");
    tubegen::ArbitraryFilters filters;
    tubegen::AddArbitraryFilter(filters, kData / "4_Be.ele", 1);
    tubegen::AddArbitraryFilter(filters, kData / "Air.mix", 950);
    double previous_deviation = 0;
    std::printf("  kV   measured   model   deviation   expected\n");
    for (const RqrBeam& beam : kBeams) {
        tubegen::StoredBoxes boxes;
        boxes.SetText(tubegen::Box::Text1, beam.kv);
        boxes.SetText(tubegen::Box::Text5, "20");
        boxes.SetText(tubegen::Box::Text2, "0");
        boxes.SetText(tubegen::Box::Text3, "2.5");
        tubegen::SpectrumResult r = tubegen::ComputeSpectrum(boxes, table, filters, dir / "B_tubegen.dat");
        const double model_mm = 10 * r.HvlAlCm;
        const double deviation = 100 * (model_mm - beam.measured_hvl_mm) / beam.measured_hvl_mm;
        std::printf("  %3s   %5.2f mm   %s mm   %+6.1f %%   %+4.0f %%\n", beam.kv, beam.measured_hvl_mm,
                    boxes.Text(tubegen::Box::Text9).c_str(), deviation, beam.expected_deviation_percent);
        EXPECT_NEAR(deviation, beam.expected_deviation_percent, kTolerancePoints) << beam.kv << " kV";
        EXPECT_LT(deviation, previous_deviation) << beam.kv << " kV: softer with voltage";
        previous_deviation = deviation;
    }
}

}  // namespace
