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
    const char* incident_caption;
    const char* energy_axis;
    const char* relative_photons_axis;
    const char* images;
    const char* images_caption;
    const char* profile_caption;  // followed by the row
    const char* spectra;
    const char* spectra_incident_caption;
    const char* spectra_exit_caption;
    const char* figures;
    const char* figure;
    const char* value;
    const char* error;
    const char* unit;
    const char* sweep_plots;
    const char* grid_table;
    const char* grid_table_missing;
    const char* glossary;
};

const Texts& TextsFor(Lang lang);

// The name a figure key goes by, and what it means in a student's words; the key itself and nothing for a
// key the report does not know.
std::string FigureName(const std::string& key, Lang lang);
std::string FigureMeaning(const std::string& key, Lang lang);

}  // namespace report
