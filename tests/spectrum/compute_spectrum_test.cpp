/*
 * Drives the spectrum computation directly, without the batch program. A fixture holds a scratch
 * directory, the constructed attenuation table and the arbitrary filters. Compute passes a
 * StoredBoxes, whose text boxes carry the inputs, to ComputeSpectrum with B_tubegen.dat as the
 * output. The tests read that file back as CR LF lines and check the code page 932 header, the 300
 * bin records and the closing line. They also check that failures and negative thicknesses leave
 * the earlier file and the boxes as they were.
 */
#include "spectrum/compute_spectrum.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text/cp932.h"
#include "platform/text/input_error.h"
#include "platform/text/number_text.h"
#include "test_tables.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/stored_boxes.h"
#include "spectrum/tucker_spectrum.h"

namespace {

using tubegen::Box;
using tubegen::StoredBoxes;

const std::filesystem::path kFixtures = TUBEGEN_FIXTURES;

// The text is split at each CR LF and the separators dropped. Trailing bytes without a CR LF are
// reported as a test failure rather than returned, so every line, the last included, must be
// terminated. Empty input gives no lines.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "bytes after the last CR LF";
    return lines;
}

class ComputeSpectrumTest : public ::testing::Test {
  protected:
    // table_ and filters_ are shared by every Compute call in a test, so a change to either
    // affects the calls after it until the test restores them.
    tubegen::SpectrumResult Compute(StoredBoxes& boxes) {
        return tubegen::ComputeSpectrum(boxes, table_, filters_, file());
    }
    std::vector<std::string> FileLines() const { return CrLfLines(testsupport::read_bytes(file())); }
    std::filesystem::path file() const { return dir_ / "B_tubegen.dat"; }

    tubegen_test::ScratchDir dir_;
    tubegen::AttenuationTable table_ = tubegen_test::ConstructedTable();
    tubegen::ArbitraryFilters filters_;
};

TEST_F(ComputeSpectrumTest, DefaultsWriteTheHeaderAndRecordsByteForByte) {
    StoredBoxes boxes;
    tubegen::SpectrumResult r = Compute(boxes);
    std::vector<std::string> lines = FileLines();
    // The 310 lines are 9 header lines, 300 bin records and one closing line.
    ASSERT_EQ(lines.size(), 310u);
    // "定電圧" in code page 932, spelled out once so that the conversion itself is checked too.
    EXPECT_EQ(lines[0], "\x92\xE8\x93\x64\x88\xB3");
    const char* header[] = {
        "定電圧",
        " 管電圧 = 100 kV",
        " ターゲット角度 = 12度",
        " 固有ろ過 = 2.5 mmAl",
        " 付加フィルタ Al = 0 mm",
        " 付加フィルタ Cu = 0 mm",
        " 任意フィルタ(1) =  : 0 mm",
        " 任意フィルタ(2) =  : 0 mm",
        " 任意フィルタ(3) =  : 0 mm",
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i], platform::to_cp932(header[i])) << "line " << i + 1;
    // Bin i sits at index 8 + i and its energy is i × 0.5, printed with four integer digits and
    // one decimal. Bin 200 is therefore 100.0, the default voltage, where the value is zero.
    EXPECT_EQ(lines[9], "0000.5  0.00000");    // bin 1
    EXPECT_EQ(lines[208], "0100.0  0.00000");  // bin 200: E = V is never reached
    EXPECT_EQ(lines[308], "0150.0  0.00000");  // bin 300
    // The closing line is 1000 times the summary's SpectrumMax, written by number_text.
    EXPECT_EQ(lines[309], platform::number_text(1000 * r.summary.SpectrumMax));
    double sum = 0;
    for (int i = 1; i <= 300; ++i) {
        const std::string& record = lines[8 + i];
        ASSERT_EQ(record.size(), 15u) << "bin " << i;
        // Each record is 15 characters; the value starts after the six-character energy field.
        sum += std::stod(record.substr(6));
    }
    // Each record rounds its value to five decimals, so 300 rounding errors of at most 0.5e-5
    // bound how far the sum may stray from 1.
    EXPECT_NEAR(sum, 1.0, 300 * 0.5e-5);
    // A successful computation fills Text9 and Text8; the failure tests rely on Text9 staying
    // empty.
    EXPECT_FALSE(boxes.Text(Box::Text9).empty());
    EXPECT_FALSE(boxes.Text(Box::Text8).empty());
}

