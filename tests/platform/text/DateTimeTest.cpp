// Dates and durations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/text/DateTime.h"
#include "platform/text/DeviceClock.h"

namespace rf {
namespace {

// Builds a date that the test expects to be valid. Bad parts record a failure and yield the
// earliest date, so the test carries on without reading an empty optional. The last argument
// counts ticks of 100 ns: 5000000 is half a second.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t frac = 0) {
    auto t = DateTime::fromParts(y, mo, d, h, mi, s, frac);
    EXPECT_TRUE(t.has_value());
    return t.value_or(DateTime());
}

TEST(DateTime, PartsAndCalendar) {
    DateTime t = at(2024, 3, 5, 19, 4, 9);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 3);
    EXPECT_EQ(t.day(), 5);
    EXPECT_EQ(t.hour(), 19);
    EXPECT_EQ(t.minute(), 4);
    EXPECT_EQ(t.second(), 9);
    EXPECT_EQ(t.dayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(DateTime().year(), 1);
    EXPECT_EQ(DateTime().month(), 1);
    EXPECT_EQ(DateTime().day(), 1);
    EXPECT_EQ(DateTime::maxValue().year(), 9999);
    EXPECT_EQ(DateTime::maxValue().toString(), "12/31/9999 23:59:59");
    EXPECT_TRUE(DateTime::fromParts(2024, 2, 29).has_value());
    EXPECT_FALSE(DateTime::fromParts(2023, 2, 29).has_value());
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and has one.
    EXPECT_FALSE(DateTime::fromParts(1900, 2, 29).has_value());
    EXPECT_TRUE(DateTime::fromParts(2000, 2, 29).has_value());
    EXPECT_FALSE(DateTime::fromParts(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::fromParts(2024, 4, 31).has_value());
    EXPECT_FALSE(DateTime::fromParts(2024, 1, 1, 24).has_value());
    // From 0001-01-01 to 1970-01-01 there are 719162 days, and a day has 864000000000 ticks; the
    // product is this number.
    EXPECT_EQ(at(1970, 1, 1).ticks(), 621355968000000000LL);  // the runtime's Unix epoch tick count
    EXPECT_EQ(DateTime::fromUnixUtc(0), at(1970, 1, 1));
}

TEST(DateTime, DefaultTextIsInvariantGeneralForm) {
    EXPECT_EQ(at(2024, 3, 5, 19, 4, 9).toString(), "03/05/2024 19:04:09");
    EXPECT_EQ(at(2024, 12, 31, 0, 0, 0).toString(), "12/31/2024 00:00:00");
    EXPECT_EQ(DateTime().toString(), "01/01/0001 00:00:00");
}

TEST(DateTime, Patterns) {
    // The 1234567 ticks are 0.1234567 s, which gives each digit of the fraction patterns below a
    // distinct value.
    DateTime t = at(2024, 3, 5, 19, 4, 9, 1234567);
    EXPECT_EQ(t.toString("MM/dd/yyyy HH:mm:ss"), "03/05/2024 19:04:09");
    EXPECT_EQ(t.toString("yyyy-MM-dd_HH-mm-ss"), "2024-03-05_19-04-09");
    EXPECT_EQ(t.toString("M/d/yyyy h:mm:ss tt"), "3/5/2024 7:04:09 PM");
    EXPECT_EQ(t.toString("ddd, dd MMM yyyy"), "Tue, 05 Mar 2024");
    EXPECT_EQ(t.toString("dddd MMMM"), "Tuesday March");
    EXPECT_EQ(t.toString("HH:mm:ss.fffffff"), "19:04:09.1234567");
    EXPECT_EQ(t.toString("ss.fff"), "09.123");
    // Both ways of writing literal text are used: quotes round a word, and a backslash that keeps
    // the h from being read as an hour field.
    EXPECT_EQ(t.toString("'at' HH\\h"), "at 19h");
    // On the 12-hour clock both hour 0 and hour 12 print as 12, and only the AM or PM tells them
    // apart.
    EXPECT_EQ(at(2024, 3, 5, 0, 5).toString("h:mm tt"), "12:05 AM");
    EXPECT_EQ(at(2024, 3, 5, 12, 5).toString("h:mm tt"), "12:05 PM");
}

TEST(DateTime, FixedPatternRoundTrip) {
    DateTime t = at(2024, 3, 5, 19, 4, 9);
    // Neither pattern has a fraction field, so the round trip is exact only because t falls on a
    // whole second.
    for (const char* pattern : {"MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd_HH-mm-ss"}) {
        std::string text = t.toString(pattern);
        auto back = DateTime::tryParseExact(text, pattern);
        ASSERT_TRUE(back.has_value()) << pattern;
        EXPECT_EQ(*back, t) << pattern;
    }
    // Literal '/' and ':' (not culture separators); two-digit fields need two digits.
    EXPECT_FALSE(DateTime::tryParseExact("03-05-2024 19:04:09", "MM/dd/yyyy HH:mm:ss").has_value());
    EXPECT_FALSE(DateTime::tryParseExact("3/5/2024 19:04:09", "MM/dd/yyyy HH:mm:ss").has_value());
    // The exact parser does not trim: one trailing space is enough to fail.
    EXPECT_FALSE(DateTime::tryParseExact("03/05/2024 19:04:09 ", "MM/dd/yyyy HH:mm:ss").has_value());
    // These three have the right shape but impossible values: month 13, 30 February and hour 24.
    // Matching the pattern is not enough, the parts must also form a real date.
    EXPECT_FALSE(DateTime::tryParseExact("13/05/2024 19:04:09", "MM/dd/yyyy HH:mm:ss").has_value());
    EXPECT_FALSE(DateTime::tryParseExact("02/30/2024 19:04:09", "MM/dd/yyyy HH:mm:ss").has_value());
    EXPECT_FALSE(DateTime::tryParseExact("03/05/2024 24:00:00", "MM/dd/yyyy HH:mm:ss").has_value());
    EXPECT_FALSE(DateTime::tryParseExact("", "MM/dd/yyyy HH:mm:ss").has_value());
    // Single-letter fields accept one digit, and PM adds twelve to the hour: 7 becomes 19.
    auto us = DateTime::tryParseExact("3/5/2024 7:04:09 PM", "M/d/yyyy h:mm:ss tt");
    ASSERT_TRUE(us.has_value());
    EXPECT_EQ(*us, t);
}

TEST(DateTime, LenientParseAcceptedForms) {
    DateTime t = at(2024, 3, 5, 19, 4, 9);
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Slashed dates that begin with the month are read month first, while a leading four-digit
    // year means year, month, day. A missing time reads as midnight and missing seconds as zero.
    // 12:00:00 AM becomes hour 0, and 12:30:00 PM stays at hour 12.
    const Case cases[] = {
        {"03/05/2024 19:04:09", t},
        {"3/5/2024 7:04:09 PM", t},
        {"3/5/2024 7:04:09\xE2\x80\xAFPM", t},  // narrow no-break space before PM
        {"3/5/2024 7:04:09\xC2\xA0pm", t},
        {"3/5/2024, 7:04:09 PM", t},
        {"2024-03-05 19:04:09", t},
        {"2024-03-05T19:04:09", t},
        {"  2024-03-05T19:04:09  ", t},
        {"2024-03-05T19:04:09.5", at(2024, 3, 5, 19, 4, 9, 5000000)},
        {"2024/03/05 19:04:09", t},
        {"03/05/2024 19:04", at(2024, 3, 5, 19, 4)},
        {"03/05/2024", at(2024, 3, 5)},
        {"2024-03-05", at(2024, 3, 5)},
        {"3/5/2024 12:00:00 AM", at(2024, 3, 5, 0, 0, 0)},
        {"3/5/2024 12:30:00 PM", at(2024, 3, 5, 12, 30, 0)},
        {"5 March 2024", at(2024, 3, 5)},
        {"Mar 5, 2024 7:04:09 PM", t},
        {"Tuesday, March 5, 2024 19:04:09", t},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::tryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text << " -> " << parsed->toString();
    }
}

TEST(DateTime, LenientParseRejectsAndUnparsableReadsEarliest) {
    // A month of 13 is refused rather than swapped with the day, hour 13 contradicts PM, and text
    // left over after a complete date fails the whole parse. A bare number such as "1710000000" is
    // not taken as Unix time. For each of these parseOrMin falls back to the earliest date.
    for (const char* text :
         {"0", "", "   ", "abc", "13/05/2024", "02/30/2024 10:00:00", "3/5/2024 25:00:00",
          "3/5/2024 13:00:00 PM", "2024-03-05 19:04:09 garbage", "1710000000", "05.03.2024x"}) {
        EXPECT_FALSE(DateTime::tryParse(text).has_value()) << text;
        EXPECT_EQ(DateTime::parseOrMin(text), DateTime()) << text;
    }
    // "TimeAtLeave" = "0": now - earliest is about 6.4e10 s, far over a day.
    DateTime now = at(2024, 3, 5, 19, 4, 9);
    // The gap is about 738949 days of 86400 s, roughly 6.38e10, which lies between the two bounds.
    double elapsed = (now - DateTime::parseOrMin("0")).totalSeconds();
    EXPECT_GT(elapsed, 6.3e10);
    EXPECT_LT(elapsed, 6.5e10);
    EXPECT_GE(elapsed, 86400.0);
}

TEST(DateTime, TimeOnlyParsesAsTodayOnTheDeviceClock) {
    // The date comes from the clock and the time from the text, so the clock is pinned; with the
    // real one the expected day would change daily. Its own 08:00 must not show in the result.
    ScopedFakeClock clock(at(2024, 3, 5, 8, 0, 0));
    auto parsed = DateTime::tryParse("7:04:09 PM");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, at(2024, 3, 5, 19, 4, 9));
}

TEST(DateTime, ZonedIsoTextIsConvertedToLocalTime) {
    // The expected value also goes through local conversion, so the check does not depend on the
    // time zone of the machine that runs it.
    auto utc = DateTime::tryParse("2024-03-05T19:04:09Z");
    ASSERT_TRUE(utc.has_value());
    // 2024-03-05 19:04:09 UTC is Unix time 1709665449.
    EXPECT_EQ(*utc, DateTime::fromUnixLocal(1709665449));
    // An offset of +02:00 is two hours ahead of UTC: 21:04:09 there is 19:04:09 UTC, the same
    // instant as above.
    auto plusTwo = DateTime::tryParse("2024-03-05T21:04:09+02:00");
    ASSERT_TRUE(plusTwo.has_value());
    EXPECT_EQ(*plusTwo, *utc);
}

TEST(DateTime, DefaultTextRoundTripsThroughLenientParse) {
    // The fake clock stands still, so both reads of localNow give the same value. It is set to a
    // whole second because the default text drops the fraction.
    ScopedFakeClock clock(at(2031, 11, 30, 23, 59, 58));
    std::string text = DeviceClock::localNow().toString();
    EXPECT_EQ(text, "11/30/2031 23:59:58");
    EXPECT_EQ(DateTime::parseOrMin(text), DeviceClock::localNow());
}

TEST(DeviceClock, FakeClockAndRestore) {
    // The address is kept so that the end of the test can tell that the very same clock object is
    // current again, not merely one showing a similar time.
    DeviceClock* before = &DeviceClock::current();
    {
        ScopedFakeClock clock(at(2024, 3, 5, 19, 4, 9));
        EXPECT_EQ(DeviceClock::localNow(), at(2024, 3, 5, 19, 4, 9));
        // 86400.5 s is one day and half a second, hence the next date and 5000000 ticks.
        clock->advance(Duration::fromSeconds(86400.5));
        EXPECT_EQ(DeviceClock::localNow(), at(2024, 3, 6, 19, 4, 9, 5000000));
        clock->set(at(2000, 1, 1));
        EXPECT_EQ(DeviceClock::localNow(), at(2000, 1, 1));
    }
    EXPECT_EQ(&DeviceClock::current(), before);
    DateTime real = DeviceClock::localNow();
    // Only a lower bound can be checked on the real clock.
    EXPECT_GE(real.year(), 2024);
}

TEST(Duration, DefaultTextCases) {
    EXPECT_EQ(Duration::fromSeconds(5).toString(), "00:00:05");
    // 43199.5 s. The fraction appears only when it is not zero, and then with all seven digits.
    EXPECT_EQ(Duration::fromSeconds(11 * 3600 + 59 * 60 + 59.5).toString(), "11:59:59.5000000");
    EXPECT_EQ(Duration::fromSeconds(-0.5).toString(), "-00:00:00.5000000");
    // Days are written before a dot without padding, and left out when zero; hours, minutes and
    // seconds keep two digits.
    EXPECT_EQ(Duration::fromParts(1, 2, 3, 4).toString(), "1.02:03:04");
    EXPECT_EQ(Duration().toString(), "00:00:00");
    EXPECT_EQ(Duration::fromSeconds(43200).toString(), "12:00:00");
    EXPECT_EQ(Duration::fromTicks(1).toString(), "00:00:00.0000001");
    EXPECT_EQ((-Duration::fromParts(2, 0, 0, 1)).toString(), "-2.00:00:01");
    EXPECT_EQ(Duration::fromSeconds(100 * 86400.0).toString(), "100.00:00:00");
}

TEST(Duration, ComponentsTruncateTowardZeroWithTheSignOfTheWhole) {
    Duration a = Duration::fromSeconds(-0.5);
    EXPECT_EQ(a.seconds(), 0);
    EXPECT_EQ(Duration::fromSeconds(-1.0).seconds(), -1);
    Duration b = Duration::fromSeconds(-61);
    EXPECT_EQ(b.minutes(), -1);
    EXPECT_EQ(b.seconds(), -1);
    // -60.5 s splits into -1 minute and -0.5 s, and the half second truncates to 0. Rounding down
    // would give -2 minutes instead.
    Duration c = Duration::fromSeconds(-60.5);
    EXPECT_EQ(c.minutes(), -1);
    EXPECT_EQ(c.seconds(), 0);
    // 9.75 s splits into 9 seconds and 750 milliseconds; each component holds only its own share,
    // not the total.
    Duration d = Duration::fromSeconds(23 * 3600 + 5 * 60 + 9.75);
    EXPECT_EQ(d.hours(), 23);
    EXPECT_EQ(d.minutes(), 5);
    EXPECT_EQ(d.seconds(), 9);
    EXPECT_EQ(d.milliseconds(), 750);
    EXPECT_EQ(Duration::fromParts(1, 2, 3, 4).days(), 1);
    EXPECT_EQ(Duration::fromParts(1, 2, 3, 4).hours(), 2);
}

TEST(Duration, TotalsAndArithmetic) {
    DateTime a = at(2024, 3, 5, 19, 4, 9);
    // One day, one second and half a second after a: 86400 + 1 + 0.5 = 86401.5 s.
    DateTime b = at(2024, 3, 6, 19, 4, 10, 5000000);
    EXPECT_DOUBLE_EQ((b - a).totalSeconds(), 86401.5);
    EXPECT_DOUBLE_EQ((a - b).totalSeconds(), -86401.5);
    EXPECT_EQ(a + (b - a), b);
    EXPECT_EQ(b - (b - a), a);
    EXPECT_DOUBLE_EQ(Duration::fromSeconds(90).totalMinutes(), 1.5);
    // 0.00000005 s is half a tick, which rounds up to 1 where truncation would give 0.
    EXPECT_EQ(Duration::fromSeconds(0.00000005).ticks(), 1);       // nearest tick
    EXPECT_EQ(DateTime() - Duration::fromSeconds(1), DateTime());  // saturates
    EXPECT_LT(Duration::fromSeconds(1), Duration::fromSeconds(2));
}

TEST(Duration, CutBeforeFractionCutsAfterTheSeconds) {
    EXPECT_EQ(cutBeforeFraction("11:59:59.5000000"), "11:59:59");
    // The first dot here separates the days and must survive; only the dot after the seconds
    // starts the cut part. Cutting at the first dot would leave just "1".
    EXPECT_EQ(cutBeforeFraction("1.02:03:04.5000000"), "1.02:03:04");
    EXPECT_EQ(cutBeforeFraction("1.02:03:04"), "1.02:03:04");
    EXPECT_EQ(cutBeforeFraction("00:00:05"), "00:00:05");
    EXPECT_EQ(cutBeforeFraction("-00:00:00.5000000"), "-00:00:00");
}

}  // namespace
}  // namespace rf
