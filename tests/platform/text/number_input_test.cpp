/*
 * Tests the text-to-number readers. `leading_number` reads whatever decimal number begins a string
 * and yields 0 when none does. `parse_decimal_number` accepts only a string that is one finite
 * number, apart from surrounding blanks, and yields an empty result otherwise.
 * `NumberSequenceReader` reads a file item by item: commas, blanks, tabs and line ends all
 * separate numbers, and `next_line` takes a whole line of text instead. A bad or missing item
 * throws `InputError`, which carries the line number, the caller's description and the offending
 * item.
 */
#include "platform/text/number_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "case_name.h"
#include "platform/text/input_error.h"

namespace {

// Input text and the value expected from its leading number.
struct LeadingCase {
    const char* text;
    double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsLeadingDecimalNumber) {
    // The text is streamed on failure so the failing input is visible.
    EXPECT_DOUBLE_EQ(platform::leading_number(GetParam().text), GetParam().value) << GetParam().text;
}

// Each case named by what it feeds in.
std::string NameLeadingCase(const ::testing::TestParamInfo<LeadingCase>& info) {
    return testsupport::case_name(info.index, info.param.text);
}

// Leading blanks and tabs are skipped. An exponent is only taken when digits follow it, so "1e"
// and "1e+" give 1. The comma is not a decimal point, so "1,5" gives 1. A sign or point with no
// digits, as in "- 5" or "-.", gives 0.
INSTANTIATE_TEST_SUITE_P(BoxTexts, LeadingNumberTest,
                         ::testing::Values(LeadingCase{"85.5", 85.5}, LeadingCase{"  12 kV", 12},
                                           LeadingCase{"12abc", 12}, LeadingCase{"abc", 0},
                                           LeadingCase{"", 0}, LeadingCase{"-3.5", -3.5},
                                           LeadingCase{"+2", 2}, LeadingCase{".5", 0.5}, LeadingCase{"5.", 5},
                                           LeadingCase{"1e3", 1000}, LeadingCase{"2.5E-1mm", 0.25},
                                           LeadingCase{"1e", 1}, LeadingCase{"1e+", 1},
                                           LeadingCase{"1.2.3", 1.2}, LeadingCase{"- 5", 0},
                                           LeadingCase{".", 0}, LeadingCase{"-.", 0}, LeadingCase{"1,5", 1},
                                           LeadingCase{"\t7", 7}),
                         NameLeadingCase);

// Overflow gives infinity, not an error. Underflow gives 0.
TEST(LeadingNumber, OutOfRangeReadsAsInfinityOrZero) {
    EXPECT_TRUE(std::isinf(platform::leading_number("1e999")));
    EXPECT_EQ(platform::leading_number("1e-999"), 0.0);
}

// Blanks around the number are allowed, but trailing text is not, so "1OO" (with letter O's)
// fails. The words "nan" and "inf" are rejected as well.
TEST(ParseDecimalNumber, AcceptsOnlyAWholeNumber) {
    EXPECT_EQ(platform::parse_decimal_number(" 2.5 "), 2.5);
    EXPECT_EQ(platform::parse_decimal_number("-1.5E+02"), -150.0);
    EXPECT_FALSE(platform::parse_decimal_number("2.5mm"));
    EXPECT_FALSE(platform::parse_decimal_number("1OO"));
    EXPECT_FALSE(platform::parse_decimal_number(""));
    EXPECT_FALSE(platform::parse_decimal_number("nan"));
    EXPECT_FALSE(platform::parse_decimal_number("inf"));
}

// Gives each test its own file to read.
class NumberSequenceReaderTest : public ::testing::Test {
  protected:
    std::filesystem::path write(const std::string& bytes) {
        // Binary mode writes "\r\n" exactly as given, so the reader sees real CRLF line ends.
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    // Removes the file after each test.
    void TearDown() override { std::filesystem::remove(path_); }

    // The process id and the test name keep the path unique, so parallel runs and separate tests
    // never share a file.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("number_sequence_" + std::to_string(getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A comma followed by a line end, a blank line, and spaces around a comma all count as a single
// separator, so the nine numbers come out in order.
TEST_F(NumberSequenceReaderTest, CommasBlanksAndLineEndsSeparateAlike) {
    platform::NumberSequenceReader reader(write("1, 2,3\r\n  4 5\n6 , 7,\n\n8\t9"));
    for (int expected = 1; expected <= 9; ++expected) EXPECT_EQ(reader.next_number("a number"), expected);
}

TEST_F(NumberSequenceReaderTest, TextLinesAndNumbersMix) {
    // `next_line` returns the whole first line, comma included, without the "\r\n". Number reading
    // then continues from the next line, and exponent forms are accepted.
    platform::NumberSequenceReader reader(write("Aluminium, pure\r\n2.699\r\n  3\r\n1.000E-03 1.5E+02\r\n"));
    EXPECT_EQ(reader.next_line("the name"), "Aluminium, pure");
    EXPECT_DOUBLE_EQ(reader.next_number("the density"), 2.699);
    EXPECT_DOUBLE_EQ(reader.next_number("the count"), 3);
    EXPECT_DOUBLE_EQ(reader.next_number("an energy"), 0.001);
    EXPECT_DOUBLE_EQ(reader.next_number("a coefficient"), 150);
}

TEST_F(NumberSequenceReaderTest, ReportsWhatItFoundAndWhere) {
    platform::NumberSequenceReader reader(write("1 2\n3 x4 5\n"));
    for (int i = 0; i < 3; ++i) reader.next_number("a number");
    try {
        reader.next_number("the fourth number");
        FAIL() << "a non-number was read as a number";
    } catch (const platform::InputError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(std::string(e.what()).find("the fourth number"), std::string::npos) << e.what();
        // The offending item appears in double quotes in the message.
        EXPECT_NE(std::string(e.what()).find("\"x4\""), std::string::npos) << e.what();
    }
}

TEST_F(NumberSequenceReaderTest, EmptyItemAndEndOfFileAreErrors) {
    // Two commas in a row leave an empty item, which is an error rather than a zero.
    platform::NumberSequenceReader between(write("1,,2\n"));
    between.next_number("a number");
    EXPECT_THROW(between.next_number("a number"), platform::InputError);

    platform::NumberSequenceReader short_file(write("1 2\n"));
    short_file.next_number("a number");
    short_file.next_number("a number");
    // Running out of file while a number is still expected throws rather than returning a default.
    EXPECT_THROW(short_file.next_number("the third number"), platform::InputError);

    // Found by fuzzing the filter picker: a record count of 9.682E7000 read as infinity, and the message
    // that named it could not format it and ended the program.
    platform::NumberSequenceReader huge(write("1.190E-03 9.682E7000\n"));
    huge.next_number("the density");
    // The infinite value must come out as an `InputError`, just like any other non-number.
    EXPECT_THROW(huge.next_number("the number of records"), platform::InputError);
}

}  // namespace
