#pragma once

#include <cstdio>
#include <fstream>

// The four benchmark cases that bench/run times on both engines, and the run-conditions file of each.
namespace bench {

struct BenchCase {
    int number;
    const char* description;
    int phantom_type;
    double field;
    bool grid;
};

inline const BenchCase cases[] = {
    {1, "water 20 cm, field 34 cm, no grid", 1, 34.0, false},
    {2, "water 20 cm, field 34 cm, grid", 1, 34.0, true},
    {3, "bone-lung phantom, field 34 cm, no grid", 2, 34.0, false},
    {4, "chest phantom, field 36 cm, grid", 3, 36.0, true},
};

inline void write_conditions(const BenchCase& c, double histories) {
    char text[128];
    std::snprintf(text, sizeof text, "%02d\r\n20.0\r\n%04.1f\r\n%02d\r\n%.2E\r\nbench_case%d.data\r\n", c.phantom_type,
                  c.field, c.grid ? 1 : 0, histories, c.number);
    std::ofstream("Phantom.dat", std::ios::binary) << text;
}

// The case of that number, or nullptr.
inline const BenchCase* find_case(int number) {
    for (const BenchCase& c : cases)
        if (c.number == number) return &c;
    return nullptr;
}

}  // namespace bench
