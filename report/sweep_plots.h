#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "sweep_table.h"
#include "texts.h"

// One plot per figure of a sweep table: the figure against the swept key with the most values, one line per
// combination of the other swept keys' values, error bars from the figure's "_err" column.
namespace report {

struct SweepPlot {
    std::string key;  // the figure's column
    QByteArray png;
};

std::vector<SweepPlot> SweepPlots(const SweepTable& table, Lang lang);

}  // namespace report
