/*
 * Converts between calendar text and a count of 100-nanosecond ticks since 0001-01-01, and formats
 * durations in the same unit. Parsing moves a Cursor over the text; the helpers put it back when
 * an optional part does not match, so another reading can be tried from the same place. Parsed
 * fields end in DateTime::fromParts, which does the range checks, while formatting goes from ticks
 * through the civil calendar functions. Text with a zone and Unix times become local time through
 * localtime_r. A replaceable process-wide clock supplies today's date when a text holds just a
 * time.
 */
#include "platform/text/DateTime.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/text/DeviceClock.h"

namespace rf {
namespace {

// Bridges two day counts: the civil functions below count from 1970, ticks count from year 1.
constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = kDaysTo1970 * Duration::TicksPerDay;

// Indexed by month - 1. The first three letters serve as the short form in both parsing and
// formatting, so they must stay distinct.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first to match the numbering of dayOfWeek, where 0 is Sunday.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Howard Hinnant's civil calendar algorithms (proleptic Gregorian), days relative to 1970-01-01.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2;
    // Shifting negative years by 399 makes the division round down instead of towards zero, which
    // keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months are renumbered from March = 0 to February = 11, and (153 * month + 2) / 5 gives the
    // days before each: 0 for March, 31 for April, 306 for January.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};
// The inverse of daysFromCivil, using the same March-based years and 400-year eras. The two must
// change together.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe first, so that dividing by 365 does not slip into the next
    // year near a year's end.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the previous year, so they get the one back here.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1..12, as it indexes the table directly; fromParts tests the month before
// calling.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Expects ticks of zero or more, because the division truncates. Tick 0 becomes day -719162, which
// is 0001-01-01.
Civil civilOf(int64_t ticks) {
    return civilFromDays(ticks / Duration::TicksPerDay - kDaysTo1970);
}

// The width counts digits without the sign: -5 at width 2 gives "-05". Longer numbers are not cut,
// and zero still yields one digit.
void appendPadded(std::string& out, int64_t v, int width) {
    std::string s;
    bool negative = v < 0;
    // Negating as unsigned also works for the smallest int64_t, whose positive counterpart does
    // not fit the signed type.
    uint64_t u = negative ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
        s.insert(s.begin(), static_cast<char>('0' + u % 10));
        u /= 10;
    } while (u > 0);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    if (negative) out += '-';
    out += s;
}

// Handles ASCII by hand so that the result does not depend on the process locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A reading position in a text.
struct Cursor {
    // A view, so the text must outlive the cursor.
    std::string_view s;
    size_t i = 0;

    bool atEnd() const { return i >= s.size(); }
    // Yields a zero character at the end, so callers can compare against a letter or sign without
    // a bounds check.
    char peek() const { return atEnd() ? '\0' : s[i]; }
    // Skips ASCII white space, the no-break space U+00A0 and the narrow no-break space U+202F.
    bool spaces() {
        size_t start = i;
        while (!atEnd()) {
            char c = s[i];
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                ++i;
            } else if (s.substr(i, 2) == "\xC2\xA0") {
                i += 2;
            } else if (s.substr(i, 3) == "\xE2\x80\xAF") {
                i += 3;
            } else {
                break;
            }
        }
        // Tells the caller whether anything was skipped, which some formats use to demand a
        // separator.
        return i > start;
    }
    bool lit(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // minN..maxN ASCII digits (and not followed by another digit).
    std::optional<int> number(int minN, int maxN, int* count = nullptr) {
        size_t start = i;
        int64_t v = 0;
        while (!atEnd() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxN) {
            v = v * 10 + (s[i] - '0');
            ++i;
        }
        int n = static_cast<int>(i - start);
        // A further digit means the field is too long, so number(1, 2) on "123" fails rather than
        // reading 12. The cursor goes back to the start on failure. With minN of 0, finding no
        // digits counts as success with value 0.
        if (n < minN || (!atEnd() && s[i] >= '0' && s[i] <= '9')) {
            i = start;
            return std::nullopt;
        }
        if (count) *count = n;
        return static_cast<int>(v);
    }
    std::string_view word() {
        size_t start = i;
        while (!atEnd() && isAsciiLetter(s[i])) ++i;
        return s.substr(start, i - start);
    }
};

// Returns 1..12, or 0 when the word is no month. Accepted are the full name, its first three
// letters, and "Sept" as an extra short form for September; "Janu" is refused.
int monthFromName(std::string_view w) {
    if (w.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        std::string_view full = kMonthNames[m];
        if (equalsIgnoreCase(w, full) || equalsIgnoreCase(w, full.substr(0, 3)) ||
            (m == 8 && equalsIgnoreCase(w, "Sept")))
            return m + 1;
    }
    return 0;
}
bool isDayName(std::string_view w) {
    if (w.size() < 3) return false;
    for (auto* d : kDayNames) {
        std::string_view full = d;
        if (equalsIgnoreCase(w, full) || equalsIgnoreCase(w, full.substr(0, 3))) return true;
    }
    return false;
}

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
    // Stays below one second, as fromParts requires.
    int64_t fraction = 0;  // ticks
};

