// shadowbench-batch: the programs' computations without windows, one subcommand each, in the current
// directory as the windowed programs work.
#include <iostream>
#include <string>
#include <vector>

#include "exercise_command.h"
#include "drawing/pictures.h"
#include "render_command.h"
#include "report_command.h"
#include "run_command.h"
#include "spectrum_command.h"

namespace {

// Printed to standard output when help is asked for, and to standard error, with status 2, when
// the subcommand is missing or unknown.
void PrintUsage(std::ostream& out) {
    out << "usage: shadowbench-batch SUBCOMMAND [OPTIONS]   (SUBCOMMAND --help tells more)\n"
        << "subcommands:\n"
        << "  " << batch::kSpectrumUsage << "\n"
        << "      the tube spectrum, as tubegen computes it: writes B_tubegen.dat\n"
        << "  " << batch::kRunUsage << "\n"
        << "      a Monte Carlo run, as \"Go\" starts it: writes Phantom.dat, runs the engine to NAME.data\n"
        << "  " << batch::kRenderUsage << "\n"
        << "      the result viewer's and the spectra view's pictures (PNG), their numbers (CSV), the "
           "figures\n"
        << "  " << batch::kExerciseUsage << "\n"
        << "      all three in a row; with --sweep one exercise per value, and a summary table\n"
        << "  " << batch::kReportUsage << "\n"
        << "      a lab report of a result or a sweep: one HTML page and one PDF\n";
}

}  // namespace

// The first argument picks the subcommand and is removed; the rest go to it whole, and its return
// value becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string subcommand = args.front();
    args.erase(args.begin());
    // Help is handled before the picture session is made, so asking for it starts no session.
    if (subcommand == "--help" || subcommand == "-h" || subcommand == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    // Made here, so the windowing layer it may start ends with main.
    drawing::PictureSession pictures;
    // spectrum and run draw no pictures, so they are not given the session.
    if (subcommand == "spectrum") return batch::RunSpectrumCommand(args, std::cout, std::cerr);
    if (subcommand == "run") return batch::RunRunCommand(args, std::cout, std::cerr);
    if (subcommand == "render") return batch::RunRenderCommand(args, pictures, std::cout, std::cerr);
    if (subcommand == "report") return batch::RunReportCommand(args, pictures, std::cout, std::cerr);
    if (subcommand == "exercise") return batch::RunExerciseCommand(args, pictures, std::cout, std::cerr);
    std::cerr << "shadowbench-batch: unknown subcommand \"" << subcommand << "\"\n";
    PrintUsage(std::cerr);
    return 2;
}
