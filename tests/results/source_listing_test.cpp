// The source viewer's numbered lines.
#include <gtest/gtest.h>

#include "results/source_listing.h"
#include "platform/text/input_error.h"
#include "scratch.h"

namespace {

// The number is zero-padded to four digits and widened, not cut, at five. The line follows a bar
// unchanged, so an empty line gives just the number and the bar.
TEST(NumberedLine, HasAtLeastFourDigitsAndTheLineAsRead) {
    EXPECT_EQ(frontend::NumberedLine(1, "int main() {"), "0001|int main() {");
    EXPECT_EQ(frontend::NumberedLine(9999, ""), "9999|");
    EXPECT_EQ(frontend::NumberedLine(10000, "  x;"), "10000|  x;");
}

// CR LF and a lone LF both end a line, and a last line without an ending is still taken. An empty
// file gives no lines, and bytes are copied without decoding.
TEST(NumberedLines, TakeEveryLineOfTheFileWithoutItsLineEnd) {
    frontend_test::ScratchDir dir;
    struct {
        std::string bytes;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"a\r\n\r\n  b\r\n", {"0001|a", "0002|", "0003|  b"}},
        {"a\nlast", {"0001|a", "0002|last"}},
        {"\x93\xFA\x96\x7B\r\n", {"0001|\x93\xFA\x96\x7B"}},  // code page 932 bytes stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(frontend::NumberedLines(dir.write("t.txt", c.bytes)), c.items) << c.bytes;
}

// A missing file throws InputError instead of giving an empty listing.
TEST(NumberedLines, OfAMissingFileAreAnInputError) {
    frontend_test::ScratchDir dir;
    EXPECT_THROW(frontend::NumberedLines(dir / "voxtrace_grid.txt"), platform::InputError);
}

}  // namespace
