// Number and text formatting: the reference tables
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/text/Format.h"

namespace rf::text {
namespace {

// Keeps float expressions in 32-bit as the game evaluates them.
float f32(float v) {
    // The volatile store and load make the compiler produce a real 32-bit value, so extra
    // precision or folding cannot carry over into the next step.
    volatile float x = v;
    return x;
}

struct FloatCase {
    // Printed when the row fails, since the value alone does not show which expression it came
    // from.
    const char* what;
    float value;
    const char* expected;
};

// Floats as the runtime prints them by default: at most seven significant digits.
TEST(FormatFloat, DefaultTextTable) {
    const float pointNine = f32(0.9f);
    const float three = f32(3.0f), seven = f32(7.0f), forty = f32(40.0f), one = f32(1.0f);
    // Plain notation holds from 0.0001 up to below 1e7; outside that range the text switches to an
    // exponent of at least two digits, as in "5E-05" and "1E+07". 123456789f is stored as
    // 123456792 and cut to seven digits gives 1.234568E+08. Negative zero prints without its sign.
    const FloatCase cases[] = {
        {"60f", 60.0f, "60"},
        {"54.0f", 54.0f, "54"},
        {"0.9f * 60 (float multiply)", f32(pointNine * 60.0f), "54"},
        {"12.5f", 12.5f, "12.5"},
        {"1e-5f", 1e-5f, "1E-05"},
        {"0.0001f", 0.0001f, "0.0001"},
        {"5e-5f", 5e-5f, "5E-05"},
        {"0.1f", 0.1f, "0.1"},
        {"1f / 3", f32(one / three), "0.3333333"},
        {"3/40f * 100", f32(f32(three / forty) * 100.0f), "7.5"},
        {"7/40f * 100", f32(f32(seven / forty) * 100.0f), "17.5"},
        {"1e7f", 1e7f, "1E+07"},
        {"123456789f", 123456789.0f, "1.234568E+08"},
        {"-0f", -0.0f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(toString(c.value), c.expected) << c.what;
}

TEST(FormatFloat, DoubleTableRows) {
    // Volatile operands keep the arithmetic at run time. The sum 0.1 + 0.2 is 0.30000000000000004
    // as a double, and rounding to fifteen digits brings back "0.3".
    volatile double pointNine = 0.9, a = 0.1, b = 0.2;
    EXPECT_EQ(toString(pointNine * 60.0), "54");
    EXPECT_EQ(toString(a + b), "0.3");
    EXPECT_EQ(toString(-0.0), "0");
    // Doubles move to an exponent at 1e15, the first value with sixteen digits before the point;
    // the fifteen-digit number in the next check still prints in full.
    EXPECT_EQ(toString(1e15), "1E+15");
    EXPECT_EQ(toString(123456789012345.0), "123456789012345");
    EXPECT_EQ(toString(0.5), "0.5");
}

TEST(FormatFloat, MoreValues) {
    EXPECT_EQ(toString(0.0f), "0");
    EXPECT_EQ(toString(-1.5f), "-1.5");
    EXPECT_EQ(toString(1234567.0f), "1234567");
    // The largest whole number that fits in seven digits; one more, 1e7, would use an exponent.
    EXPECT_EQ(toString(9999999.0f), "9999999");
    EXPECT_EQ(toString(0.00012345f), "0.00012345");
    EXPECT_EQ(toString(-5e-5f), "-5E-05");
    EXPECT_EQ(toString(86400.0f), "86400");
    EXPECT_EQ(toString(0.5f), "0.5");
    EXPECT_EQ(toString(100.25f), "100.25");
    // 1e-45f is stored as the smallest positive float, about 1.401298E-45, so the text shows the
    // stored value and not the literal.
    EXPECT_EQ(toString(1e-45f), "1.401298E-45");
    EXPECT_EQ(toString(std::numeric_limits<float>::max()), "3.402823E+38");
    EXPECT_EQ(toString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(toString(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(toString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatConcat, IntegersAndMixedText) {
    EXPECT_EQ(concat("Bike", 3), "Bike3");
    EXPECT_EQ(concat("FreeStars", 12), "FreeStars12");
    // The minus sign of the number joins straight onto the text, with no separator added.
    EXPECT_EQ(concat("level_fail", -1), "level_fail-1");
    EXPECT_EQ(concat("t=", 60.0f, "s"), "t=60s");
    EXPECT_EQ(concat(std::string("a"), 'b', std::string_view("c")), "abc");
    // Booleans are written with a capital letter, unlike the C++ keywords.
    EXPECT_EQ(concat(true, "/", false), "True/False");
    // This value has no positive counterpart in 64 bits, so code that negates first and then
    // prints the digits would overflow.
    EXPECT_EQ(toString(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(toString(2147483647), "2147483647");
    EXPECT_EQ(toString(0u), "0");
}

TEST(FormatStrings, CompositeWithIntegers) {
    // The format "0" asks for at least one digit, so 5 stays "5" and zero still prints.
    EXPECT_EQ(format("{0:0}:{1:0}:{2:0}", 23, 5, 9), "23:5:9");
    EXPECT_EQ(format("{0:0}:{1:0}:{2:0}", 0, 0, 0), "0:0:0");
    EXPECT_EQ(format("{0:0}:{1:0}:{2:0}", -1, 0, 5), "-1:0:5");
    EXPECT_EQ(
        format("{0}/../../../../DCIM/screen_{1}x{2}_{3}.png", "/data", 1280, 720, "2024-03-05_19-04-09"),
        "/data/../../../../DCIM/screen_1280x720_2024-03-05_19-04-09.png");
    // Arguments are picked by index, so they may appear out of order or more than once.
    EXPECT_EQ(format("{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for literal ones: the text splits into "{{", "{0}" and "}}".
    EXPECT_EQ(format("{{{0}}}", 5), "{5}");
    // The number after the comma is a minimum width: positive aligns right, negative aligns left.
    EXPECT_EQ(format("[{0,4}|{1,-4}]", 7, 8), "[   7|8   ]");
    EXPECT_EQ(format("{0}", 0.5f), "0.5");
    EXPECT_EQ(format("{0:0.0}", 59.95f), "60.0");
    EXPECT_EQ(format("{0:00}", 5), "05");
}

TEST(FormatStrings, CompositeErrors) {
    // Index 1 is out of range with one argument. The rest are an unclosed brace, a lone closing
    // brace, a missing index and an index that is not a number; each throws instead of printing
    // the text as it stands.
    EXPECT_THROW(format("{1}", 5), std::invalid_argument);
    EXPECT_THROW(format("{0", 5), std::invalid_argument);
    EXPECT_THROW(format("0}", 5), std::invalid_argument);
    EXPECT_THROW(format("{}", 5), std::invalid_argument);
    EXPECT_THROW(format("{x}", 5), std::invalid_argument);
}

TEST(FormatStrings, TwoDigitCustomFormat) {
    EXPECT_EQ(formatNumber(5, "00"), "05");
    // Zeros in a pattern set a minimum, so a longer number is not shortened, and the sign does not
    // count as one of the digits.
    EXPECT_EQ(formatNumber(125, "00"), "125");
    EXPECT_EQ(formatNumber(-5, "00"), "-05");
    EXPECT_EQ(formatNumber(0, "00"), "00");
    EXPECT_EQ(formatNumber(59, "00"), "59");
    EXPECT_EQ(formatNumber(0, "0"), "0");
    // Unlike "0", a "#" prints a digit only when it is significant, so zero leaves nothing.
    EXPECT_EQ(formatNumber(0, "#"), "");
    EXPECT_EQ(formatNumber(1234567, "#,0"), "1,234,567");
}

TEST(FormatStrings, OneDecimalRoundsHalfAwayAfterSevenDigits) {
    EXPECT_EQ(formatNumber(59.95f, "0.0"), "60.0");
    // 0.25 is exact in binary and therefore a true tie: half away from zero gives 0.3, half to
    // even would give 0.2.
    EXPECT_EQ(formatNumber(0.25f, "0.0"), "0.3");
    EXPECT_EQ(formatNumber(0.35f, "0.0"), "0.4");  // 0.3499999940 -> 0.3500000 -> 0.4
    EXPECT_EQ(formatNumber(1.25f, "0.0"), "1.3");
    EXPECT_EQ(formatNumber(60.0f, "0.0"), "60.0");
    EXPECT_EQ(formatNumber(0.0f, "0.0"), "0.0");
    EXPECT_EQ(formatNumber(-1.25f, "0.0"), "-1.3");
    EXPECT_EQ(formatNumber(-0.04f, "0.0"), "0.0");  // legacy runtime: no sign on a rounded zero
    EXPECT_EQ(formatNumber(123.456f, "0.00"), "123.46");
    EXPECT_EQ(formatNumber(1.5f, "#.##"), "1.5");
    EXPECT_EQ(formatNumber(0.5f, "#.0"), ".5");
    // The percent sign multiplies by 100 before rounding: 25.6 becomes 26.
    EXPECT_EQ(formatNumber(0.256f, "0%"), "26%");
    EXPECT_EQ(formatNumber(2.5, "0"), "3");
    EXPECT_EQ(formatNumber(7, "0.0"), "7.0");
}

TEST(FormatStrings, StandardFormats) {
    EXPECT_EQ(formatNumber(5, "D2"), "05");
    EXPECT_EQ(formatNumber(-5, "D3"), "-005");
    EXPECT_EQ(formatNumber(1.25f, "F1"), "1.3");
    EXPECT_EQ(formatNumber(2.0f, "F"), "2.00");
    EXPECT_EQ(formatNumber(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(formatNumber(255, "X"), "FF");
    // The case of the letter sets the case of the hex digits, and the number after it is the
    // minimum width, filled with zeros.
    EXPECT_EQ(formatNumber(255, "x4"), "00ff");
    // Negative integers print as their 32-bit two's complement pattern.
    EXPECT_EQ(formatNumber(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(formatNumber(0.1f, "G"), "0.1");
    // Nine digits are enough to show that 0.1f is not exactly 0.1, which the default seven hide.
    EXPECT_EQ(formatNumber(0.1f, "G9"), "0.100000001");
    // D takes integers only, and an unknown format letter is an error, not literal text.
    EXPECT_THROW(formatNumber(1.5f, "D2"), std::invalid_argument);
    EXPECT_THROW(formatNumber(1, "Q"), std::invalid_argument);
}

TEST(ParseInt, StrictTable) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Whitespace round the number and a single sign are accepted, and leading zeros do not make it
    // octal. Separators, decimals, exponents, hex prefixes and trailing letters fail. Both int32
    // limits parse, while the values one beyond them give nullopt instead of wrapping or clamping.
    const Case cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"007", 7},
        {"+3", 3},
        {"-3", -3},
        {"\t42\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"12a", std::nullopt},
        {"Level1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << "\"" << c.text << "\"";
}

TEST(UrlEscape, Table) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string lf4 = "\n\n\n\n";
    // Hex digits are lowercase, and escaping works on bytes: the two UTF-8 bytes of one accented
    // letter become two escapes.
    const Case cases[] = {
        {"please type your message here", "please%20type%20your%20message%20here"},
        {"Please Enter your message here" + lf4 + "________" + lf4 + "________",
         "Please%20Enter%20your%20message%20here%0a%0a%0a%0a________%0a%0a%0a%0a________"},
        {"a+b c", "a%2bb%20c"},
        {"\xC3\xA9~(x)*.-_", "%c3%a9~(x)*.-_"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeUrlSpacesAsPercent20(c.input), c.expected) << c.input;
}

TEST(UrlEscape, ByteSetAndSteps) {
    // A space becomes "+", while a real plus becomes "%2b". Every plus left in the result
    // therefore stands for a space, which is what lets plusToPercent20 replace them without
    // looking further.
    EXPECT_EQ(escapeUrl("a+b c"), "a%2bb+c");
    EXPECT_EQ(plusToPercent20("a%2bb+c"), "a%2bb%20c");
    EXPECT_EQ(escapeUrl("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    EXPECT_EQ(escapeUrl("AZaz09~()*.-_"), "AZaz09~()*.-_");
    // Control bytes are escaped too, with a leading zero to keep two hex digits.
    EXPECT_EQ(escapeUrl(std::string("\x01\x7f", 2)), "%01%7f");
    EXPECT_EQ(escapeUrl(""), "");
}

}  // namespace
}  // namespace rf::text
