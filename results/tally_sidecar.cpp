/*
 * Writes and reads a run's side tallies: a directory beside the result file holding index.txt and
 * one .npy file per array. Writing builds the arrays and then the index in a ".part" directory,
 * and only then swaps it in for the earlier directory. Reading accepts the directory only when the
 * index names the expected format and records the same platform::file_fnv1a64 value as the current
 * result file. It then cuts the flat arrays back into per-batch and per-origin vectors. The two
 * later per-batch arrays are written only when every batch holds them, and read only when the
 * index names them.
 */
#include "results/tally_sidecar.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <string>
#include <system_error>

#include "platform/arrays/file_identity.h"
#include "platform/arrays/npy_file.h"
#include "platform/text/atomic_text_file.h"
#include "platform/text/input_error.h"
#include "platform/text/line_reader.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexFile = "index.txt";
constexpr const char* kFormat = "shadowbench side tallies 1";
constexpr std::size_t kSide = 200;
// Here kPixels counts the pixels of one image, 200 × 200 = 40000, and is the length of each image
// slice cut by part_of.
constexpr std::size_t kPixels = kSide * kSide;
constexpr std::size_t kBins = 300;
constexpr std::size_t kBatches = kHistoryBatches;

// The arrays of a sidecar, each a .npy file of its own.
struct ArrayFile {
    const char* name;
    std::vector<std::size_t> shape;
};
const ArrayFile kEmitted{"emitted_kev.npy", {kBatches}};
const ArrayFile kImparted{"imparted_kev.npy", {kBatches, kTissues}};
const ArrayFile kLeaving{"leaving_kev.npy", {kBatches, kFaces}};
const ArrayFile kPrimary{"primary_kev.npy", {kBatches, kSide, kSide}};
const ArrayFile kScatter{"scatter_kev.npy", {kBatches, kSide, kSide}};
const ArrayFile kScatterByOrigin{"scatter_by_origin_kev.npy", {kScatterOrigins, kSide, kSide}};
const ArrayFile kEnergySquared{"energy_squared_kev2.npy", {kSide, kSide}};
const ArrayFile kSpectrumByOrigin{"scatter_spectrum_by_origin.npy", {kScatterOrigins, kBins}};
const ArrayFile kEnergySquaredByBatch{"energy_squared_by_batch_kev2.npy", {kBatches, kSide, kSide}};
const ArrayFile kDetectorSpectrumByBatch{"detector_spectrum_by_batch.npy", {kBatches, kBins}};
// The index lists the arrays in this order.
const ArrayFile* const kArrays[] = {&kEmitted,
                                    &kImparted,
                                    &kLeaving,
                                    &kPrimary,
                                    &kScatter,
                                    &kScatterByOrigin,
                                    &kEnergySquared,
                                    &kSpectrumByOrigin,
                                    &kEnergySquaredByBatch,
                                    &kDetectorSpectrumByBatch};

// Arrays per batch kept since the side tallies' first format: folders without them still read, with
// these parts of their batches left empty, and side tallies read from such a folder are written without.
struct LaterBatchArray {
    const ArrayFile* file;
    // A pointer to the BatchTallies vector that the array fills, used as b.*part.
    std::vector<double> BatchTallies::*part;
};
const LaterBatchArray kLaterBatchArrays[] = {{&kEnergySquaredByBatch, &BatchTallies::energy_squared},
                                             {&kDetectorSpectrumByBatch, &BatchTallies::detector_spectrum}};

bool Keeps(const TallySidecar& t, const LaterBatchArray& a) {
    // With no batches, all_of gives true; write_arrays refuses that case before it uses this.
    return std::ranges::all_of(t.batches, [&](const BatchTallies& b) { return !(b.*a.part).empty(); });
}

// The arrays that side tallies have.
std::vector<const ArrayFile*> ArraysOf(const TallySidecar& t) {
    std::vector<const ArrayFile*> arrays;
    for (const ArrayFile* file : kArrays)
        if (std::ranges::none_of(kLaterBatchArrays,
                                 [&](const LaterBatchArray& a) { return a.file == file && !Keeps(t, a); }))
            arrays.push_back(file);
    return arrays;
}

std::string identity_text(std::uint64_t identity) {
    char text[17];
    // Sixteen hex digits, zero-padded, with one more byte for the terminator. This is the same
    // text the reader compares against.
    std::snprintf(text, sizeof text, "%016" PRIx64, identity);
    return text;
}

