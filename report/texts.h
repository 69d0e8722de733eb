#pragma once

#include <string>

// Every text the report shows, in Japanese (the default, as in the windows) and in English.
namespace report {

enum class Lang { Japanese, English };

struct Texts {
    const char* html_lang;
    const char* title_result;  // followed by the result's name
    const char* title_sweep;   // followed by the table's name
    const char* conditions;
    const char* condition_labels[13];  // the result file's thirteen description lines
    const char* hvl_al;
    const char* hvl_cu;
    const char* hvl_note;
    const char* histories;
    const char* engine;
    const char* seed;
    const char* not_recorded;
    const char* yes;
    const char* no;
    const char* incident_spectrum;
    const char* energy_axis;
    const char* relative_photons_axis;
    const char* images;
    const char* profile_caption;  // with the first and the last row of the band (printf %d, %d)
    const char* spectra;
    const char* spectra_incident_caption;
    const char* spectra_exit_caption;
    const char* figures;
    const char* figure;
    const char* value;
    const char* error;
    const char* unit;
    const char* key;  // heading of the column of the keys `render` prints
    const char* sweep_plots;
    const char* grid_table;
    const char* grid_table_missing;
    const char* glossary;
    // The title block and the first page.
    const char* author;
    const char* date;
    const char* fixed_conditions;
    const char* swept_conditions;
    const char* main_figures;
    const char* case_column;  // heading of the column naming a sweep's case
    const char* too_few;      // in place of a figure resting on too few photons
    // "About 2 primary photons reached the centre of NAME; the figures marked need 100 or more (about
    // 200 histories).": given the result, the count, the count needed and the histories needed, in printf
    // positions 1 to 4.
    const char* too_few_note;
    const char* too_few_none;  // the same for a centre no primary photon reached: result, count needed
    // The same for many cases at once: the cases, of all cases (printf positions 1 and 2), the most
    // photons, the count needed and the histories needed.
    const char* too_few_summary;
    const char* short_run;   // heading of the first page's note on too short runs
    const char* data_files;  // the line of links to the CSV data
    // The report's own pictures.
    const char* fluence_bar;  // the grey bar's title
    const char* position_axis;
    const char* pixel_energy_axis;
    const char* incident_line;
    const char* transmitted_line;
    const char* primary_line;
    const char* scatter_line;
    const char* mean_energy_mark;  // followed by the energy
    const char* images_across;     // the page of images across a sweep's cases
    const char* images_across_caption;
    const char* grid_plots;
    const char* bone_label;
    const char* lung_label;
    const char* all_figures;  // a sweep's table of every figure per case
    // What kNoErrorMark after a value means, where too few photons reached the value's region in some
    // history batch, and where the run kept no batches.
    const char* no_error_few_photons;
    const char* no_error_no_batches;
    const char* no_error_marker;  // a plot's key entry for the open marker of a point without an error
};

// The mark after a value that has no standard error because the run could not form one (an exact value
// has none to form and goes unmarked).
inline constexpr const char* kNoErrorMark = "†";

const Texts& TextsFor(Lang lang);

// The name a figure key goes by, and what it means in a student's words; the key itself and nothing for a
// key the report does not know.
std::string FigureName(const std::string& key, Lang lang);
std::string FigureMeaning(const std::string& key, Lang lang);

// The title of a swept key's axis in words with its unit ("Tube voltage (kV)"), and a value of it as a
// legend names it ("80 kV", "with grid"); the key itself for a key the report does not know.
std::string SweptKeyTitle(const std::string& key, Lang lang);
// The name alone, "Air gap".
std::string SweptKeyName(const std::string& key, Lang lang);
std::string SweptValueText(const std::string& key, const std::string& value, Lang lang);

// A figure's axis title: its name with its unit and the power of ten its numbers are given in, as in
// "Incident air kerma per history (10⁻¹⁶ Gy)"; `exponent` 0 for none.
std::string AxisTitle(const std::string& key, const std::string& unit, int exponent, Lang lang);

}  // namespace report
