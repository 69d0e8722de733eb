// The one list of figures as printed and tabulated: "n/a" for a figure that cannot be formed, nothing for
// one that does not apply, an `_err` line where a figure has an error.
#include <gtest/gtest.h>

#include <sstream>

#include "figures/figure_list.h"

namespace figures {
namespace {

FigureList Sample() {
    return {
        {"spr_center", 0.53216, 0.01234, true, true, "", "0.0000"},
        {"mean_energy_exit_kev", 55.125, std::nullopt, false, true, "keV", "0.00"},
        {"dose_bone_gy", std::nullopt, std::nullopt, true, true, "Gy", "0.0000E+00"},
        {"contrast_lung", std::nullopt, std::nullopt, true, false, "", "0.0000"},
        {"entrance_air_kerma_gy", 3.21e-16, 0.0, true, true, "Gy", "0.0000E+00"},
    };
}

TEST(FigureList, PrintsValuesErrorsAndNaButLeavesOutWhatDoesNotApply) {
    std::ostringstream out;
    PrintFigures(out, Sample());
    EXPECT_EQ(out.str(),
              "spr_center: 0.5322\n"
              "spr_center_err: 0.0123\n"
              "mean_energy_exit_kev: 55.13\n"
              "dose_bone_gy: n/a\n"
              "dose_bone_gy_err: n/a\n"
              "entrance_air_kerma_gy: 3.2100E-16\n"
              "entrance_air_kerma_gy_err: 0.0000E+00\n");
}

TEST(FigureList, TableColumnsFollowTheListAndLeaveMissingFiguresEmpty) {
    const FigureList list = Sample();
    const std::vector<std::string> columns = TableColumns(list);
    EXPECT_EQ(columns, (std::vector<std::string>{"spr_center", "spr_center_err", "mean_energy_exit_kev",
                                                 "dose_bone_gy", "dose_bone_gy_err", "contrast_lung",
                                                 "contrast_lung_err", "entrance_air_kerma_gy",
                                                 "entrance_air_kerma_gy_err"}));
    EXPECT_EQ(TableFields(list, columns), (std::vector<std::string>{"0.5322", "0.0123", "55.13", "", "", "",
                                                                    "", "3.2100E-16", "0.0000E+00"}));
    // A column the list does not have, as when a table takes its columns from another run's list.
    EXPECT_EQ(TableFields(list, {"cnr_bone", "cnr_bone_err"}), (std::vector<std::string>{"", ""}));
}

// An exact figure says so instead of an error of 0; a figure that rests on too few photons says why it is
// missing, and stays empty in a table like any other missing figure.
TEST(FigureList, ExactErrorsAndReasonsForMissingValues) {
    Figure kerma{"entrance_air_kerma_gy", 3.21e-16, 0.0, true, true, "Gy", "0.0000E+00"};
    kerma.exact = true;
    Figure spr{"spr_center", std::nullopt, std::nullopt, true, true, "", "0.0000"};
    spr.why_not = "about 37 primary photons at the centre, fewer than 100";
    const FigureList list = {kerma, spr};
    std::ostringstream out;
    PrintFigures(out, list);
    EXPECT_EQ(out.str(),
              "entrance_air_kerma_gy: 3.2100E-16\n"
              "entrance_air_kerma_gy_err: exact\n"
              "spr_center: n/a (about 37 primary photons at the centre, fewer than 100)\n"
              "spr_center_err: n/a\n");
    EXPECT_EQ(TableFields(list, TableColumns(list)),
              (std::vector<std::string>{"3.2100E-16", "exact", "", ""}));
}

}  // namespace
}  // namespace figures