std::string shape_text(const std::vector<std::size_t>& shape) {
    std::string text;
    // For example, {kBatches, 200, 200} becomes "<kBatches> 200 200". The same text goes into the
    // index and into shape error reports.
    for (std::size_t extent : shape) text += (text.empty() ? "" : " ") + std::to_string(extent);
    return text;
}

// --- Writing ---------------------------------------------------------------------------------------

// Writes an array from the parts along its first extent, part(p) giving the values of part p.
template <class Part>
void write_array(const fs::path& dir, const ArrayFile& array, Part part) {
    std::vector<double> values;
    // The parts are concatenated along the first extent, so part p occupies values p × (size of
    // one part) onward, which is the layout part_of cuts back apart.
    for (std::size_t p = 0; p < array.shape[0]; ++p) {
        const auto& v = part(p);
        values.insert(values.end(), v.begin(), v.end());
    }
    platform::write_npy(dir / array.name, array.shape, values);
}

void write_arrays(const TallySidecar& t, const fs::path& dir) {
    const std::vector<BatchTallies>& b = t.batches;
    // This throws before any file is written, so each array below can index b by every p up to
    // kBatches.
    if (b.size() != kBatches)
        throw platform::OutputError(dir.string(), "the side tallies lack history batches");
    using Image = const PixelImage&;
    // std::array{...} wraps the single value as a range of one, so it can be appended like the
    // other parts.
    write_array(dir, kEmitted, [&](std::size_t p) { return std::array{b[p].emitted_kev}; });
    write_array(dir, kImparted, [&](std::size_t p) { return b[p].imparted_kev; });
    write_array(dir, kLeaving, [&](std::size_t p) { return b[p].leaving_kev; });
    // Returning a reference through Image, instead of by value, spares a copy of each image for
    // every batch.
    write_array(dir, kPrimary, [&](std::size_t p) -> Image { return b[p].primary; });
    write_array(dir, kScatter, [&](std::size_t p) -> Image { return b[p].scatter; });
    write_array(dir, kScatterByOrigin, [&](std::size_t p) -> Image { return t.scatter_by_origin[p]; });
    write_array(dir, kSpectrumByOrigin,
                [&](std::size_t p) -> Image { return t.scatter_spectrum_by_origin[p]; });
    // energy_squared is written whole: it has no batch or origin extent to assemble.
    platform::write_npy(dir / kEnergySquared.name, kEnergySquared.shape, t.energy_squared);
    for (const LaterBatchArray& a : kLaterBatchArrays)
        if (Keeps(t, a)) write_array(dir, *a.file, [&](std::size_t p) -> Image { return b[p].*a.part; });
}

