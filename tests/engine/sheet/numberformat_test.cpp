/*
 * Checks formatNumber, which rounds a long double to the decimals a "0.###"-style NumberPattern
 * allows and drops trailing zeros, and parseNumber, which reads a whole trimmed string as a number
 * or yields nothing. A pattern that does not fit that shape falls back to general form. The last
 * test holds parseNumber's route for plain decimals to what strtold gives, byte for byte.
 */
#include "engine/sheet/numberformat.h"

#include <QRandomGenerator>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

using namespace quantor;

// Rounding follows the decimal value as written, half away from zero: 1.005 and 2.675 round up
// though their binary forms lie just under the half, and a result that rounds to zero prints
// without a sign (-0.0004 gives "0", -0.0005 gives "-0.001").
TEST(NumberFormat, Patterns) {
    const struct {
        long double value;
        const char* pattern;
        std::string shown;
    } cases[] = {
        {2, "0.###", "2"},
        {2.5L, "0.###", "2.5"},
        {2.50L, "0.##", "2.5"},
        {1.25L, "0.#", "1.3"}, // half away from zero
        {-1.25L, "0.#", "-1.3"},
        {1.35L, "0.#", "1.4"},
        {1.005L, "0.##", "1.01"}, // near a half in binary: rounds as typed
        {2.675L, "0.##", "2.68"},
        {1.0049L, "0.##", "1"},
        {0.9996L, "0.###", "1"},
        {9.9996L, "0.###", "10"},
        {99999.9999L, "0.###", "100000"},
        {0.0004L, "0.###", "0"},
        {-0.0004L, "0.###", "0"}, // no "-0"
        {-0.0005L, "0.###", "-0.001"},
        {0.5L, "0", "1"},
        {0.4L, "0", "0"},
        {123456789.123456L, "0.######", "123456789.123456"},
        {1234567.5L, "0.#", "1234567.5"},
        {1e20L, "0.###", "100000000000000000000"},
        {1.0L / 3.0L, "0.#####", "0.33333"},
        {2.0L / 3.0L, "0.#####", "0.66667"},
        {0.1L + 0.2L, "0.######", "0.3"},
        {12.3456789L, "", "12.3456789"},    // no pattern: general
        {12.3456789L, "abc", "12.3456789"}, // unreadable pattern: general
        {1e-7L, "0.######", "0"},
        {5e-7L, "0.######", "0.000001"},
        {-2.5e-300L, "0.###", "0"},
        {1.5e305L, "0.#", "15" + std::string(304, '0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(double(c.value)));
        EXPECT_EQ(formatNumber(c.value, NumberPattern::fromText(QString::fromLatin1(c.pattern))),
                  QString::fromStdString(c.shown));
    }
}

TEST(NumberFormat, PatternText) {
    // decimals() counts the # marks after the point: "0.#####" gives 5.
    EXPECT_EQ(NumberPattern::fromText(u"0.#").decimals(), 1);
    EXPECT_EQ(NumberPattern::fromText(u"0.#####").decimals(), 5);
    EXPECT_EQ(NumberPattern::fromText(u"0.###").text(), QStringLiteral("0.###"));
    // A point with no # after it, or a 0 after a #, does not fit the pattern shape and reads as
    // general.
    EXPECT_TRUE(NumberPattern::fromText(u"0.").isGeneral());
    EXPECT_TRUE(NumberPattern::fromText(u"0.#0").isGeneral());
    // The default shows up to three decimals; the multiplier pattern shows up to six.
    EXPECT_EQ(DefaultPattern.text(), QStringLiteral("0.###"));
    EXPECT_EQ(MultiplierPattern.text(), QStringLiteral("0.######"));
}

TEST(NumberFormat, ReadingNumbers) {
    EXPECT_EQ(parseNumber(u"12.5"), 12.5L);
    EXPECT_EQ(parseNumber(u" -3 "), -3.0L);
    EXPECT_EQ(parseNumber(u"+4"), 4.0L);
    EXPECT_EQ(parseNumber(u".5"), 0.5L);
    EXPECT_EQ(parseNumber(u"1e3"), 1000.0L);
    // Spaces are allowed only around the number; an inner space, a comma, a second sign, a bare
    // exponent or any trailing letter makes the whole text unreadable.
    for (const char16_t* bad : {u"", u" ", u"abc", u"1,5", u"12a", u"--1", u"+-1", u"公式错误",
                                u"倍数错误", u"1 2", u"e5", u"."})
        EXPECT_FALSE(parseNumber(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    // numberOr gives the fallback when the text cannot be read.
    EXPECT_EQ(numberOr(u"x", 7), 7.0L);
}

// Plain decimals take a quicker road than the general reader: the value must
// be the very same long double, to the last bit, near the road's limits too.
TEST(NumberFormat, PlainDecimalsReadAsTheGeneralReaderReadsThem) {
    // strtold reads the decimal point of the LC_NUMERIC locale; "C" makes it "." so the expected
    // values match the texts.
    std::setlocale(LC_NUMERIC, "C");
    // A fixed seed makes the 20000 random texts the same on every run.
    QRandomGenerator random(20261213);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + random.bounded(10));
        return s;
    };
    // Hand-picked edges: 19 nines, 2^64-1, many leading zeros, 27 decimal places and both signs of
    // zero.
    std::vector<std::string> cases{"0", "-0", "0.1", "0.3", "1.005", "2.675", "9999999999999999999",
                                   "18446744073709551615", "0.000000000000000000000000001",
                                   "1234567890.123456789", "00000000000000000001.5"};
    for (int i = 0; i < 20000; ++i) {
        // Up to 20 whole digits and up to 28 decimals; a zero whole part with decimals gives texts
        // such as ".417", and zero of both gives an empty text, skipped below.
        const int whole = int(random.bounded(21)), fraction = int(random.bounded(29));
        std::string text = digits(whole);
        if (fraction > 0)
            text += '.' + digits(fraction);
        cases.push_back(text);
    }
    for (const std::string& text : cases) {
        if (text.empty() || text == ".")
            continue;
        const auto read = parseNumber(QString::fromLatin1(text.c_str()));
        ASSERT_TRUE(read.has_value()) << text;
        const long double expected = std::strtold(text.c_str(), nullptr);
        // Compares the 10 bytes that hold an x86 80-bit long double's value, leaving out the
        // padding after them; 0 and -0 differ here, so the sign of zero must match as well.
        ASSERT_EQ(std::memcmp(&*read, &expected, 10), 0) << text;
    }
}
