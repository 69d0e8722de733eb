/*
 * Checks the fixed-column text layer in both directions. Reading goes from single fields
 * (parse_real_field, parse_int_field) to whole records, where a RecordLayout built from a format
 * string splits a line fetched by LineReader into fields. Writing checks format_fixed,
 * format_exponent, format_int and format_text against exact expected strings, then against printf
 * over many generated values. Reading tests put their bytes in a TempFile first, since LineReader
 * reads from a path.
 */
#include "platform/text/fixed_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "case_name.h"
#include "platform/text/input_error.h"
#include "platform/text/line_reader.h"

namespace {

// One parse: the field text, the decimals implied when it has no point, and the value it must
// give.
struct RealFieldCase {
    const char* field;
    int decimals;
    double expected;
};

class RealField : public testing::TestWithParam<RealFieldCase> {};

// EXPECT_DOUBLE_EQ allows a few ulps, since values such as 0.00912 come out of a scaled integer
// and need not equal the literal bit for bit.
TEST_P(RealField, ReadsAsFortranFormattedInput) {
    const RealFieldCase& c = GetParam();
    std::optional<double> value = platform::parse_real_field(c.field, c.decimals);
    ASSERT_TRUE(value.has_value()) << c.field;
    EXPECT_DOUBLE_EQ(*value, c.expected) << c.field;
}

// Each case named by what it feeds in.
std::string NameRealFieldCase(const ::testing::TestParamInfo<RealFieldCase>& info) {
    // The name is built from the case index and the field text.
    return testsupport::case_name(info.index, info.param.field);
}

// Implied decimals scale a point-free mantissa: "     912" with 5 gives 912 × 10⁻⁵ = 0.00912, and
// "1234E2" with 3 gives 1.234 × 10² = 123.4. An explicit point overrides them, as in "0000.5".
INSTANTIATE_TEST_SUITE_P(
    Cases, RealField,
    testing::Values(RealFieldCase{"  0.00912", 5, 0.00912},   // written value, point present
                    RealFieldCase{"     912", 5, 0.00912},    // no point: five decimals implied
                    RealFieldCase{"0000.5", 1, 0.5},          // leading zeros
                    RealFieldCase{"  15", 1, 1.5},            // one implied decimal
                    RealFieldCase{" 1 2. 5", 1, 12.5},        // blanks inside count for nothing
                    RealFieldCase{"      ", 3, 0.0},          // empty field
                    RealFieldCase{"1.000E-03", 3, 0.001},     // exponent forms
                    RealFieldCase{" .1234E+03", 4, 123.4},
                    RealFieldCase{"1.0e2", 3, 100.0},
                    RealFieldCase{"1.0D2", 3, 100.0},
                    RealFieldCase{"1.0+2", 3, 100.0},
                    RealFieldCase{"1234E2", 3, 123.4},        // implied decimals apply to the mantissa
                    RealFieldCase{"-2.5", 1, -2.5},
                    RealFieldCase{"+.5", 1, 0.5}),
    NameRealFieldCase);

// "1E99" fits a double but exceeds the float maximum of about 3.4E38, so only the 32-bit parser
// refuses it.
TEST(RealField, RefusesWhatIsNotANumber) {
    for (const char* field : {"abc", "1.2.3", "1E", "NaN", "inf", "1,5", "--1", "E5"})
        EXPECT_FALSE(platform::parse_real_field(field, 2).has_value()) << field;
    EXPECT_FALSE(platform::parse_real32_field("1E99", 0).has_value()) << "beyond single precision";
}

// "99999999999" is above the int maximum of 2147483647, so it is refused rather than wrapped.
TEST(IntField, BlanksAndSigns) {
    EXPECT_EQ(platform::parse_int_field("  1 2"), 12);
    EXPECT_EQ(platform::parse_int_field(""), 0);
    EXPECT_EQ(platform::parse_int_field(" -7"), -7);
    EXPECT_FALSE(platform::parse_int_field("1.5").has_value());
    EXPECT_FALSE(platform::parse_int_field("99999999999").has_value());
}

class TempFile {
public:
    // The name holds the process id, so parallel test processes don't collide; two TempFiles alive
    // in one process would share the path.
    explicit TempFile(const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() / ("sb_fixed_" + std::to_string(::getpid()) + ".txt")) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// F6.1 takes columns 1–6 and F9.5 columns 7–15; "0000.5" ends at column 6, so the second field is
// absent and reads as 0.
TEST(RecordLayout, ShortLinesReadMissingFieldsAsZero) {
    TempFile file("0000.5\r\n0001.0  0.12345\r\n");
    platform::LineReader in(file.path());
    platform::RecordLayout layout("(F6.1,F9.5)");
    std::vector<double> first = layout.read_reals(in, in.next_line("a record"));
    EXPECT_EQ(first, (std::vector<double>{0.5, 0.0}));
    std::vector<double> second = layout.read_reals(in, in.next_line("a record"));
    EXPECT_DOUBLE_EQ(second[1], 0.12345);
}

// The repeat count expands 5E10.3 into five fields, six in all. Counting fields and columns from
// 0, the sixth starts at 9 + 4 × 10 = 49. In "(7I1)" each column is one digit, and blanks and
// columns past the line end read as 0.
TEST(RecordLayout, RepeatCountsAndDigitRows) {
    platform::RecordLayout layout("(E9.3,5E10.3)");
    ASSERT_EQ(layout.fields().size(), 6u);
    EXPECT_EQ(layout.first_column(5), 49u);
    TempFile file("12 4 \r\n");
    platform::LineReader in(file.path());
    platform::RecordLayout row("(7I1)");
    EXPECT_EQ(row.read_ints(in, in.next_line("a row")), (std::vector<int>{1, 2, 0, 4, 0, 0, 0}));
}

TEST(RecordLayout, ReportsFileLineAndField) {
    TempFile file("header\r\n0001.0  x.12345\r\n");
    platform::LineReader in(file.path());
    in.next_line("a header");
    platform::RecordLayout layout("(F6.1,F9.5)");
    try {
        layout.read_reals(in, in.next_line("a record"));
        FAIL() << "a letter in a number field must be reported";
    } catch (const platform::InputError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.field(), 2);
        EXPECT_NE(std::string(e.what()).find("columns 7-15"), std::string::npos) << e.what();
    }
}

// A final line with no terminator is still returned; only a read past the end throws.
TEST(LineReader, LfOnlyAndCrLfLinesReadAlike) {
    TempFile file("one\ntwo\r\nthree");
    platform::LineReader in(file.path());
    EXPECT_EQ(in.next_line("1"), "one");
    EXPECT_EQ(in.next_line("2"), "two");
    EXPECT_EQ(in.next_line("3"), "three");
    EXPECT_THROW(in.next_line("a fourth line"), platform::InputError);
}

// The error comes from the constructor, before any line is asked for.
TEST(LineReader, MissingFileIsReported) {
    EXPECT_THROW(platform::LineReader("/nonexistent/B_tubegen.dat"), platform::InputError);
}

struct WriteCase {
    std::string written;
    std::string expected;
};

// The expected strings follow this pattern: a leading zero before the point is dropped ("    .5"),
// and 0.04 at one decimal rounds to ".0". A value too wide for its width becomes all asterisks,
// since 1000.0 needs six columns in five. The exponent form writes a .dddd mantissa, so 123.4 is
// ".1234E+03".
TEST(Writing, FieldsAsTheEngineWritesThem) {
    const WriteCase cases[] = {
        {platform::format_fixed(0.5, 6, 1), "    .5"},
        {platform::format_fixed(1.0, 6, 1), "   1.0"},
        {platform::format_fixed(150.0, 6, 1), " 150.0"},
        {platform::format_fixed(20.0, 5, 1), " 20.0"},
        {platform::format_fixed(0.04, 5, 1), "   .0"},
        {platform::format_fixed(-0.5, 5, 1), "  -.5"},
        {platform::format_fixed(1000.0, 5, 1), "*****"},
        {platform::format_exponent(123.4, 11, 4), "  .1234E+03"},
        {platform::format_exponent(0.5, 11, 4), "  .5000E+00"},
        {platform::format_exponent(0.0, 11, 4), "  .0000E+00"},
        {platform::format_exponent(1000000.0f, 11, 4), "  .1000E+07"},
        {platform::format_exponent(0.99996, 11, 4), "  .1000E+01"},  // rounding carries into the exponent
        {platform::format_exponent(1.5e-5, 11, 4), "  .1500E-04"},
        {platform::format_exponent(-2.0, 11, 4), " -.2000E+01"},
        {platform::format_int(9, 2), " 9"},
        {platform::format_int(301, 3), "301"},
        {platform::format_int(1000, 3), "***"},
        {platform::format_text("ab", 4), "ab  "},
    };
    // Every call already ran when the array was built; this loop only compares.
    for (const WriteCase& c : cases) EXPECT_EQ(c.written, c.expected);
}

// The mantissa rounds as printf rounds the exact binary value (ties to even): the digits of "%.{d-1}e".
TEST(Writing, ExponentDigitsAreThoseOfPrintf) {
    // Each value sits exactly halfway in binary at some digit count. For example, 1.0625 at four
    // digits keeps 1062 under ties to even, not 1063.
    const double ties[] = {1.0625, 0.03125, 2.5, 1.5e-300, 6.103515625e-05, 3.0517578125e-05};
    std::vector<double> values(std::begin(ties), std::end(ties));
    std::uint32_t bits = 12345;
    for (int n = 0; n < 20000; ++n) {
        // A fixed seed makes the same 20000 pseudo-random bit patterns each run.
        bits = bits * 1664525u + 1013904223u;  // every float exponent, tallies' sums and counts among them
        // The mask clears the sign bit and one exponent bit, so the exponent field is never all
        // ones. No infinity or NaN arises, and no value is negative.
        const float f = std::bit_cast<float>(bits & 0x7F7FFFFFu);
        values.push_back(f);
        // The double just below each float is not a float itself, so it tests digits beyond single
        // precision.
        values.push_back(std::nextafter(static_cast<double>(f), 0.0));
    }
    for (int decimals : {1, 4, 7})
        for (double v : values) {
            if (v == 0) continue;  // printf writes 0 with the exponent of 1, the field with that of 0.1
            char printed[64];
            // "%.*e" with decimals − 1 gives one digit before the point plus decimals − 1 after
            // it, which is the decimals significant digits the field writes as .ddd.
            std::snprintf(printed, sizeof printed, "%.*e", decimals - 1, v);
            std::string digits;
            for (const char* c = printed; *c != 'e'; ++c)
                if (*c != '.') digits += *c;
            // d.ddd × 10ᵉ equals .dddd × 10ᵉ⁺¹, so "1.234e+02" must be written ".1234E+03".
            const int exponent = std::atoi(std::strchr(printed, 'e') + 1) + 1;
            const std::string written = platform::format_exponent(v, 40, decimals);
            // Width 40 keeps every value from overflowing into asterisks.
            ASSERT_EQ(written.substr(written.find('.') + 1, decimals), digits) << printed;
            // Up to ±99 the exponent follows an 'E', which is skipped. Beyond that there is no 'E'
            // and the sign itself is found, as 1.5e-300 gives "-299".
            ASSERT_EQ(std::atoi(written.c_str() + written.find_first_of("E+-", written.find('.'))
                                + (std::abs(exponent) <= 99 ? 1 : 0)),
                      exponent)
                << printed << " as " << written;
        }
}

}  // namespace