// "AM" / "PM" / "A.M." / "P.M." (any case): 0 = none, 1 = AM, 2 = PM.
int designator(Cursor& c) {
    // Kept so that every refusal below leaves the cursor where it was, and the letters can still
    // be read as something else, such as a zone.
    size_t start = c.i;
    char first = lower(c.peek());
    if (first != 'a' && first != 'p') return 0;
    ++c.i;
    bool dotted = c.lit('.');
    if (lower(c.peek()) != 'm') {
        c.i = start;
        return 0;
    }
    ++c.i;
    // A dot after the first letter demands one after the second: "a.m." passes, "a.m" does not.
    if (dotted && !c.lit('.')) {
        c.i = start;
        return 0;
    }
    // Stops a longer word that merely begins with these letters, such as "among", from being taken
    // as AM.
    if (!c.atEnd() && isAsciiLetter(c.peek())) {
        c.i = start;
        return 0;
    }
    return first == 'a' ? 1 : 2;
}

// Turns a 12-hour reading into 24 hours: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
// Without a designator the hour is left as it is and must be at most 23; with one, an hour above
// 12 is refused.
bool applyDesignator(TimeOfDay& t, int d) {
    if (d == 0) return t.hour <= 23;
    if (t.hour > 12) return false;
    if (d == 1 && t.hour == 12) t.hour = 0;
    if (d == 2 && t.hour < 12) t.hour += 12;
    return true;
}

// H[H]:mm[:ss[.f{1,7}]] [AM|PM], or H[H] AM|PM.
std::optional<TimeOfDay> parseTime(Cursor& c) {
    // The cursor returns here on failure, so finishDate and other callers see the text untouched.
    size_t start = c.i;
    TimeOfDay t;
    auto h = c.number(1, 2);
    if (!h) return std::nullopt;
    t.hour = *h;
    if (c.lit(':')) {
        auto m = c.number(2, 2);
        if (!m) {
            c.i = start;
            return std::nullopt;
        }
        t.minute = *m;
        if (c.lit(':')) {
            auto sec = c.number(2, 2);
            if (!sec) {
                c.i = start;
                return std::nullopt;
            }
            t.second = *sec;
            if (c.peek() == '.' || c.peek() == ',') {
                size_t dot = c.i++;
                int n = 0;
                auto f = c.number(1, 7, &n);
                if (!f) {
                    // A separator with no valid fraction after it is handed back; the time still
                    // succeeds, and the caller decides what to do with the rest.
                    c.i = dot;
                } else {
                    int64_t frac = *f;
                    // Pads on the right to seven digits, the number of ticks in the fraction:
                    // ".25" is read as 25 with n = 2 and becomes 2500000.
                    for (int k = n; k < 7; ++k) frac *= 10;
                    t.fraction = frac;
                }
            }
        }
        size_t beforeSpace = c.i;
        c.spaces();
        int d = designator(c);
        // White space that led to no designator is given back, so parsing goes on directly after
        // the last digit of the time.
        if (d == 0) c.i = beforeSpace;
        if (!applyDesignator(t, d)) {
            c.i = start;
            return std::nullopt;
        }
    } else {
        c.spaces();
        int d = designator(c);
        // A bare number is too vague to be a time, so "7 PM" is accepted and "7" is not.
        if (d == 0 || !applyDesignator(t, d)) {
            c.i = start;
            return std::nullopt;
        }
    }
    if (t.minute > 59 || t.second > 59) {
        c.i = start;
        return std::nullopt;
    }
    return t;
}

