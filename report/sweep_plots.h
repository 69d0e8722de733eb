#pragma once

#include <QByteArray>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sweep_table.h"
#include "texts.h"

// One plot per figure of a sweep table: the figure against the swept key with the most values, one line per
// combination of the other swept keys' values, error bars from the figure's "_err" column.
namespace report {

struct SweepPlot {
    std::string key;  // the figure's column
    QByteArray png;
    bool empty = false;  // not one point: every case rests on too few photons or has no value
};

// What the table does not say of its figures.
struct PlotFacts {
    std::map<std::string, std::string> units;               // by key; none for a pure number
    std::set<std::pair<std::size_t, std::string>> too_few;  // (row, key) resting on too few photons: no point
};

// The figures given per history in Gy are left out where the table gives them per 10⁸ histories too.
std::vector<SweepPlot> SweepPlots(const SweepTable& table, const PlotFacts& facts, Lang lang);

}  // namespace report
