#include "figures/teaching_figures.h"

#include <algorithm>
#include <cmath>

#include "figures/air_kerma.h"
#include "figures/phantom_mass.h"

namespace figures {
namespace {

using frontend::ScatterOrigin;
using frontend::Tissue;

constexpr double kMicro = 1e6;
constexpr double kReferenceHistories = 1e8;  // the histories a full exercise proposes

// Patterns: fluences in keV, ratios, energies, CNR and its merit, doses and kerma per history (Gy).
constexpr const char* kKev = "0.0";
constexpr const char* kRatio = "0.0000";
constexpr const char* kEnergy = "0.00";
constexpr const char* kCnr = "0.0000";
constexpr const char* kMerit = "0.000E+00";
constexpr const char* kPerHistory = "0.0000E+00";
constexpr const char* kMicrogray = "0.0000E+00";

Figure Of(const std::string& key, const Estimate& e, const char* unit, const char* pattern,
          bool applies = true) {
    Figure f{key, e.value, e.error, true, applies, unit, pattern};
    f.replicas = e.replicas;
    return f;
}

// A figure that nothing drawn enters: its error is 0, and said to be exact.
Figure Exact(const std::string& key, const std::optional<double>& value, const char* unit,
             const char* pattern) {
    Figure f{key, value, value ? std::optional<double>(0.0) : std::nullopt, true, true, unit, pattern};
    f.exact = value.has_value();
    return f;
}

Estimate Scaled(Estimate e, double factor) {
    if (e.value) *e.value *= factor;
    if (e.error) *e.error *= factor;
    for (double& r : e.replicas) r *= factor;
    return e;
}

std::size_t At(Tissue t) {
    return static_cast<std::size_t>(t);
}

// The energy at the centre, keV; a leave-one-out sample scaled up to the whole run.
Estimate CentreEnergy(const Run& run, bool scatter) {
    return Estimated(run, [scatter](const Sample& s) {
        const CentreSums c = SumOverCentre(*s.tallies);
        return std::optional<double>((scatter ? c.scatter : c.primary) / s.share);
    });
}

// A ratio over the centre's primary energy rests on its photons: with N of them its relative bias is
// about 1/N and its relative error at least 1/sqrt(N), so below this the bias is more than a tenth of the
// error and one standard error no longer describes the skewed spread of the ratio.
constexpr double kFewestCentrePrimaries = 100;

// Why a ratio over the centre's primary energy is not given: the primary photons there (the energy over
// the primary photons' mean energy at the detector) are too few; empty when they suffice.
std::string TooFewAtTheCentre(const Run& run) {
    // Without a primary spectrum no primary photon arrived, and the ratio is not formed anyway.
    const std::optional<double> mean = MeanEnergy(*run.whole.tallies, 1);
    if (!mean) return {};
    const double photons = SumOverCentre(*run.whole.tallies).primary / *mean;
    if (photons >= kFewestCentrePrimaries) return {};
    return "about " + std::to_string(static_cast<long long>(std::lround(photons))) +
           " primary photons at the centre, fewer than " +
           std::to_string(static_cast<int>(kFewestCentrePrimaries));
}

// A figure left out, with the reason, when the reason is not empty and the figure was formed (one that
// cannot be formed at all, without side tallies, stays a plain n/a).
Figure Unless(Figure f, const std::string& reason) {
    if (reason.empty() || !f.value) return f;
    f.value = f.error = std::nullopt;
    f.replicas.clear();
    f.why_not = reason;
    return f;
}

// The mean energy over a spectrum of photons, bin n (0.5 n keV) at [n − 1].
std::optional<double> SpectrumMean(const std::vector<double>& photons) {
    double count = 0, energy = 0;
    for (std::size_t n = 1; n <= photons.size(); ++n) {
        count += photons[n - 1];
        energy += 0.5 * static_cast<double>(n) * photons[n - 1];
    }
    if (count <= 0) return std::nullopt;
    return energy / count;
}

// The mean energy of the photons at the detector and its standard error: the jackknife over the batches'
// spectra where the side tallies keep them (the expected-value detector's photons are fractions, whose
// spread no count tells). Otherwise a history brings at most one photon there, so they are independent
// draws and the error is the standard deviation of their energies over the square root of their number;
// that each energy bin emits a fixed number of photons makes the true error a little smaller
// (bench/paired_error_check compares it with the spread over seeds).
Estimate ExitMeanEnergy(const Run& run) {
    const frontend::ResultTallies& t = *run.whole.tallies;
    const bool batches_kept =
        run.has_side() && !run.side->batches.empty() &&
        std::ranges::none_of(run.side->batches, [](const auto& b) { return b.detector_spectrum.empty(); });
    if (batches_kept) {
        std::vector<double> whole(t.spectrum[3].begin() + 1, t.spectrum[3].end()), all(whole.size(), 0.0);
        for (const frontend::BatchTallies& b : run.side->batches)
            for (std::size_t n = 0; n < all.size(); ++n) all[n] += b.detector_spectrum[n];
        std::vector<std::vector<double>> without;
        for (const frontend::BatchTallies& b : run.side->batches) {
            without.push_back(all);
            for (std::size_t n = 0; n < all.size(); ++n) without.back()[n] -= b.detector_spectrum[n];
        }
        return Jackknife(whole, without, SpectrumMean);
    }
    Estimate e{MeanEnergy(t, 3), std::nullopt, {}};
    if (!e.value) return e;
    double photons = 0, squares = 0;
    for (int n = 1; n <= frontend::kBins; ++n) {
        photons += t.spectrum[3][n];
        squares += t.spectrum[3][n] * (0.5 * n - *e.value) * (0.5 * n - *e.value);
    }
    e.error = std::sqrt(squares) / photons;
    return e;
}

void AddCentre(FigureList& list, const Run& run) {
    list.push_back(Of("primary_center_kev", CentreEnergy(run, false), "keV", kKev));
    list.push_back(Of("scatter_center_kev", CentreEnergy(run, true), "keV", kKev));
    list.push_back(Unless(
        Of("spr_center", Estimated(run, [](const Sample& s) { return SumOverCentre(*s.tallies).spr(); }), "",
           kRatio),
        TooFewAtTheCentre(run)));
    // The emitted spectrum is set, not drawn.
    list.push_back(Exact("mean_energy_incident_kev", MeanEnergy(*run.whole.tallies, 0), "keV", kEnergy));
    list.push_back(Of("mean_energy_exit_kev", ExitMeanEnergy(run), "keV", kEnergy));
}

double CentreSum(const frontend::PixelImage& image) {
    double sum = 0;
    for (int j = kCentreFirst; j <= kCentreLast; ++j)
        for (int i = kCentreFirst; i <= kCentreLast; ++i)
            sum += image[static_cast<std::size_t>((j - 1) * frontend::kPixels + i - 1)];
    return sum;
}

// The scatter at the centre split by where it came from, each part over the centre's primary energy. The
// parts are kept for the whole run only, so a part's error takes the batches' spread of all the centre's
// scatter in proportion to its share of it (as if its photons had the same spread of energies as all the
// scattered ones), with the primary's own.
void AddScatterParts(FigureList& list, const Run& run, bool grid) {
    const char* const keys[frontend::kScatterOrigins] = {
        "spr_center_single_incoherent", "spr_center_single_coherent", "spr_center_multiple",
        "spr_center_in_grid", "spr_center_lead_fluorescence"};
    const Estimate p = CentreEnergy(run, false), s = CentreEnergy(run, true);
    for (int k = 0; k < frontend::kScatterOrigins; ++k) {
        const bool in_grid_only = k == static_cast<int>(ScatterOrigin::InGrid) ||
                                  k == static_cast<int>(ScatterOrigin::LeadFluorescence);
        Estimate part;
        if (run.has_side() && p.value && *p.value > 0) {
            const double sum = CentreSum(run.side->scatter_by_origin[static_cast<std::size_t>(k)]);
            part.value = sum / *p.value;
            if (p.error && s.error && s.value && *s.value > 0) {
                const double var_part = *s.error * *s.error * sum / *s.value;
                part.error = std::sqrt(var_part + *part.value * *part.value * *p.error * *p.error) / *p.value;
            }
        }
        list.push_back(Unless(Of(keys[k], part, "", kRatio, grid || !in_grid_only), TooFewAtTheCentre(run)));
    }
}

struct MaterialRegions {
    const char* name;  // "bone", "lung"
    std::optional<ContrastRegions> regions;
};

void AddContrasts(FigureList& list, const Run& run, const MaterialRegions& m) {
    for (int component : {3, 1}) {
        const std::string key = std::string("contrast_") + m.name + (component == 1 ? "_primary" : "");
        Estimate e;
        if (m.regions)
            e = Estimated(run, [&](const Sample& s) { return Contrast(*s.tallies, component, *m.regions); });
        // Behind a material no photon reached, every batch gives the contrast -1: a spread of 0 that is no
        // error, for none can be formed from no photons.
        if (e.error && MeanFluence(*run.whole.tallies, component, m.regions->material) == 0.0)
            e = {e.value, std::nullopt};
        list.push_back(Of(key, e, "", kRatio, e.value.has_value()));
    }
}

// Σ E² per pixel averaged over a mask: the variance of one pixel's energy there (keV²), for a detector
// that adds up the energies of the photons it receives.
std::optional<double> PixelVariance(const frontend::PixelImage& energy_squared, const PixelMask& mask) {
    double sum = 0;
    int count = 0;
    for (int i = 1; i <= frontend::kPixels; ++i)
        for (int j = 1; j <= frontend::kPixels; ++j)
            if (mask[i][j]) {
                sum += energy_squared[static_cast<std::size_t>((j - 1) * frontend::kPixels + i - 1)];
                ++count;
            }
    if (count == 0) return std::nullopt;
    return sum / count;
}

// The contrast-to-noise ratio at the run's histories: the difference of the mean pixel energies behind
// the material and behind the water beside it in an image component (3 the summed image, 1 the primary
// one), over the standard deviation of one water pixel's energy in the summed image. Both come from the
// sample's own histories, so that the noise's own spread enters the error too: with a smooth image (the
// expected-value detector's) the noise is the larger part of it.
std::optional<double> Cnr(const Sample& s, const ContrastRegions& r, int component) {
    const std::optional<double> material = MeanFluence(*s.tallies, component, r.material);
    const std::optional<double> water = MeanFluence(*s.tallies, component, r.water);
    if (!material || !water || !s.energy_squared) return std::nullopt;
    const std::optional<double> water_variance = PixelVariance(*s.energy_squared, r.water);
    if (!water_variance || *water_variance <= 0) return std::nullopt;
    return std::abs(*material - *water) / s.share / std::sqrt(*water_variance);
}

// The mean absorbed dose per history in Gy of the phantom's tissues (water, lung, bone) or of one of them.
std::optional<double> DosePerHistory(const Sample& s, const TissueMasses& mass,
                                     std::optional<Tissue> tissue) {
    double energy = 0, grams = 0;
    for (Tissue t : {Tissue::Water, Tissue::Lung, Tissue::Bone})
        if (!tissue || *tissue == t) {
            energy += s.imparted_kev[At(t)];
            grams += mass[At(t)];
        }
    if (grams <= 0 || s.histories <= 0) return std::nullopt;
    return energy / grams / s.histories * kGrayPerKevPerGram;
}

// The CNR and CNR²/dose of a material, from the signal difference in an image component: the summed
// image for the large bar, which casts a scatter shadow of its own, or the primary image for a small
// detail of the same material and thickness, too small to change the scatter (the scatter behind it is
// that beside it, so only the primary differs). The noise and the dose are the run's in both.
void AddNoiseOf(FigureList& list, const Run& run, const MaterialRegions& m,
                const std::optional<TissueMasses>& mass, int component, const std::string& suffix) {
    Estimate cnr, merit;
    if (m.regions && run.has_side()) {
        const ContrastRegions& r = *m.regions;
        cnr = Estimated(run, [&](const Sample& s) { return Cnr(s, r, component); });
        // CNR² grows with the histories as the dose does; their ratio is the run's, per µGy.
        if (mass)
            merit = Estimated(run, [&](const Sample& s) -> std::optional<double> {
                const std::optional<double> c = Cnr(s, r, component);
                const std::optional<double> d = DosePerHistory(s, *mass, std::nullopt);
                if (!c || !d || *d <= 0) return std::nullopt;
                return *c * *c / (*d * run.whole.histories * kMicro);
            });
    }
    const bool applies = m.regions && MeanFluence(*run.whole.tallies, 3, m.regions->material) &&
                         MeanFluence(*run.whole.tallies, 3, m.regions->water);
    list.push_back(Of(std::string("cnr_") + m.name + suffix, cnr, "", kCnr, applies));
    list.push_back(
        Of(std::string("cnr2_per_dose_") + m.name + suffix, merit, "1/µGy", kMerit, applies && mass));
}

void AddNoise(FigureList& list, const Run& run, const MaterialRegions& m,
              const std::optional<TissueMasses>& mass) {
    AddNoiseOf(list, run, m, mass, 3, "");
    AddNoiseOf(list, run, m, mass, 1, "_detail");
}

std::optional<double> KermaPerHistory(const Run& run, const RunContext& c) {
    if (!c.air_mu_en) return std::nullopt;
    const RunDescription& d = c.description;
    const double depth = FieldPlaneDepth(d.phantom_type, d.thickness, d.grid, c.geometry.air_gap_cm);
    const double side = EntranceFieldSide(d.field_size, depth, c.geometry.sid_cm);
    const std::optional<double> kev_per_gram =
        AirKermaPerHistory(run.whole.tallies->spectrum, *c.air_mu_en, side);
    if (!kev_per_gram) return std::nullopt;
    return *kev_per_gram * kGrayPerKevPerGram;
}

void AddDoses(FigureList& list, const Run& run, const RunContext& c,
              const std::optional<TissueMasses>& mass) {
    // The emitted spectrum is set, not sampled: each bin emits its share of the histories, so the kerma
    // carries no counting error.
    const std::optional<double> kerma = KermaPerHistory(run, c);
    list.push_back(Exact("entrance_air_kerma_gy", kerma, "Gy", kPerHistory));
    list.push_back(Exact("entrance_air_kerma_ugy_1e8",
                         kerma ? std::optional<double>(*kerma * kMicro * kReferenceHistories) : std::nullopt,
                         "µGy", kMicrogray));

    const auto dose = [&](std::optional<Tissue> tissue) {
        if (!mass || !run.has_side()) return Estimate{};
        return Estimated(run, [&, tissue](const Sample& s) { return DosePerHistory(s, *mass, tissue); });
    };
    const Estimate phantom = dose(std::nullopt);
    list.push_back(Of("dose_phantom_gy", phantom, "Gy", kPerHistory, mass.has_value()));
    list.push_back(Of("dose_phantom_ugy_1e8", Scaled(phantom, kMicro * kReferenceHistories), "µGy",
                      kMicrogray, mass.has_value()));
    const std::pair<const char*, Tissue> tissues[] = {
        {"dose_water_gy", Tissue::Water}, {"dose_lung_gy", Tissue::Lung}, {"dose_bone_gy", Tissue::Bone}};
    for (const auto& [key, tissue] : tissues)
        list.push_back(Of(key, dose(tissue), "Gy", kPerHistory, mass && (*mass)[At(tissue)] > 0));
    Estimate ratio;
    if (kerma && *kerma > 0) ratio = Scaled(phantom, 1 / *kerma);
    list.push_back(Of("dose_to_kerma", ratio, "", kRatio, mass.has_value()));
}

}  // namespace

// How much larger the phantom's mid-plane shows on the detector: the focus-to-detector distance over the
// focus-to-mid-plane distance. It applies to a geometry of the run's own; the fixed one's 100 m leave it 1.
void AddMagnification(FigureList& list, const RunContext& c) {
    const RunDescription& d = c.description;
    const double detector = FieldPlaneDepth(d.phantom_type, d.thickness, d.grid, c.geometry.air_gap_cm);
    const double mid_plane = (d.phantom_type == 1 ? d.thickness : 20.0) / 2;
    const double sid = c.geometry.sid_cm;
    Figure f = Exact("magnification_mid_plane", sid / (sid - (detector - mid_plane)), "", kRatio);
    f.applies = !c.geometry.is_fixed();
    list.push_back(f);
}

BeamRays RaysOf(const RunContext& c) {
    if (c.geometry.is_fixed()) return {};
    const RunDescription& d = c.description;
    return {c.geometry.sid_cm, FieldPlaneDepth(d.phantom_type, d.thickness, d.grid, c.geometry.air_gap_cm)};
}

FigureList TeachingFigures(const Run& run, const RunContext& c) {
    MaterialRegions bone{"bone", std::nullopt}, lung{"lung", std::nullopt};
    std::optional<TissueMasses> mass;
    if (c.map) {
        const auto kinds = PathKinds(*c.map, c.description.field_size, RaysOf(c));
        bone.regions = RegionsOf(kinds, PathKind::Bone);
        lung.regions = RegionsOf(kinds, PathKind::Lung);
        mass = PhantomMasses(*c.map, c.description.grid);
    }
    FigureList list;
    AddCentre(list, run);
    AddContrasts(list, run, bone);
    AddContrasts(list, run, lung);
    AddScatterParts(list, run, c.description.grid);
    AddNoise(list, run, bone, mass);
    AddNoise(list, run, lung, mass);
    AddDoses(list, run, c, mass);
    AddMagnification(list, c);
    return list;
}

}  // namespace figures