// "Z", "UTC", "GMT", "+hh:mm", "+hhmm", "+hh": offset in minutes east of UTC.
std::optional<int> parseZone(Cursor& c) {
    size_t start = c.i;
    if (c.lit('Z') || c.lit('z')) return 0;
    if (isAsciiLetter(c.peek())) {
        std::string_view w = c.word();
        if (equalsIgnoreCase(w, "UTC") || equalsIgnoreCase(w, "GMT")) return 0;
        // Another word is no zone; the cursor goes back and the caller meets it as leftover text.
        c.i = start;
        return std::nullopt;
    }
    int sign = 0;
    if (c.lit('+'))
        sign = 1;
    else if (c.lit('-'))
        sign = -1;
    else
        return std::nullopt;
    auto hh = c.number(2, 2);
    if (!hh) {
        c.i = start;
        return std::nullopt;
    }
    int mm = 0;
    size_t afterHours = c.i;
    c.lit(':');
    if (auto m = c.number(2, 2))
        mm = *m;
    else
        c.i = afterHours;
    if (*hh > 14 || mm > 59) {
        c.i = start;
        return std::nullopt;
    }
    // The sign covers hours and minutes alike: "-03:30" gives -(3 * 60 + 30) = -210.
    return sign * (*hh * 60 + mm);
}

std::optional<DateTime> build(int y, int mo, int d, const TimeOfDay& t, std::optional<int> zoneMinutes) {
    auto dt = DateTime::fromParts(y, mo, d, t.hour, t.minute, t.second, t.fraction);
    if (!dt) return std::nullopt;
    if (!zoneMinutes) return dt;
    // A text with a zone names an instant: convert it to this machine's local time.
    int64_t utcTicks = dt->ticks() - static_cast<int64_t>(*zoneMinutes) * Duration::TicksPerMinute;
    int64_t sinceEpoch = utcTicks - kUnixEpochTicks;
    int64_t secs = sinceEpoch / Duration::TicksPerSecond;
    int64_t frac = sinceEpoch % Duration::TicksPerSecond;
    // Division truncates towards zero, so an instant before 1970 can leave a negative fraction.
    // Borrowing a second repairs that: -5 ticks become second -1 plus 9999995 ticks, and fromParts
    // accepts no negative fraction.
    if (frac < 0) {
        frac += Duration::TicksPerSecond;
        --secs;
    }
    return DateTime::fromUnixLocal(secs, frac);
}

// Optional time (after white space or 'T'/','), optional zone, then the end of the text.
std::optional<DateTime> finishDate(Cursor& c, int y, int mo, int d, bool allowT, bool allowZone) {
    TimeOfDay t;
    std::optional<int> zone;
    size_t save = c.i;
    bool sep = c.spaces();
    // A comma separates by itself, so the result is true whether or not white space follows it.
    if (c.lit(',')) sep = c.spaces() || true;
    if (allowT && !sep && (c.peek() == 'T' || c.peek() == 't')) {
        ++c.i;
        sep = true;
    }
    if (sep && !c.atEnd()) {
        // If no time can be read, the cursor returns to just after the date, and the unread
        // remainder makes the end test below fail. A date alone keeps the default time, midnight.
        if (auto time = parseTime(c)) {
            t = *time;
            // A zone is looked for after a time and not after a bare date, which names no instant.
            if (allowZone) {
                size_t beforeZone = c.i;
                c.spaces();
                zone = parseZone(c);
                if (!zone) c.i = beforeZone;
            }
        } else {
            c.i = save;
        }
    } else {
        c.i = save;
    }
    c.spaces();
    // Leftover text refuses the whole input instead of being ignored.
    if (!c.atEnd()) return std::nullopt;
    return build(y, mo, d, t, zone);
}

std::optional<DateTime> parseIso(std::string_view s) {
    Cursor c{s};
    auto y = c.number(4, 4);
    // Demands exactly four year digits before the dash, while month and day may have one or two:
    // "2024-3-5" is read as 5 March 2024.
    if (!y || !c.lit('-')) return std::nullopt;
    auto mo = c.number(1, 2);
    if (!mo || !c.lit('-')) return std::nullopt;
    auto d = c.number(1, 2);
    if (!d) return std::nullopt;
    return finishDate(c, *y, *mo, *d, true, true);
}