// The same composition file is added twice and a 950 mm thickness is accepted. Text1 asks for 160
// kV, which the header shows clamped to 150. The angle "16.50" is printed as 16.5, while the
// aluminium "1.0" keeps its typed form.
TEST_F(ComputeSpectrumTest, HeaderNamesThreeArbitraryFilters) {
    tubegen::AddArbitraryFilter(filters_, kFixtures / "Edge.ele", 1.5);
    tubegen::AddArbitraryFilter(filters_, kFixtures / "Window-cp932.ele", 0.5);
    tubegen::AddArbitraryFilter(filters_, kFixtures / "Edge.ele", 950);
    StoredBoxes boxes;
    boxes.rect_type = tubegen::kSinglePhase;
    boxes.SetText(Box::Text1, "160");
    boxes.SetText(Box::Text5, "16.50");
    boxes.SetText(Box::Text3, "1.0");
    boxes.SetText(Box::Text4, "0.1");
    Compute(boxes);
    std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 310u);
    EXPECT_EQ(lines[0], platform::to_cp932("単相全波"));
    EXPECT_EQ(lines[1], platform::to_cp932(" 管電圧 = 150 kV"));
    EXPECT_EQ(lines[2], platform::to_cp932(" ターゲット角度 = 16.5度"));
    EXPECT_EQ(lines[4], platform::to_cp932(" 付加フィルタ Al = 1.0 mm"));
    EXPECT_EQ(lines[5], platform::to_cp932(" 付加フィルタ Cu = 0.1 mm"));
    EXPECT_EQ(lines[6], platform::to_cp932(" 任意フィルタ(1) = Edge test material : 1.5 mm"));
    // The name is copied as the composition file holds it, not converted a second time.
    EXPECT_EQ(lines[7], platform::to_cp932(" 任意フィルタ(2) = ") +
                            "\x83\x78\x83\x8A\x83\x8A\x83\x45\x83\x80\x91\x8B" + " : 0.5 mm");
    EXPECT_EQ(lines[8], platform::to_cp932(" 任意フィルタ(3) = Edge test material : 950 mm"));
}

// Each case breaks one input, a box or the aluminium column, and expects SpectrumError. The
// earlier file must stay byte for byte, Text9 must stay empty, and the directory must hold only
// that file.
TEST_F(ComputeSpectrumTest, FailuresLeaveThePreviousFileAndTheBoxes) {
    StoredBoxes good;
    Compute(good);
    const std::string before = testsupport::read_bytes(file());

    struct Case {
        const char* what;
        Box box;
        const char* text;
        // A positive mu_al fills the whole aluminium column with it, which in that case pushes the
        // aluminium HVL past 30 mm.
        double mu_al;  // 0: the constructed aluminium
    };
    const Case cases[] = {
        {"target angle 0", Box::Text5, "0", 0},
        {"target angle past 90", Box::Text5, "135", 0},
        {"every photon absorbed", Box::Text4, "1e5", 0},
        {"filtration that overflows", Box::Text2, "-1e4", 0},
        {"aluminium HVL above 30 mm", Box::Text2, "2.5", 0.01},
    };
    for (const Case& c : cases) {
        StoredBoxes boxes;
        boxes.SetText(c.box, c.text);
        if (c.mu_al > 0) table_.MuAl.fill(c.mu_al);
        EXPECT_THROW(Compute(boxes), tubegen::SpectrumError) << c.what;
        // The table is rebuilt after each case so an altered aluminium column cannot reach the
        // next one.
        table_ = tubegen_test::ConstructedTable();
        EXPECT_EQ(testsupport::read_bytes(file()), before) << c.what;
        EXPECT_TRUE(boxes.Text(Box::Text9).empty()) << c.what;
        // One entry, B_tubegen.dat: any other would be something the failed computation left
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1)
            << c.what << ": leftovers";
    }
}

