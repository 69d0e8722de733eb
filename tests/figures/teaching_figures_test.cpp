// The figures of one run on small fixtures known by hand: the shipped bone-lung voxel map and air table,
// images of round numbers, and side tallies split into 20 batches in chosen proportions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "figures/air_kerma.h"
#include "figures/teaching_figures.h"

namespace figures {
namespace {

using frontend::kPixels;
using frontend::Tissue;

constexpr double kGy = 1.602176634e-13;  // Gy per keV/g
constexpr double kHistories = 1000;

// A bone-lung run without grid: primary 50 keV per pixel, 25 behind the bone rod (x 9–15 cm, pixels
// 46–75), 100 behind the lungs (x 25–31 cm, pixels 126–155); scatter 30 everywhere; 1000 histories of
// 60 keV (bin 120).
std::unique_ptr<frontend::ResultTallies> BoneLungTallies() {
    auto t = std::make_unique<frontend::ResultTallies>();
    for (int i = 1; i <= kPixels; ++i)
        for (int j = 1; j <= kPixels; ++j) {
            t->image[1][i][j] = (i >= 46 && i <= 75) ? 25 : (i >= 126 && i <= 155) ? 100 : 50;
            t->image[2][i][j] = 30;
        }
    t->spectrum[0][120] = kHistories;
    return t;
}

std::size_t At(int i, int j) {
    return static_cast<std::size_t>((j - 1) * kPixels + i - 1);
}

// Side tallies whose 20 batches each emit the same energy and hold the fraction f[b] / 20 of the images
// and of the energy imparted; Σ E² is 400 keV² on every pixel; the scatter by origin splits the scatter
// 50 %, 10 %, 40 % into single incoherent, single coherent and multiple.
frontend::TallySidecar Batches(const frontend::ResultTallies& t, const std::array<double, 20>& f,
                               const std::array<double, frontend::kTissues>& imparted) {
    frontend::TallySidecar side;
    side.histories = kHistories;
    side.energy_squared.assign(kPixels * kPixels, 400);
    const double parts[frontend::kScatterOrigins] = {0.5, 0.1, 0.4, 0, 0};
    for (int k = 0; k < frontend::kScatterOrigins; ++k)
        side.scatter_by_origin[k].assign(kPixels * kPixels, 0);
    for (int b = 0; b < 20; ++b) {
        frontend::BatchTallies batch;
        batch.emitted_kev = 3000;
        batch.primary.assign(kPixels * kPixels, 0);
        batch.scatter.assign(kPixels * kPixels, 0);
        for (int i = 1; i <= kPixels; ++i)
            for (int j = 1; j <= kPixels; ++j) {
                batch.primary[At(i, j)] = t.image[1][i][j] * f[b] / 20;
                batch.scatter[At(i, j)] = t.image[2][i][j] * f[b] / 20;
            }
        for (int m = 0; m < frontend::kTissues; ++m) batch.imparted_kev[m] = imparted[m] * f[b] / 20;
        side.batches.push_back(batch);
    }
    for (int i = 1; i <= kPixels; ++i)
        for (int j = 1; j <= kPixels; ++j)
            for (int k = 0; k < frontend::kScatterOrigins; ++k)
                side.scatter_by_origin[k][At(i, j)] = parts[k] * t.image[2][i][j];
    return side;
}

// Batches alternately 10 % above and below their share.
std::array<double, 20> Alternating() {
    std::array<double, 20> f;
    for (int b = 0; b < 20; ++b) f[b] = b % 2 ? 1.1 : 0.9;
    return f;
}

RunContext BoneLungContext(bool grid = false) {
    RunContext c;
    c.description = {2, 20.0, 34.0, grid};
    c.map = frontend::ReadPhantomMap(2, SHADOWBENCH_DATA_DIR);
    c.air_mu_en = ReadAirAbsorption(std::filesystem::path(SHADOWBENCH_DATA_DIR) / "Mus-shadowbench.dat");
    return c;
}

// Air's µen/ρ at an energy, read from the shipped table's line for it: "E,W,Al,Cu,air".
double AirMuEnFromTable(double kev) {
    std::ifstream in(std::filesystem::path(SHADOWBENCH_DATA_DIR) / "Mus-shadowbench.dat");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string field[5];
        for (std::string& f : field) std::getline(fields, f, ',');
        if (std::stod(field[0]) == kev) return std::stod(field[4]);
    }
    ADD_FAILURE() << "no line for " << kev << " keV";
    return 0;
}

const Figure& Get(const FigureList& list, const std::string& key) {
    const Figure* f = Find(list, key);
    if (!f) throw std::runtime_error("no figure " + key);
    return *f;
}

// Hand-counted masses of the bone-lung phantom (plane 2 of 34 cm; layers 8, 4, 8 cm deep; the rod and
// the lung blocks 6 cm wide in layer 2): bone 6·34·4 cm³ at 1.3 g/cm³, lung the same volume at 0.25,
// water 34·34·8 twice and 22·34·4.
constexpr double kBoneGrams = 816 * 1.3, kLungGrams = 816 * 0.25, kWaterGrams = 2 * 9248 + 2992;

TEST(TeachingFigures, SingleEnergyBeamGivesAirKermaOfEnergyTimesMuEnTimesFluence) {
    struct Case {
        int type;
        double thickness, field;
        bool grid;
        int bin;
        double entrance_side;  // cm: the field, defined at the detector plane, SID cm from the focus
        frontend::RunGeometry geometry{};
    };
    const Case cases[] = {
        {2, 20.0, 34.0, false, 120, 34.0 * 9980 / 10000},
        {1, 5.0, 10.0, false, 60, 10.0 * 9995 / 10000},
        {1, 5.0, 20.0, true, 200, 20.0 * (10000 - 5.16) / 10000},
        {3, 20.0, 36.0, true, 100, 36.0 * (10000 - 20.16) / 10000},
        // The inverse-square law: the same photons through a field 130 of 180 cm from the focus.
        {2, 20.0, 34.0, false, 120, 34.0 * 130 / 180, {180, 30, 0}},
        {1, 5.0, 20.0, true, 200, 20.0 * (100 - 15.16) / 100, {100, 10, 100}},
    };
    for (const Case& c : cases) {
        auto t = std::make_unique<frontend::ResultTallies>();
        t->spectrum[0][c.bin] = 12345;
        RunContext context;
        context.description = {c.type, c.thickness, c.field, c.grid};
        context.geometry = c.geometry;
        context.air_mu_en =
            ReadAirAbsorption(std::filesystem::path(SHADOWBENCH_DATA_DIR) / "Mus-shadowbench.dat");
        const FigureList list = TeachingFigures(MakeRun(std::move(t), std::nullopt), context);
        const double e = 0.5 * c.bin;
        const double expected = e * AirMuEnFromTable(e) / (c.entrance_side * c.entrance_side) * kGy;
        const Figure& kerma = Get(list, "entrance_air_kerma_gy");
        ASSERT_TRUE(kerma.value) << c.bin;
        EXPECT_NEAR(*kerma.value, expected, 1e-9 * expected) << c.bin;
        EXPECT_EQ(kerma.error, 0.0) << "the emitted spectrum is set, not sampled";
        EXPECT_NEAR(*Get(list, "entrance_air_kerma_ugy_1e8").value, expected * 1e14, 1e-9 * expected * 1e14);
    }
}

// SID 100 cm and a 30 cm gap behind the bone-lung phantom: the rod (x 9 to 15 cm, 8 to 12 cm deep) casts
// its shadow from 2.26 to 11.38 cm whole, magnified about the axis, so the ray to x = 14.1 cm, behind the
// rod in a parallel beam, misses it and the one to 5.1 cm, beside it, crosses it; the mid-plane (10 cm
// deep, 60 cm from the focus) shows 100 / 60 times larger.
TEST(TeachingFigures, AMagnifyingBeamMovesTheShadowsAndSaysItsMagnification) {
    RunContext c = BoneLungContext();
    const auto parallel = PathKinds(*c.map, 34.0, RaysOf(c));
    EXPECT_FALSE(
        Get(TeachingFigures(MakeRun(BoneLungTallies(), std::nullopt), c), "magnification_mid_plane").applies)
        << "the fixed geometry's beam counts as parallel";
    c.geometry = {100, 30, 0};
    const auto magnified = PathKinds(*c.map, 34.0, RaysOf(c));
    struct Pixel {
        int i;
        PathKind parallel, magnified;
    };
    for (const Pixel p :
         {Pixel{71, PathKind::Bone, PathKind::Water}, Pixel{26, PathKind::Water, PathKind::Bone},
          Pixel{56, PathKind::Bone, PathKind::Bone}}) {
        EXPECT_EQ(parallel[p.i][100], p.parallel) << "pixel " << p.i;
        EXPECT_EQ(magnified[p.i][100], p.magnified) << "pixel " << p.i;
    }
    const FigureList magnifying = TeachingFigures(MakeRun(BoneLungTallies(), std::nullopt), c);
    const Figure& m = Get(magnifying, "magnification_mid_plane");
    EXPECT_TRUE(m.applies);
    EXPECT_NEAR(*m.value, 100.0 / 60.0, 1e-12);
    EXPECT_TRUE(m.exact);
}

TEST(TeachingFigures, ErrorsOfSumsAndRatiosFromTheBatches) {
    auto t = BoneLungTallies();
    const frontend::TallySidecar side = Batches(*t, Alternating(), {});
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    // The centre's 100 pixels of 50 keV: 5000, each batch 250 ± 25. The error of a total of 20 batches
    // is sqrt(20) times their standard deviation: sqrt(20 · 20 · 25² / 19) = 114.71.
    EXPECT_DOUBLE_EQ(*Get(list, "primary_center_kev").value, 5000);
    EXPECT_NEAR(*Get(list, "primary_center_kev").error, std::sqrt(20.0 * 20 * 625 / 19), 1e-9);
    // Every batch has the same scatter-to-primary ratio and the same contrasts: no spread.
    EXPECT_DOUBLE_EQ(*Get(list, "spr_center").value, 0.6);
    EXPECT_NEAR(*Get(list, "spr_center").error, 0, 1e-12);
    EXPECT_DOUBLE_EQ(*Get(list, "contrast_bone").value, (55.0 - 80) / 80);
    EXPECT_NEAR(*Get(list, "contrast_bone").error, 0, 1e-12);
}

// A short run whose primary photons all missed the bone: the primary-only contrast -1 of every batch is
// no figure known exactly; its error cannot be formed.
TEST(TeachingFigures, AContrastBehindARegionNoPhotonReachedHasNoError) {
    auto t = BoneLungTallies();
    for (int i = 46; i <= 75; ++i)
        for (int j = 1; j <= kPixels; ++j) t->image[1][i][j] = 0;
    const frontend::TallySidecar side = Batches(*t, Alternating(), {});
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    const Figure& primary = Get(list, "contrast_bone_primary");
    EXPECT_DOUBLE_EQ(*primary.value, -1);
    EXPECT_FALSE(primary.error);
    EXPECT_FALSE(primary.exact);
    EXPECT_EQ(ErrorText(primary), "n/a");
    EXPECT_TRUE(Get(list, "contrast_bone").error) << "the scatter still reaches the bone's shadow";
}

TEST(TeachingFigures, ARatioStaysDefinedWhenOneBatchHasNoPrimaryAtTheCentre) {
    auto t = BoneLungTallies();
    frontend::TallySidecar side = Batches(*t, Alternating(), {});
    for (int i = 96; i <= 105; ++i)
        for (int j = 96; j <= 105; ++j) side.batches[3].primary[At(i, j)] = 0;
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    ASSERT_TRUE(Get(list, "spr_center").error);
    EXPECT_GT(*Get(list, "spr_center").error, 0);
}

TEST(TeachingFigures, DosesFromTheEnergyImpartedAndThePhantomsMasses) {
    auto t = BoneLungTallies();
    std::array<double, frontend::kTissues> imparted{};
    imparted[static_cast<int>(Tissue::Water)] = 2 * kWaterGrams;
    imparted[static_cast<int>(Tissue::Lung)] = 3 * kLungGrams;
    imparted[static_cast<int>(Tissue::Bone)] = 5 * kBoneGrams;
    imparted[static_cast<int>(Tissue::Air)] = 1e6;  // not the phantom's
    const frontend::TallySidecar side = Batches(*t, Alternating(), imparted);
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    const double phantom =
        (imparted[1] + imparted[2] + imparted[3]) / (kWaterGrams + kLungGrams + kBoneGrams);
    struct Expected {
        const char* key;
        double kev_per_gram;
    };
    for (const Expected& e : {Expected{"dose_water_gy", 2}, Expected{"dose_lung_gy", 3},
                              Expected{"dose_bone_gy", 5}, Expected{"dose_phantom_gy", phantom}}) {
        const Figure& f = Get(list, e.key);
        const double expected = e.kev_per_gram / kHistories * kGy;
        ASSERT_TRUE(f.value && f.error) << e.key;
        EXPECT_NEAR(*f.value, expected, 1e-6 * expected) << e.key;
        // Imparted energy and emitted energy of a batch are not in proportion here: ±10 % per batch,
        // sqrt(20 · 20 · 0.1² / 19) / 20 of the value.
        EXPECT_NEAR(*f.error, expected * std::sqrt(20.0 * 20 * 0.01 / 19) / 20, 1e-6 * expected) << e.key;
    }
    const double kerma = *Get(list, "entrance_air_kerma_gy").value;
    EXPECT_NEAR(*Get(list, "dose_to_kerma").value, phantom / kHistories * kGy / kerma, 1e-6);
}

TEST(TeachingFigures, ContrastToNoiseFromTheSumOfSquaredEnergies) {
    auto t = BoneLungTallies();
    std::array<double, frontend::kTissues> imparted{};
    imparted[static_cast<int>(Tissue::Water)] = kWaterGrams;
    const frontend::TallySidecar side = Batches(*t, Alternating(), imparted);
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    // Behind bone 55 keV per pixel against 80 beside it, behind lung 130; a water pixel's standard
    // deviation sqrt(400) = 20 keV.
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_bone").value, 25.0 / 20);
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_lung").value, 50.0 / 20);
    // CNR² over the run's mean phantom dose in µGy: the phantom takes kWaterGrams keV over its mass.
    const double dose_ugy = kWaterGrams / (kWaterGrams + kLungGrams + kBoneGrams) * kGy * 1e6;
    EXPECT_NEAR(*Get(list, "cnr2_per_dose_bone").value, 1.25 * 1.25 / dose_ugy,
                1e-6 * 1.25 * 1.25 / dose_ugy);
    // Each batch holds 10 % more or less of the images and the dose than of the emitted energy: the
    // relative error sqrt(20 · 20 · 0.1² / 19) / 20 on the CNR, and on CNR²/dose too (CNR² grows with the
    // square, the dose with the first power of the share).
    const double relative = std::sqrt(20.0 * 20 * 0.01 / 19) / 20;
    EXPECT_NEAR(*Get(list, "cnr_bone").error, 1.25 * relative, 1e-9);
    EXPECT_NEAR(*Get(list, "cnr2_per_dose_bone").error / *Get(list, "cnr2_per_dose_bone").value, relative,
                1e-6);
}

// Where the side tallies keep Σ E² per batch, every leave-one-out CNR takes its own noise: here the images
// are shared evenly and only the batches' Σ E² alternate 10 % above and below their share, so the CNR's
// whole error is the noise's. Leaving out a batch of 0.9 (1.1) shares leaves 19.1 (18.9) of 20 where the
// emitted energy says 19: the CNR 1.25 sqrt(19 / 19.1) or 1.25 sqrt(19 / 18.9), ten of each, whose
// jackknife error is sqrt(19 / 20 · 20) half their difference. Older side tallies, the run's Σ E² alone,
// take the noise as exact.
TEST(TeachingFigures, TheNoisesOwnSpreadEntersTheContrastToNoiseError) {
    auto t = BoneLungTallies();
    std::array<double, frontend::kTissues> imparted{};
    imparted[static_cast<int>(Tissue::Water)] = kWaterGrams;
    std::array<double, 20> even;
    even.fill(1.0);
    frontend::TallySidecar side = Batches(*t, even, imparted);
    const FigureList older = TeachingFigures(MakeRun(BoneLungTallies(), side), BoneLungContext());
    EXPECT_NEAR(*Get(older, "cnr_bone_detail").error, 0, 1e-12);
    for (int b = 0; b < 20; ++b)
        side.batches[b].energy_squared.assign(kPixels * kPixels, 20.0 * Alternating()[b]);
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_bone_detail").value, 25.0 / 20);
    const double error = std::sqrt(19.0) / 2 * 1.25 * (std::sqrt(19 / 18.9) - std::sqrt(19 / 19.1));
    EXPECT_NEAR(*Get(list, "cnr_bone_detail").error, error, 1e-9);
    EXPECT_NEAR(*Get(list, "cnr_lung").error, 2 * error, 1e-9);
    // CNR²/dose: the dose is shared evenly, so only CNR² = 1.25² · 19 / 19.1 or 19 / 18.9 spreads.
    const Figure& merit = Get(list, "cnr2_per_dose_bone_detail");
    EXPECT_NEAR(*merit.error / *merit.value, std::sqrt(19.0) / 2 * (19 / 18.9 - 19 / 19.1), 1e-9);
}

// The large bar casts a scatter shadow of its own: here 10 keV less scatter behind it than beside it. A
// small detail of the same bone would not, so its signal is the primary difference alone (25 keV), over
// the same noise and dose; the bar's takes the summed difference (25 + 10 keV).
TEST(TeachingFigures, ASmallDetailTakesThePrimaryDifferenceOverTheSameNoiseAndDose) {
    auto t = BoneLungTallies();
    for (int i = 46; i <= 75; ++i)
        for (int j = 1; j <= kPixels; ++j) t->image[2][i][j] = 20;
    std::array<double, frontend::kTissues> imparted{};
    imparted[static_cast<int>(Tissue::Water)] = kWaterGrams;
    const frontend::TallySidecar side = Batches(*t, Alternating(), imparted);
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_bone").value, 35.0 / 20);
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_bone_detail").value, 25.0 / 20);
    EXPECT_DOUBLE_EQ(*Get(list, "cnr_lung_detail").value, 50.0 / 20);
    const double merit_ratio =
        *Get(list, "cnr2_per_dose_bone_detail").value / *Get(list, "cnr2_per_dose_bone").value;
    EXPECT_NEAR(merit_ratio, 25.0 * 25 / (35 * 35), 1e-12);
    const double relative = std::sqrt(20.0 * 20 * 0.01 / 19) / 20;
    EXPECT_NEAR(*Get(list, "cnr_bone_detail").error, 1.25 * relative, 1e-9);
    EXPECT_EQ(Get(list, "cnr2_per_dose_bone_detail").replicas.size(), 20u) << "kept for the grid's gains";
}

// The centre holds 5000 keV of primary energy: at 60 keV a photon about 83 photons, too few for a ratio
// over them; at 40 keV 125 photons. The energies at the centre stand either way.
TEST(TeachingFigures, TheCentresRatiosNeedAHundredPrimaryPhotons) {
    struct Case {
        int primary_bin;
        const char* spr;
    };
    for (const Case& c :
         {Case{120, "n/a (about 83 primary photons at the centre, fewer than 100)"}, Case{80, "0.6000"}}) {
        auto t = BoneLungTallies();
        t->spectrum[1][c.primary_bin] = 400;
        const frontend::TallySidecar side = Batches(*t, Alternating(), {});
        const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
        EXPECT_EQ(ValueText(Get(list, "spr_center")), c.spr);
        EXPECT_EQ(Get(list, "spr_center_multiple").why_not, Get(list, "spr_center").why_not);
        EXPECT_EQ(ValueText(Get(list, "primary_center_kev")), "5000.0");
    }
}

// The exit mean energy of 300 photons at 40 keV and 100 at 60 keV: 45 keV, the energies' variance 75 keV²,
// so its error is sqrt(75 / 400). The incident mean energy and the kerma draw nothing: exact.
TEST(TeachingFigures, TheExitMeanEnergyHasAnErrorAndWhatIsSetIsExact) {
    auto t = BoneLungTallies();
    t->spectrum[3][80] = 300;
    t->spectrum[3][120] = 100;
    const FigureList list = TeachingFigures(MakeRun(std::move(t), std::nullopt), BoneLungContext());
    EXPECT_DOUBLE_EQ(*Get(list, "mean_energy_exit_kev").value, 45);
    EXPECT_NEAR(*Get(list, "mean_energy_exit_kev").error, std::sqrt(75.0 / 400), 1e-12);
    for (const char* key :
         {"mean_energy_incident_kev", "entrance_air_kerma_gy", "entrance_air_kerma_ugy_1e8"})
        EXPECT_EQ(ErrorText(Get(list, key)), "exact") << key;
}

// Where the side tallies keep the batches' spectra, the exit mean energy's error is their jackknife: 300
// photons of 40 keV and 100 of 60 keV, shared evenly but for the 60 keV ones, 4.5 or 5.5 in alternate
// batches. Leaving one out leaves 285 of 40 keV with 95.5 or 94.5 of 60 keV, ten of each; the jackknife's
// error is sqrt(19 / 20 · 20) half the difference of the two means. Without them, the count's error.
TEST(TeachingFigures, TheExitMeanEnergysErrorFromTheBatchesSpectra) {
    auto t = BoneLungTallies();
    t->spectrum[3][80] = 300;
    t->spectrum[3][120] = 100;
    frontend::TallySidecar side = Batches(*t, Alternating(), {});
    for (int b = 0; b < 20; ++b) {
        side.batches[b].detector_spectrum.assign(300, 0);
        side.batches[b].detector_spectrum[79] = 15;
        side.batches[b].detector_spectrum[119] = 5 * Alternating()[b];
    }
    const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext());
    EXPECT_DOUBLE_EQ(*Get(list, "mean_energy_exit_kev").value, 45);
    const auto mean = [](double at_60) { return (285 * 40 + at_60 * 60) / (285 + at_60); };
    EXPECT_NEAR(*Get(list, "mean_energy_exit_kev").error, std::sqrt(19.0) / 2 * (mean(95.5) - mean(94.5)),
                1e-12);
}