std::string number_text(double value) {
    char text[32];
    // %.17g gives enough digits that std::stod reads back the same double.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

void write_index(const TallySidecar& t, const fs::path& result_file, const fs::path& dir) {
    // The index is written inside the part directory, after all the arrays.
    platform::AtomicTextFile index(dir / kIndexFile);
    const std::string histories = number_text(t.histories);
    index.write_line(std::string("format: ") + kFormat);
    index.write_line("result_file: " + result_file.filename().string());
    // The result file's identity at writing time. ReadTallySidecar treats the tallies as absent
    // once the result file no longer matches it.
    index.write_line("result_fnv1a64: " + identity_text(platform::file_fnv1a64(result_file)));
    index.write_line("seed: " + std::to_string(t.seed));
    index.write_line(std::string("histories: ") + histories);
    index.write_line("batches: " + std::to_string(kBatches));
    // Only a geometry of the run's own is written, so the fixed geometry's side tallies stay as they were.
    if (!t.geometry.is_fixed()) {
        index.write_line("sid_cm: " + number_text(t.geometry.sid_cm));
        index.write_line("air_gap_cm: " + number_text(t.geometry.air_gap_cm));
        index.write_line("grid_focus_cm: " + number_text(t.geometry.grid_focus_cm));
    }
    // These entries are the shapes of the files written. read_batches looks up the later arrays by
    // these names.
    for (const ArrayFile* a : ArraysOf(t))
        index.write_line(std::string(a->name) + ": " + shape_text(a->shape));
    index.commit();
}

// Puts the finished directory `part` in the place of `target`, keeping the old one until then.
void replace_directory(const fs::path& part, const fs::path& target) {
    // The earlier directory is moved aside to "<target>.old" rather than deleted, and removed only
    // after the new one is in place. If the final rename throws, the earlier tallies remain under
    // ".old".
    fs::path old = target;
    old += ".old";
    // A ".old" left behind by an earlier interrupted swap is cleared first, so the rename aside
    // finds no directory in the way.
    fs::remove_all(old);
    if (fs::exists(target)) fs::rename(target, old);
    fs::rename(part, target);
    fs::remove_all(old);
}

// --- Reading ---------------------------------------------------------------------------------------

std::map<std::string, std::string> read_index(const fs::path& path) {
    platform::LineReader in(path);
    std::map<std::string, std::string> entries;
    std::string line;
    while (in.try_next_line(line)) {
        // The split is at the first ": ", so a value may itself contain ": ". A repeated key keeps
        // its last value.
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos) in.fail("a line \"key: value\"", 0, line);
        entries[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return entries;
}

const std::string& entry(const std::map<std::string, std::string>& index, const fs::path& path,
                         const std::string& key) {
    const auto found = index.find(key);
    if (found == index.end()) throw platform::InputError(path.string(), 0, "a line \"" + key + ": ...\"");
    return found->second;
}

std::vector<double> read_array(const fs::path& dir, const ArrayFile& array) {
    platform::NpyArray read = platform::read_npy(dir / array.name);
    // A wrong shape is refused here, so the per-batch and per-origin slicing below always stays
    // inside the values.
    if (read.shape != array.shape)
        throw platform::InputError((dir / array.name).string(), 0,
                                   "an array of shape " + shape_text(array.shape), 0, shape_text(read.shape));
    return std::move(read.values);
}

std::vector<double> part_of(const std::vector<double>& values, std::size_t p, std::size_t each) {
    // The slice is [p × each, (p + 1) × each). For example, p = 2 and each = 300 give values 600 …
    // 899.
    return {values.begin() + static_cast<std::ptrdiff_t>(p * each),
            values.begin() + static_cast<std::ptrdiff_t>((p + 1) * each)};
}

// The run's own geometry, where the index has one; the fixed geometry otherwise.
void read_geometry(const std::map<std::string, std::string>& index, const fs::path& path, RunGeometry& g) {
    const std::pair<const char*, double*> keys[] = {
        {"sid_cm", &g.sid_cm}, {"air_gap_cm", &g.air_gap_cm}, {"grid_focus_cm", &g.grid_focus_cm}};
    for (const auto& [key, value] : keys) {
        const auto found = index.find(key);
        if (found == index.end()) continue;
        std::size_t used = 0;
        try {
            *value = std::stod(found->second, &used);
        } catch (const std::logic_error&) {
        }
        // used == 0 catches a value std::stod refused (both its exceptions are logic_error) and
        // leaves the field as it was. A shorter used catches trailing text, such as "150cm", where
        // used is 3 of 5.
        if (used == 0 || used != found->second.size())
            throw platform::InputError(path.string(), 0, std::string("a number of cm after ") + key + ":", 0,
                                       found->second);
    }
}

void read_batches(const std::map<std::string, std::string>& index, const fs::path& dir, TallySidecar& t) {
    // All five arrays are read and shape-checked before the batches are resized, so a bad file
    // throws before any batch is filled.
    const std::vector<double> emitted = read_array(dir, kEmitted);
    const std::vector<double> imparted = read_array(dir, kImparted);
    const std::vector<double> leaving = read_array(dir, kLeaving);
    const std::vector<double> primary = read_array(dir, kPrimary);
    const std::vector<double> scatter = read_array(dir, kScatter);
    t.batches.resize(kBatches);
    for (std::size_t p = 0; p < kBatches; ++p) {
        BatchTallies& b = t.batches[p];
        b.emitted_kev = emitted[p];
        for (std::size_t m = 0; m < kTissues; ++m) b.imparted_kev[m] = imparted[p * kTissues + m];
        for (std::size_t f = 0; f < kFaces; ++f) b.leaving_kev[f] = leaving[p * kFaces + f];
        b.primary = part_of(primary, p, kPixels);
        b.scatter = part_of(scatter, p, kPixels);
    }
    // Named in the index of every folder that keeps them: missing then, they are an error like any other.
    for (const LaterBatchArray& a : kLaterBatchArrays) {
        // The key is the array's file name, as write_index writes it. A folder without these
        // arrays leaves these vectors empty in every batch.
        if (!index.contains(a.file->name)) continue;
        const std::vector<double> values = read_array(dir, *a.file);
        // The shape check makes this division exact: 40000 values per batch for the energy squared
        // and 300 for the detector spectrum.
        const std::size_t each = values.size() / kBatches;
        for (std::size_t p = 0; p < kBatches; ++p) t.batches[p].*a.part = part_of(values, p, each);
    }
}

}  // namespace

fs::path TallySidecarPath(const fs::path& result_file) {
    fs::path path = result_file;
    // A result file whose own name ends in ".tallies" keeps it: its side tallies must never take its place.
    if (path.extension() == ".tallies") return path += ".tallies";
    return path.replace_extension(".tallies");
}

void WriteTallySidecar(const TallySidecar& tallies, const fs::path& result_file) {
    const fs::path target = TallySidecarPath(result_file);
    fs::path part = target;
    // For example, "run.tallies.part", a sibling of the target, so the final rename stays in the
    // same directory.
    part += ".part";
    // Only earlier side tallies are replaced; a file of that name (another result file, say) is kept.
    if (fs::exists(target) && !fs::is_directory(target))
        throw platform::OutputError(target.string(),
                                    "a file that is not side tallies has that name; it was left as it is");
    try {
        // A ".part" left by an earlier failed write is cleared before the new one is built.
        fs::remove_all(part);
        fs::create_directory(part);
        write_arrays(tallies, part);
        write_index(tallies, result_file, part);
        replace_directory(part, target);
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        fs::remove_all(part, ignored);
        throw platform::OutputError(target.string(), e.code().message());
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(part, ignored);
        throw;
    }
}

std::optional<TallySidecar> ReadTallySidecar(const fs::path& result_file) {
    const fs::path dir = TallySidecarPath(result_file);
    // Without the result file, no identity can be computed to compare, so the tallies count as
    // absent, not as an error.
    if (!fs::is_directory(dir) || !fs::exists(result_file)) return std::nullopt;
    const fs::path index_path = dir / kIndexFile;
    const std::map<std::string, std::string> index = read_index(index_path);
    if (entry(index, index_path, "format") != kFormat)
        throw platform::InputError(index_path.string(), 1, std::string("format: ") + kFormat, 0,
                                   entry(index, index_path, "format"));
    // A different identity means the tallies belong to an earlier content of the result file. They
    // are ignored, not reported.
    if (entry(index, index_path, "result_fnv1a64") != identity_text(platform::file_fnv1a64(result_file)))
        return std::nullopt;

    TallySidecar t;
    try {
        // std::stoul and std::stod throw invalid_argument or out_of_range, both logic_error, and
        // either becomes one InputError.
        t.seed = static_cast<std::uint32_t>(std::stoul(entry(index, index_path, "seed")));
        t.histories = std::stod(entry(index, index_path, "histories"));
    } catch (const std::logic_error&) {
        throw platform::InputError(index_path.string(), 0, "a whole seed and a number of histories");
    }
    // Keys that are missing leave the default fixed geometry in t. This matches write_index, which
    // writes them only for another geometry.
    read_geometry(index, index_path, t.geometry);
    read_batches(index, dir, t);
    const std::vector<double> by_origin = read_array(dir, kScatterByOrigin);
    const std::vector<double> spectra = read_array(dir, kSpectrumByOrigin);
    // Both arrays have kScatterOrigins as their first extent, so every origin gets its 40000-pixel
    // image and its 300-bin spectrum.
    for (std::size_t o = 0; o < kScatterOrigins; ++o) {
        t.scatter_by_origin[o] = part_of(by_origin, o, kPixels);
        t.scatter_spectrum_by_origin[o] = part_of(spectra, o, kBins);
    }
    t.energy_squared = read_array(dir, kEnergySquared);
    return t;
}

void RemoveTallySidecar(const fs::path& result_file) {
    const fs::path dir = TallySidecarPath(result_file);
    std::error_code ec;
    // Only a directory that holds an index.txt is removed, so anything else of that name stays.
    // The error_code overloads make this silent: failures are neither thrown nor reported.
    if (fs::is_directory(dir, ec) && fs::is_regular_file(dir / kIndexFile, ec)) fs::remove_all(dir, ec);
}

}  // namespace frontend