// A negative filtration box, computed plainly or with matching, is refused by the caption of its box before
// anything is computed: the voltage box is not yet clamped and the previous file stays.
TEST_F(ComputeSpectrumTest, NegativeThicknessIsRefusedNamingTheBox) {
    StoredBoxes good;
    Compute(good);
    const std::string before = testsupport::read_bytes(file());
    struct Case {
        Box box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {Box::Text2, "-1", "「固有ろ過（AL当量）」に負の値は使えません。0 以上の厚さを入力して下さい。"},
        {Box::Text3, "-0.01", "「アルミ付加フィルタ」に負の値は使えません。0 以上の厚さを入力して下さい。"},
        {Box::Text4, "-2mm", "「銅付加フィルタ」に負の値は使えません。0 以上の厚さを入力して下さい。"},
    };
    // Each thickness is tried with the match flag off and on. The message must match exactly.
    // Text1 still reading "200" shows the refusal came before the voltage was clamped, and the
    // refused box keeps its text as typed.
    for (const Case& c : cases)
        for (bool matching : {false, true}) {
            StoredBoxes boxes;
            boxes.SetText(Box::Text1, "200");
            boxes.SetText(c.box, c.text);
            boxes.match_flag = matching;
            // Text13 is given a value so that matching cannot be refused for lacking one; the
            // refusal has to come from the thickness.
            boxes.SetText(Box::Text13, "3");
            try {
                tubegen::ComputeOrMatchSpectrum(boxes, table_, filters_, file());
                ADD_FAILURE() << c.text << " accepted";
            } catch (const tubegen::SpectrumError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_EQ(boxes.Text(Box::Text1), "200") << c.text;
            EXPECT_EQ(boxes.Text(c.box), c.text);
            EXPECT_TRUE(boxes.Text(Box::Text9).empty()) << c.text;
            EXPECT_EQ(testsupport::read_bytes(file()), before) << c.text << (matching ? " matching" : "");
        }
}

// "-0" is not refused as negative and gives the same N as "0". Zero filtration still yields
// positive HVLs.
TEST_F(ComputeSpectrumTest, ZeroThicknessesStayAllowed) {
    StoredBoxes boxes;
    for (Box box : {Box::Text2, Box::Text3, Box::Text4}) boxes.SetText(box, "0");
    const tubegen::SpectrumResult zero = Compute(boxes);
    for (Box box : {Box::Text2, Box::Text3, Box::Text4}) boxes.SetText(box, "-0");
    EXPECT_EQ(Compute(boxes).N, zero.N);
    EXPECT_GT(zero.HvlAlCm, 0);
    EXPECT_GT(zero.HvlCuMm, 0);
}

// Matching needs a measured value. Without one the exact message is thrown, and since no earlier
// computation ran, no file exists afterwards.
TEST_F(ComputeSpectrumTest, MatchingWithoutMeasuredValueIsRefused) {
    StoredBoxes boxes;
    boxes.match_flag = true;
    try {
        tubegen::ComputeOrMatchSpectrum(boxes, table_, filters_, file());
        FAIL() << "matching ran without a measured value";
    } catch (const tubegen::SpectrumError& e) {
        EXPECT_STREQ(e.what(), "実測半価層を入力して下さい");
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// The table read back must equal the one written, column by column.
TEST(LoadAttenuationTable, ReadsWhatItWasGivenAndRefusesAShortFile) {
    tubegen_test::ScratchDir dir;
    tubegen::AttenuationTable written = tubegen_test::ConstructedTable();
    tubegen_test::WriteAttenuationFile(dir / "Mus-shadowbench.dat", written);
    tubegen::AttenuationTable read = tubegen::LoadAttenuationTable(dir / "Mus-shadowbench.dat");
    EXPECT_EQ(read.MuW, written.MuW);
    EXPECT_EQ(read.MuAl, written.MuAl);
    EXPECT_EQ(read.MuCu, written.MuCu);
    EXPECT_EQ(read.MuenAir, written.MuenAir);

    std::string bytes = testsupport::read_bytes(dir / "Mus-shadowbench.dat");
    // Cutting at the last comma drops the final value. The load must then throw InputError rather
    // than accept a short table.
    std::ofstream(dir / "short.dat", std::ios::binary) << bytes.substr(0, bytes.rfind(','));
    EXPECT_THROW(tubegen::LoadAttenuationTable(dir / "short.dat"), platform::InputError);
}

}  // namespace
