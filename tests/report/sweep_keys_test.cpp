// The swept keys of a sweep's table: every key `exercise --sweep` varies stands before the figures, the
// geometry's keys too, so a sweep over the air gap is plotted against it.
#include <gtest/gtest.h>

#include "report/sweep_table.h"

namespace report {
namespace {

TEST(SweepTable, TheGeometrysKeysAreSweptKeys) {
    SweepTable table;
    table.header = {"result", "grid", "sid", "air-gap", "grid-focus", "hvl_al_mm", "spr_center"};
    EXPECT_EQ(table.swept_columns(), (std::vector<std::size_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace report