std::optional<DateTime> parseSlashed(std::string_view s) {
    Cursor c{s};
    int n1 = 0;
    auto a = c.number(1, 4, &n1);
    if (!a || !c.lit('/')) return std::nullopt;
    auto b = c.number(1, 2);
    if (!b || !c.lit('/')) return std::nullopt;
    // The digit count of the first field picks the order: "2024/3/4" and "3/4/2024" both mean 4
    // March 2024. Three digits fit neither form.
    if (n1 == 4) {  // yyyy/MM/dd
        auto d = c.number(1, 2);
        if (!d) return std::nullopt;
        return finishDate(c, *a, *b, *d, false, false);
    }
    if (n1 > 2) return std::nullopt;
    auto y = c.number(4, 4);  // MM/dd/yyyy (invariant and US English: month first)
    if (!y) return std::nullopt;
    return finishDate(c, *y, *a, *b, false, false);
}

std::optional<DateTime> parseWithMonthName(std::string_view s) {
    Cursor c{s};
    if (isAsciiLetter(c.peek())) {
        size_t save = c.i;
        std::string_view w = c.word();
        // A leading weekday is skipped without being compared with the date. Any other word is put
        // back, as it may be the month.
        if (isDayName(w)) {
            c.lit(',');
            c.spaces();
        } else {
            c.i = save;
        }
    }
    int day = 0, month = 0;
    if (isAsciiLetter(c.peek())) {  // Month d[,] yyyy
        month = monthFromName(c.word());
        if (!month) return std::nullopt;
        // Allows an abbreviation with a dot, as in "Mar. 5, 2024"; white space must still follow
        // the month.
        c.lit('.');
        if (!c.spaces()) return std::nullopt;
        auto d = c.number(1, 2);
        if (!d) return std::nullopt;
        day = *d;
        c.lit(',');
    } else {  // d Month yyyy
        auto d = c.number(1, 2);
        if (!d) return std::nullopt;
        day = *d;
        c.lit('.');
        if (!c.spaces()) return std::nullopt;
        month = monthFromName(c.word());
        if (!month) return std::nullopt;
        c.lit('.');
        c.lit(',');
    }
    // Required in both orders: "March 5,2024" fails, because the comma alone does not separate the
    // day from the year here.
    if (!c.spaces()) return std::nullopt;
    auto y = c.number(4, 4);
    if (!y) return std::nullopt;
    return finishDate(c, *y, month, day, false, true);
}

std::optional<DateTime> parseTimeOnly(std::string_view s) {
    Cursor c{s};
    auto t = parseTime(c);
    if (!t) return std::nullopt;
    c.spaces();
    if (!c.atEnd()) return std::nullopt;
    // The missing date comes from the device clock, so the same text gives different results on
    // different days or under another installed clock.
    DateTime today = DeviceClock::localNow().date();
    return build(today.year(), today.month(), today.day(), *t, std::nullopt);
}

std::string_view trim(std::string_view s) {
    Cursor c{s};
    c.spaces();
    s = s.substr(c.i);
    // Trailing white space (ASCII and the two no-break spaces).
    while (!s.empty()) {
        char last = s.back();
        if (last == ' ' || (last >= '\t' && last <= '\r'))
            s.remove_suffix(1);
        else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0")
            s.remove_suffix(2);
        else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE2\x80\xAF")
            s.remove_suffix(3);
        else
            break;
    }
    return s;
}

// ---- patterns ----

