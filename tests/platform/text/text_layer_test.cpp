/*
 * Tests the text layer used for data files and the console. It checks converting to and from cp932
 * and cutting or padding to a byte count, reading one number per line with blank lines skipped,
 * replacing a file only on commit, and a console that writes records and waits for Enter.
 * `ScratchDir` provides each test with its own directory and a helper to write files into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text/atomic_text_file.h"
#include "platform/text/console.h"
#include "platform/text/cp932.h"
#include "platform/text/free_form.h"
#include "platform/text/input_error.h"
#include "platform/text/line_reader.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::read_bytes;
using testsupport::ScratchDir;

// The Japanese literal must turn into exactly these six bytes and convert back unchanged.
TEST(Cp932, JapaneseLiteralsAndTheThirtyByteCut) {
    std::string bytes = platform::to_cp932("管電圧");
    EXPECT_EQ(bytes, "\x8a\xc7\x93\x64\x88\xb3");
    EXPECT_EQ(platform::from_cp932(bytes), "管電圧");
    // 29 ASCII bytes then a double-byte character: the cut at 30 keeps its first byte alone.
    std::string line = std::string(29, 'a') + bytes;
    std::string cut = platform::fit_bytes(line, 30);
    ASSERT_EQ(cut.size(), 30u);
    EXPECT_EQ(cut.back(), '\x8a');
    EXPECT_EQ(platform::fit_bytes("ab", 5), "ab   ");
    // Shown, the half character becomes a replacement mark instead of failing.
    EXPECT_EQ(platform::from_cp932(cut).substr(29), "\xEF\xBF\xBD");
    // Text that `to_cp932` cannot convert throws instead of being dropped.
    EXPECT_THROW(platform::to_cp932("\xF0\x9F\x98\x80"), std::invalid_argument);
}

TEST(FreeForm, OneNumberAnywhereOnItsLineBlankLinesSkipped) {
    ScratchDir dir;
    platform::LineReader in(dir.write("Phantom.dat", "01\r\n\r\n   15.0 cm thick\r\n1.00E+08,\r\n  \r\nx\r\n"));
    EXPECT_EQ(platform::read_free_int(in, "the type"), 1);
    EXPECT_FLOAT_EQ(platform::read_free_real32(in, "the thickness"), 15.0f);
    // After a number is read, the reader reports the line it came from.
    EXPECT_EQ(in.line_number(), 3);
    EXPECT_FLOAT_EQ(platform::read_free_real32(in, "the histories"), 1.0e8f);
    try {
        platform::read_free_real32(in, "the field size");
        FAIL();
    } catch (const platform::InputError& e) {
        EXPECT_EQ(e.line(), 6);
        EXPECT_NE(std::string(e.what()).find("the field size"), std::string::npos);
    }
    // At end of file the read throws.
    EXPECT_THROW(platform::read_free_int(in, "more"), platform::InputError);  // end of file
}

// The writer must not touch the target until `commit`.
TEST(AtomicTextFile, ReplacesOnlyWhenComplete) {
    ScratchDir dir;
    fs::path target = dir.write("result.data", "good\r\n");
    {
        platform::AtomicTextFile out(target);
        out.write_line("half");
        // Abandoned without commit, as when a run dies while writing.
    }
    EXPECT_EQ(read_bytes(target), "good\r\n");
    // The only entry left in the directory is the target, so no temporary file survives.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "temp left";
    {
        platform::AtomicTextFile out(target);
        out.write_line("new");
        out.write_line("");
        out.commit();
    }
    // Every line, the empty one too, is written with "\r\n".
    EXPECT_EQ(read_bytes(target), "new\r\n\r\n");
}

// When a directory has the target's name, `commit` throws `OutputError` and leaves the directory
// in place.
TEST(AtomicTextFile, ADirectoryUnderTheNameIsAnError) {
    ScratchDir dir;
    fs::create_directory(dir.path() / "x.data");
    platform::AtomicTextFile out(dir.path() / "x.data");
    out.write_line("data");
    EXPECT_THROW(out.commit(), platform::OutputError);
    EXPECT_TRUE(fs::is_directory(dir.path() / "x.data"));
}

// `write_record` drops the leading carriage-control blank, turns the cp932 bytes back into text
// and ends the line with "\n".
TEST(Console, CarriageControlConsumedAndEndOfInputCountsAsEnter) {
    std::ostringstream out;
    std::istringstream in("\n");
    platform::Console console(out, in);
    console.write_record(" " + platform::to_cp932(" * 終了"));
    EXPECT_EQ(out.str(), " * 終了\n");
    // A line of input counts as Enter and returns true.
    EXPECT_TRUE(console.wait_for_enter());
    EXPECT_FALSE(console.wait_for_enter());  // closed input: no hang
}

}  // namespace
