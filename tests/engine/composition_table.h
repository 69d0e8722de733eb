#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

// Attenuation read straight from a shipped composition file, independently of the engine's reader.
namespace testsupport {

// A composition file as a table, interpolated log-log on the total with coherent scattering.
class CompositionTable {
  public:
    explicit CompositionTable(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        in >> density_;
        int n;
        in >> n;
        for (int i = 0; i < n; ++i) {
            double e, coh, incoh, photo, with_coh, without_coh;
            in >> e >> coh >> incoh >> photo >> with_coh >> without_coh;
            energy_.push_back(e * 1000);
            total_.push_back(coh + incoh + photo);
            coherent_.push_back(coh);
            incoherent_.push_back(incoh);
            photoelectric_.push_back(photo);
        }
    }
    // Mass attenuation coefficient in cm2/g at e keV (above an edge at the edge energy itself).
    double mu_rho(double e) const { return interpolate(total_, e); }
    // The coefficient of one process alone, likewise.
    double coherent(double e) const { return interpolate(coherent_, e); }
    double incoherent(double e) const { return interpolate(incoherent_, e); }
    double photoelectric(double e) const { return interpolate(photoelectric_, e); }
    double density() const { return density_; }

  private:
    double interpolate(const std::vector<double>& column, double e) const {
        std::size_t k = 1;
        while (energy_[k] <= e) ++k;
        double f = std::log(e / energy_[k - 1]) / std::log(energy_[k] / energy_[k - 1]);
        return std::exp(std::log(column[k - 1]) + f * std::log(column[k] / column[k - 1]));
    }

    double density_ = 0;
    std::vector<double> energy_, total_, coherent_, incoherent_, photoelectric_;
};

}  // namespace testsupport