struct PatternToken {
    // For a letter, count holds the length of its run and literal stays empty; for literal text it
    // is the other way round.
    char letter = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

// Splits a pattern into runs of one letter and pieces of literal text, for both formatting and
// exact parsing. "yyyyMMdd-HHmmss" gives y4, M2, d2, the literal "-", H2, m2 and s2. Letters
// without a meaning here become literals.
std::vector<PatternToken> tokenizePattern(std::string_view p) {
    std::vector<PatternToken> out;
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        if (c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
            c == 'F' || c == 't') {
            size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            out.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else if (c == '\'' || c == '"') {
            size_t end = p.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; i then ends up past
            // the end, which stops the loop.
            if (end == std::string_view::npos) end = p.size();
            out.push_back({0, 0, std::string(p.substr(i + 1, end - i - 1))});
            i = end + 1;
        } else if (c == '\\' && i + 1 < p.size()) {
            // The character after a backslash is literal even if it is a pattern letter. A
            // backslash at the very end has nothing to escape and is kept as itself.
            out.push_back({0, 0, std::string(1, p[i + 1])});
            i += 2;
        } else if (c == '%') {
            ++i;  // single-letter custom specifier prefix
        } else {
            out.push_back({0, 0, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

}  // namespace

// ---- Duration ----

Duration Duration::fromSeconds(double seconds) {
    double t = seconds * static_cast<double>(TicksPerSecond);
    // The order counts: NaN fails every comparison and would otherwise reach llround. The limits
    // sit just inside the int64_t range, so huge values and infinities saturate. The low end stops
    // at minimum + 1, which can still be negated.
    if (std::isnan(t)) return Duration(0);
    if (t >= 9.2e18) return Duration(std::numeric_limits<int64_t>::max());
    if (t <= -9.2e18) return Duration(std::numeric_limits<int64_t>::min() + 1);
    return Duration(static_cast<int64_t>(std::llround(t)));
}

// Writes [-][d.]hh:mm:ss[.fffffff], leaving out days and fraction when they are zero. For example,
// 90061.5 seconds are one day, one hour, one minute and 1.5 seconds: "1.01:01:01.5000000".
std::string Duration::toString() const {
    std::string out;
    uint64_t t = ticks_ < 0 ? 0ull - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    uint64_t days = t / TicksPerDay;
    uint64_t rem = t % TicksPerDay;
    if (days != 0) {
        appendPadded(out, static_cast<int64_t>(days), 1);
        out += '.';
    }
    appendPadded(out, static_cast<int64_t>(rem / TicksPerHour), 2);
    out += ':';
    appendPadded(out, static_cast<int64_t>(rem / TicksPerMinute % 60), 2);
    out += ':';
    appendPadded(out, static_cast<int64_t>(rem / TicksPerSecond % 60), 2);
    uint64_t frac = rem % TicksPerSecond;
    if (frac != 0) {
        out += '.';
        appendPadded(out, static_cast<int64_t>(frac), 7);
    }
    return out;
}

std::string cutBeforeFraction(std::string_view text) {
    size_t lastColon = text.rfind(':');
    if (lastColon == std::string_view::npos) return std::string(text);
    // Searching after the last colon spares the dot behind a day count: "1.02:03:04.5000000"
    // becomes "1.02:03:04". If no dot is found, substr receives npos and keeps the whole text.
    size_t dot = text.find('.', lastColon);
    return std::string(text.substr(0, dot));
}

// ---- DateTime ----

std::optional<DateTime> DateTime::fromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks) {
    // The month is tested before daysInMonth runs, since that function uses it as an index. The
    // day limit depends on the year: 29 February passes in 2024 and fails in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= Duration::TicksPerSecond) return std::nullopt;
    int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    return DateTime(days * Duration::TicksPerDay + hour * Duration::TicksPerHour +
                    minute * Duration::TicksPerMinute + second * Duration::TicksPerSecond + fractionTicks);
}

DateTime DateTime::fromUnixLocal(int64_t unixSeconds, int64_t fractionTicks) {
    std::time_t tt = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // If the system cannot convert the time, the UTC reading is used, so the caller gets a value
    // in any case.
    if (!localtime_r(&tt, &tm)) return fromUnixUtc(unixSeconds, fractionTicks);
    auto dt = fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, fractionTicks);
    return dt ? *dt : fromUnixUtc(unixSeconds, fractionTicks);
}

DateTime DateTime::fromUnixUtc(int64_t unixSeconds, int64_t fractionTicks) {
    int64_t t = kUnixEpochTicks + unixSeconds * Duration::TicksPerSecond + fractionTicks;
    // A result before year 1 or beyond MaxTicks is pinned to the nearer end, since this function
    // has no way to report failure.
    if (t < 0) t = 0;
    if (t > MaxTicks) t = MaxTicks;
    return DateTime(t);
}

int DateTime::year() const {
    return civilOf(ticks_).year;
}
int DateTime::month() const {
    return civilOf(ticks_).month;
}
int DateTime::day() const {
    return civilOf(ticks_).day;
}
int DateTime::dayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, hence the added 1. For 1970-01-01, (719162 + 1) % 7 = 4, a
    // Thursday.
    return static_cast<int>((ticks_ / Duration::TicksPerDay + 1) % 7);
}

DateTime DateTime::operator+(Duration d) const {
    int64_t t = ticks_;
    int64_t add = d.ticks();
    // Compares against the remaining room before adding, so the sum cannot overflow. Results stop
    // at the ends of the range instead of wrapping.
    if (add > 0 && t > MaxTicks - add) return DateTime(MaxTicks);
    if (add < 0 && t < -add) return DateTime(0);
    return DateTime(t + add);
}

std::string DateTime::toString() const {
    return toString("MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::toString(std::string_view pattern) const {
    // Split into year, month and day once for the whole pattern; calling year(), month() and day()
    // would repeat the conversion each time.
    Civil c = civilOf(ticks_);
    std::string out;
    for (const auto& tok : tokenizePattern(pattern)) {
        int n = tok.count;
        switch (tok.letter) {
            case 0:
                out += tok.literal;
                break;
            case 'y':
                // One or two letters keep the last two digits of the year: for 2005, "yy" gives
                // "05" and "y" gives "5".
                if (n <= 2)
                    appendPadded(out, c.year % 100, n);
                else
                    appendPadded(out, c.year, n);
                break;
            case 'M':
                if (n <= 2)
                    appendPadded(out, c.month, n);
                else if (n == 3)
                    out += std::string_view(kMonthNames[c.month - 1]).substr(0, 3);
                else
                    out += kMonthNames[c.month - 1];
                break;
            case 'd':
                if (n <= 2)
                    appendPadded(out, c.day, n);
                else if (n == 3)
                    out += std::string_view(kDayNames[dayOfWeek()]).substr(0, 3);
                else
                    out += kDayNames[dayOfWeek()];
                break;
            case 'H':
                appendPadded(out, hour(), n >= 2 ? 2 : 1);
                break;
            case 'h': {
                int h = hour() % 12;
                // A 12-hour clock has no hour 0, so midnight and noon both show 12.
                appendPadded(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                appendPadded(out, minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                appendPadded(out, second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                int digits = n > 7 ? 7 : n;
                std::string f;
                appendPadded(f, fractionTicks(), 7);
                // The fraction is laid out as seven digits and then cut, not rounded: 1239999 with
                // "fff" gives "123".
                f.resize(static_cast<size_t>(digits));
                // The capital form drops trailing zeros and may leave nothing at all. A dot before
                // it in the pattern is a separate literal and remains.
                if (tok.letter == 'F')
                    while (!f.empty() && f.back() == '0') f.pop_back();
                out += f;
                break;
            }
            case 't':
                out += hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
    // From here on, the parsers see no outer white space. They are tried in turn, each with its
    // own cursor from the start, and a date with impossible fields such as 2024-02-30 falls
    // through to the next one just as an unknown format does.
    std::string_view s = trim(text);
    if (s.empty()) return std::nullopt;
    if (auto r = parseIso(s)) return r;
    if (auto r = parseSlashed(s)) return r;
    if (auto r = parseWithMonthName(s)) return r;
    if (auto r = parseTimeOnly(s)) return r;
    return std::nullopt;
}

std::optional<DateTime> DateTime::tryParseExact(std::string_view text, std::string_view pattern) {
    // The text is not trimmed here: white space must match the pattern too.
    Cursor c{text};
    // Fields the pattern does not mention keep these values, so a pattern with just a time yields
    // a moment on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, designatorValue = 0;
    bool twelveHour = false;
    int64_t fraction = 0;
    auto digits = [&](int n, int& target) {
        // A single letter takes one or two digits; a longer run takes exactly that many.
        auto v = n == 1 ? c.number(1, 2) : c.number(n, n);
        if (!v) return false;
        target = *v;
        return true;
    };
    for (const auto& tok : tokenizePattern(pattern)) {
        int n = tok.count;
        switch (tok.letter) {
            case 0:
                // Literals must match byte for byte, including letter case. The cursor does not
                // move past the end of the text, so substr gets a valid start.
                if (text.substr(c.i, tok.literal.size()) != tok.literal) return std::nullopt;
                c.i += tok.literal.size();
                break;
            case 'y':
                if (n <= 2) {
                    int yy = 0;
                    if (!digits(n, yy)) return std::nullopt;
                    // Two-digit years split at 50: 49 means 2049 and 50 means 1950.
                    year = yy < 50 ? 2000 + yy : 1900 + yy;
                } else if (!digits(n, year)) {
                    return std::nullopt;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!digits(n, month)) return std::nullopt;
                } else {
                    // Takes the short or the full name whichever length the pattern asks for.
                    month = monthFromName(c.word());
                    if (!month) return std::nullopt;
                }
                break;
            case 'd':
                if (n <= 2) {
                    // Weekday names, handled by the next branch, must be real ones but are not
                    // checked against the date.
                    if (!digits(n, day)) return std::nullopt;
                } else if (!isDayName(c.word())) {
                    return std::nullopt;
                }
                break;
            case 'H':
                if (!digits(n >= 2 ? 2 : 1, hour)) return std::nullopt;
                break;
            case 'h':
                // Just noted here, because AM or PM may come later in the pattern; the hour is
                // checked and converted after the loop.
                twelveHour = true;
                if (!digits(n >= 2 ? 2 : 1, hour)) return std::nullopt;
                break;
            case 'm':
                if (!digits(n >= 2 ? 2 : 1, minute)) return std::nullopt;
                break;
            case 's':
                if (!digits(n >= 2 ? 2 : 1, second)) return std::nullopt;
                break;
            case 'f':
            case 'F': {
                int width = n > 7 ? 7 : n;
                int got = 0;
                // Lower case demands the full width, while upper case accepts fewer digits or
                // none, which reads as 0.
                auto v = tok.letter == 'f' ? c.number(width, width, &got) : c.number(0, width, &got);
                if (!v) return std::nullopt;
                int64_t f = *v;
                // Scales to ticks by the digits actually read: "5" becomes 5000000.
                for (int k = got; k < 7; ++k) f *= 10;
                fraction = f;
                break;
            }
            case 't': {
                char first = lower(c.peek());
                if (first != 'a' && first != 'p') return std::nullopt;
                ++c.i;
                if (n >= 2) {
                    if (lower(c.peek()) != 'm') return std::nullopt;
                    ++c.i;
                }
                designatorValue = first == 'a' ? 1 : 2;
                break;
            }
        }
    }
    if (!c.atEnd()) return std::nullopt;
    if (twelveHour || designatorValue) {
        // A 12-hour field must lie in 1..12, so 0 is refused here although applyDesignator would
        // let it through.
        if (twelveHour && (hour < 1 || hour > 12)) return std::nullopt;
        TimeOfDay t{hour, minute, second, fraction};
        // With no designator in the pattern, the hour stays as read, so "h" with 12 means noon.
        if (!applyDesignator(t, designatorValue)) return std::nullopt;
        hour = t.hour;
    }
    // Final range check for the collected fields; it catches dates such as 31 April.
    return fromParts(year, month, day, hour, minute, second, fraction);
}

// ---- clocks ----

namespace {
// Returns a reference to the shared pointer itself, so install can replace it. The static is
// created on first use and starts with the system clock, so a clock is present without any setup.
std::shared_ptr<DeviceClock>& installedClock() {
    static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

DeviceClock& DeviceClock::current() {
    // The reference stays valid as long as someone owns that clock. After install replaces it,
    // that is whoever keeps the returned pointer, so do not hold on to the reference.
    return *installedClock();
}

std::shared_ptr<DeviceClock> DeviceClock::install(std::shared_ptr<DeviceClock> clock) {
    // Copied before the replacement so that the old clock survives and the caller can install it
    // again later.
    auto previous = installedClock();
    // A null pointer brings back a system clock, so current() does not meet an empty pointer.
    installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    return previous;
}

DateTime SystemClock::now() const {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    // A tick is 100 nanoseconds, so at most 999999999 / 100 = 9999999 ticks result, just under a
    // full second as fromParts demands.
    return DateTime::fromUnixLocal(static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec / 100));
}

}  // namespace rf
