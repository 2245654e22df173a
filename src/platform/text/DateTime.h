#pragma once
// Local date-times and durations with 100 ns resolution, their texts and parsers.
// Invariant culture: Gregorian calendar, ASCII digits.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

// A signed span of time in ticks of 100 ns.
class Duration {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr Duration() = default;
    static constexpr Duration fromTicks(int64_t ticks) { return Duration(ticks); }
    // Rounded to the nearest tick (saturates at the representable range).
    static Duration fromSeconds(double seconds);
    static constexpr Duration fromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                                        int64_t milliseconds = 0) {
        return Duration(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                        seconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
    }

    constexpr int64_t ticks() const { return ticks_; }
    // Totals as 64-bit floats ("in seconds" = totalSeconds()).
    double totalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    double totalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double totalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double totalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

    // Components: truncate toward zero and carry the sign of the whole
    // (-0.5 s: seconds 0; -61 s: minutes -1, seconds -1; -60.5 s: minutes -1, seconds 0).
    constexpr int days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    // Default text "[-][d.]hh:mm:ss[.fffffff]": 5 s -> "00:00:05"; 11:59:59.5 -> "11:59:59.5000000";
    // -0.5 s -> "-00:00:00.5000000"; 1 day 2:03:04 -> "1.02:03:04".
    std::string toString() const;

    constexpr Duration operator-() const { return Duration(-ticks_); }
    constexpr Duration operator+(Duration o) const { return Duration(ticks_ + o.ticks_); }
    constexpr Duration operator-(Duration o) const { return Duration(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const Duration&) const = default;

  private:
    constexpr explicit Duration(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

// The part of a duration text before its fractional part: cuts at the '.' that follows the
// seconds, not at the first '.' ("1.02:03:04.5000000" -> "1.02:03:04"; "00:00:05" unchanged).
std::string cutBeforeFraction(std::string_view durationText);

// A local date and time (no zone), ticks of 100 ns since 0001-01-01 00:00:00.
class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

    // The earliest date, 0001-01-01 00:00:00 (what an unparsable text reads as).
    constexpr DateTime() = default;
    static constexpr DateTime minValue() { return DateTime(); }
    static constexpr DateTime maxValue() { return DateTime(MaxTicks); }
    // nullopt when out of range.
    static std::optional<DateTime> fromTicks(int64_t ticks);
    // nullopt for an invalid date or time (month 13, 30 February, hour 24, ...).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int64_t fractionTicks = 0);
    // Unix time (seconds since 1970-01-01 UTC) converted to the local time of this machine.
    static DateTime fromUnixLocal(int64_t unixSeconds, int64_t fractionTicks = 0);
    // Unix time as a date-time in UTC.
    static DateTime fromUnixUtc(int64_t unixSeconds, int64_t fractionTicks = 0);

    constexpr int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks_ / Duration::TicksPerHour) % 24); }
    int minute() const { return static_cast<int>((ticks_ / Duration::TicksPerMinute) % 60); }
    int second() const { return static_cast<int>((ticks_ / Duration::TicksPerSecond) % 60); }
    int millisecond() const { return static_cast<int>((ticks_ / Duration::TicksPerMillisecond) % 1000); }
    int64_t fractionTicks() const { return ticks_ % Duration::TicksPerSecond; }
    int dayOfWeek() const;  // 0 = Sunday
    DateTime date() const { return DateTime(ticks_ - ticks_ % Duration::TicksPerDay); }

    // The default text (invariant general form) "MM/dd/yyyy HH:mm:ss", e.g. "03/05/2024 19:04:09".
    std::string toString() const;
    // Pattern text: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF
    // tt t; '...' or "..." literals; '\' escapes one character; every other character, including
    // '/' and ':', is copied literally. toString("yyyy-MM-dd_HH-mm-ss") -> "2024-03-05_19-04-09".
    std::string toString(std::string_view pattern) const;

    // Lenient parse of a date-time text: the default form "MM/dd/yyyy HH:mm:ss", the US form
    // "M/d/yyyy h:mm:ss tt" (AM/PM, also after a no-break space), ISO 8601 ("2024-03-05 19:04:09",
    // "2024-03-05T19:04:09.5", "...Z" and "...+02:00" are converted to local time), "yyyy/MM/dd",
    // month names ("5 March 2024", "Mar 5, 2024 7:04 PM"), missing seconds, date only (midnight),
    // time only (today by the device clock). nullopt for anything else (such as "0").
    static std::optional<DateTime> tryParse(std::string_view text);
    // tryParse, with an unparsable text read as the earliest date (the game's rule).
    static DateTime parseOrMin(std::string_view text) { return tryParse(text).value_or(DateTime()); }
    // Exact parse with a pattern of toString(pattern): the whole text must match.
    static std::optional<DateTime> tryParseExact(std::string_view text, std::string_view pattern);

    Duration operator-(DateTime o) const { return Duration::fromTicks(ticks_ - o.ticks_); }
    // Saturates at the earliest and latest dates.
    DateTime operator+(Duration d) const;
    DateTime operator-(Duration d) const { return *this + (-d); }
    constexpr auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace rf