TEST(TeachingFigures, ScatterPartsAddUpToTheScatterToPrimaryRatio) {
    for (bool grid : {false, true}) {
        auto t = BoneLungTallies();
        const frontend::TallySidecar side = Batches(*t, Alternating(), {});
        const FigureList list = TeachingFigures(MakeRun(std::move(t), side), BoneLungContext(grid));
        EXPECT_DOUBLE_EQ(*Get(list, "spr_center_single_incoherent").value, 0.3);
        EXPECT_DOUBLE_EQ(*Get(list, "spr_center_single_coherent").value, 0.06);
        EXPECT_DOUBLE_EQ(*Get(list, "spr_center_multiple").value, 0.24);
        EXPECT_EQ(Get(list, "spr_center_in_grid").applies, grid);
        EXPECT_EQ(Get(list, "spr_center_lead_fluorescence").applies, grid);
    }
}

TEST(TeachingFigures, WithoutSideTalliesWhatNeedsThemIsUnavailableNeverZero) {
    const FigureList list = TeachingFigures(MakeRun(BoneLungTallies(), std::nullopt), BoneLungContext());
    EXPECT_DOUBLE_EQ(*Get(list, "spr_center").value, 0.6);
    EXPECT_FALSE(Get(list, "spr_center").error);
    EXPECT_TRUE(Get(list, "entrance_air_kerma_gy").value);
    for (const char* key : {"dose_phantom_gy", "dose_bone_gy", "dose_to_kerma", "cnr_bone",
                            "cnr2_per_dose_lung", "spr_center_multiple"}) {
        EXPECT_TRUE(Get(list, key).applies) << key;
        EXPECT_FALSE(Get(list, key).value) << key;
    }
}

TEST(TeachingFigures, AWaterSlabHasNoBoneOrLungFigures) {
    RunContext c;
    c.description = {1, 20.0, 34.0, false};
    c.map = frontend::ReadPhantomMap(1, SHADOWBENCH_DATA_DIR);
    const FigureList list = TeachingFigures(MakeRun(BoneLungTallies(), std::nullopt), c);
    for (const char* key : {"contrast_bone", "contrast_lung_primary", "cnr_bone", "cnr2_per_dose_lung",
                            "dose_bone_gy", "dose_lung_gy"})
        EXPECT_FALSE(Get(list, key).applies) << key;
    EXPECT_TRUE(Get(list, "dose_water_gy").applies);
}

}  // namespace
}  // namespace figures
