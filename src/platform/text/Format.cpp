/*
 * Turns numbers, booleans and argument lists into text, parses 32-bit integers and escapes text
 * for URLs, using '.' and ',' whatever the process locale. Signed integers, floats and doubles
 * first become a Decimal, a digit string with a scale, and later rounding and layout work on those
 * digits instead of on binary arithmetic. formatNumber sends an empty pattern to toString, a
 * letter with up to two digits to standardFormat, and other patterns to customFormat. formatList
 * scans a template and has FormatArg::render produce each placeholder's text, which leads back to
 * formatNumber for numbers. Bad templates and unsupported formats throw std::invalid_argument,
 * while parseInt reports bad input as nullopt. No state is kept between calls.
 */
#include "platform/text/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace rf::text {
namespace {

// A decimal number: value = 0.DIGITS x 10^scale (DIGITS without leading or trailing zeros;
// empty DIGITS is zero). 123.45 -> "12345", scale 3; 0.001 -> "1", scale -2.
struct Decimal {
    // Stays set for -0.0 and for negative values that round to zero, so code that prints a sign
    // has to test isZero() as well.
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool isZero() const { return digits.empty(); }

    // Restores the rule that DIGITS has no trailing zeros. Zero also gets scale 0, so it has one
    // form and integerDigits() gives "" for it.
    void trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }

    // Keeps the first `count` digits, rounding half away from zero on the digit that follows.
    void roundAtIndex(int count) {
        // The first digit lies at least one place below the digit that decides the rounding, so
        // the value is under half a unit and becomes zero: 0.0009 to two fraction digits has scale
        // -3 and count -1.
        if (count < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        if (count >= static_cast<int>(digits.size())) return;
        // One digit is enough to decide, because an exact half already rounds away from zero and
        // lower digits cannot change that. A count of 0 is valid here: 0.005 to two fraction
        // digits looks at its '5' and becomes 0.01.
        bool up = digits[static_cast<size_t>(count)] >= '5';
        digits.resize(static_cast<size_t>(count));
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            // The carry ran past the first digit, so the number gains a place. 9.99 to one
            // fraction digit: "99" turns into "00", then "100" with scale 2, which trim() shortens
            // to "1", meaning 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++scale;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        // Both the cut and the carry can leave trailing zeros, as when "1004" is cut to "100".
        trim();
    }
    void roundSignificant(int count) { roundAtIndex(count); }
    // The scale is the count of digits before the point, so adding the wanted fraction digits
    // gives the cut position. 123.45 has scale 3; one fraction digit cuts at index 4 and the '5'
    // there gives 123.5.
    void roundFraction(int fractionDigits) { roundAtIndex(scale + fractionDigits); }

    // The integer digits ("" for values below 1).
    std::string integerDigits() const {
        if (scale <= 0) return {};
        std::string out = digits.substr(0, std::min(digits.size(), static_cast<size_t>(scale)));
        // Puts back the zeros that trim() removed: 1200 is stored as "12" with scale 4.
        out.append(static_cast<size_t>(scale) - out.size(), '0');
        return out;
    }
    // The fraction digits (without trailing zeros).
    std::string fractionDigits() const {
        if (digits.empty()) return {};
        if (scale >= static_cast<int>(digits.size())) return {};
        if (scale >= 0) return digits.substr(static_cast<size_t>(scale));
        // A negative scale counts the zeros between the point and the first digit: "1" with scale
        // -2 gives "001", the fraction of 0.001.
        return std::string(static_cast<size_t>(-scale), '0') + digits;
    }
};

// The exact decimal value of a double (glibc prints binary values exactly).
Decimal exactDecimal(double v, int maxDigits) {
    // Needs a finite v, since the parsing below relies on an exponent in the printed text; callers
    // turn NaN and infinity into words beforehand.
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0.0) return d;
    // The 32 spare bytes hold the leading digit, the point, the exponent and the terminating zero.
    std::vector<char> buf(static_cast<size_t>(maxDigits) + 32);
    std::snprintf(buf.data(), buf.size(), "%.*e", maxDigits, std::fabs(v));
    const char* p = buf.data();
    const char* e = p;
    while (*e && *e != 'e') ++e;
    // Collecting digits only skips the decimal separator, so a locale that prints ',' there does
    // no harm.
    for (const char* q = p; q < e; ++q)
        if (*q >= '0' && *q <= '9') d.digits.push_back(*q);
    int exponent = std::atoi(e + 1);
    // The printed form has one digit before the point while Decimal has none, hence the extra 1:
    // 123.45 prints as 1.2345e+02 and gets scale 3.
    d.scale = exponent + 1;
    size_t firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return d;
    }
    d.digits.erase(0, firstNonZero);
    d.scale -= static_cast<int>(firstNonZero);
    d.trim();
    return d;
}

// Every float's exact decimal expansion has at most 112 significant digits, a double's 767.
constexpr int kFloatExactDigits = 120;
constexpr int kDoubleExactDigits = 780;

// Rounds the exact expansion once to 7 significant digits, which hides binary noise: 0.1f is
// really 0.10000000149... and becomes "1" with scale 0. Formats built on this value cannot bring
// the lost digits back, so 123456.789f with "F2" gives "123456.80".
Decimal floatDecimal(float v) {
    Decimal d = exactDecimal(static_cast<double>(v), kFloatExactDigits);
    d.roundSignificant(7);
    return d;
}
// Same approach with 15 digits, so the double 0.1 + 0.2 becomes 0.3.
Decimal doubleDecimal(double v) {
    Decimal d = exactDecimal(v, kDoubleExactDigits);
    d.roundSignificant(15);
    return d;
}
Decimal integerDecimal(long long v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude does
    // not fit the signed type.
    unsigned long long u =
        d.negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string s;
    while (u > 0) {
        s.insert(s.begin(), static_cast<char>('0' + u % 10));
        u /= 10;
    }
    // Zero skips the loop and leaves an empty string, which is Decimal's form of zero.
    d.digits = s;
    d.scale = static_cast<int>(s.size());
    d.trim();
    return d;
}

// Pads the exponent to at least two digits, and longer ones stay whole: 5 gives "E+05", 100 gives
// "E+100".
std::string twoDigitExponent(int e) {
    std::string out = e < 0 ? "E-" : "E+";
    int a = e < 0 ? -e : e;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + a % 10));
        a /= 10;
    } while (a > 0);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return out + digits;
}

// The default ("G") text of a rounded decimal with `precision` significant digits.
std::string generalText(const Decimal& d, int precision) {
    // Returns before the sign is looked at, so -0.0 prints as "0".
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int exponent = d.scale - 1;
    // The exponent is that of the form d.ddd, one less than the scale. With precision 7, 0.0001
    // (exponent -4) and 1234567 (exponent 6) stay plain, while 0.00001 gives "1E-05" and 10000000
    // gives "1E+07". The digits are not rounded here; the caller must have done that.
    if (exponent > -5 && exponent < precision) {
        std::string i = d.integerDigits();
        out += i.empty() ? "0" : i;
        std::string f = d.fractionDigits();
        if (!f.empty()) out += "." + f;
    } else {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += twoDigitExponent(exponent);
    }
    return out;
}

// Gives the fixed word for NaN and the infinities, or nullopt for a finite value, which tells the
// caller to go on.
std::optional<std::string> nonFinite(double v) {
    if (std::isnan(v)) return std::string("NaN");
    if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

std::string groupThousands(const std::string& integerDigits) {
    std::string out;
    int n = static_cast<int>(integerDigits.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups line up from the right: in "1234567" commas
        // fall where 6 and 3 digits remain.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integerDigits[static_cast<size_t>(i)];
    }
    return out;
}

// ---- standard formats ----

bool isStandardFormat(std::string_view f) {
    // At most two precision digits are accepted, so "F2" is standard while "F100" goes to the
    // custom formatter. A letter that has no format still passes here and makes standardFormat
    // throw.
    if (f.empty() || f.size() > 3) return false;
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i] < '0' || f[i] > '9') return false;
    return true;
}

// Text for F and N. Takes the Decimal by value because rounding changes it: 1234.5 with two digits
// and grouping gives "1,234.50".
std::string fixedText(Decimal d, int fractionDigits, bool grouping) {
    d.roundFraction(fractionDigits);
    std::string i = d.integerDigits();
    if (i.empty()) i = "0";
    if (grouping) i = groupThousands(i);
    std::string f = d.fractionDigits();
    // Rounding left no more than fractionDigits digits, so this only adds zeros and does not cut.
    f.resize(static_cast<size_t>(fractionDigits), '0');
    // The sign is decided after rounding, so -0.004 with two digits prints "0.00" and not "-0.00".
    std::string out = (d.negative && !d.isZero()) ? "-" : "";
    out += i;
    if (fractionDigits > 0) out += "." + f;
    return out;
}

std::string hexText(long long v, int minDigits, bool upper) {
    unsigned long long u = static_cast<unsigned long long>(v);
    // Negative values that fit 32 bits print as 32-bit two's complement: -1 gives "FFFFFFFF", not
    // sixteen digits. Lower values keep all 64 bits.
    if (v < 0 && v >= INT32_MIN) u = static_cast<uint32_t>(static_cast<int32_t>(v));
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[u & 15]);
        u >>= 4;
    } while (u != 0);
    if (static_cast<int>(out.size()) < minDigits)
        out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
    return out;
}

// isInteger: the value came from an integer (D and X apply); precision: 7, 15 or 0 (integer).
std::string standardFormat(const Decimal& value, long long integerValue, bool isInteger, int defaultPrecision,
                           double rawValue, std::string_view f) {
    char kind = f[0];
    bool hasPrecision = f.size() > 1;
    // -1 marks a missing precision, which lets F and N tell "F" (two digits) from "F0" (none). For
    // X it also means no padding.
    int precision = hasPrecision ? std::atoi(std::string(f.substr(1)).c_str()) : -1;
    switch (kind) {
        case 'D':
        case 'd': {
            if (!isInteger) throw std::invalid_argument("format 'D' applies to integers only");
            std::string digits = value.integerDigits();
            if (digits.empty()) digits = "0";
            // The padding counts digits without the sign, so -42 with "D5" gives "-00042".
            if (precision > 0 && static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return (value.negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x':
            if (!isInteger) throw std::invalid_argument("format 'X' applies to integers only");
            return hexText(integerValue, precision, kind == 'X');
        case 'F':
        case 'f':
            return fixedText(value, precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return fixedText(value, precision < 0 ? 2 : precision, true);
        case 'G':
        case 'g': {
            if (isInteger) {
                // The limit of 1000 exceeds the length of any 64-bit integer, so generalText stays
                // in plain notation.
                if (precision <= 0 || static_cast<int>(value.digits.size()) <= precision)
                    return generalText(value, 1000);
                // 1234 with "G2" becomes "12" with scale 4; its exponent 3 is not below 2, so the
                // text is "1.2E+03".
                Decimal d = value;
                d.roundSignificant(precision);
                return generalText(d, precision);
            }
            if (auto nf = nonFinite(rawValue)) return *nf;
            if (precision <= 0) return generalText(value, defaultPrecision);
            // Starts again from the raw value, because the Decimal passed in is already cut to the
            // default precision. 0.1f with "G9" therefore gives "0.100000001". A default precision
            // of 7 tells that the value came from a float.
            Decimal d =
                exactDecimal(rawValue, defaultPrecision == 7 ? kFloatExactDigits : kDoubleExactDigits);
            d.roundSignificant(precision);
            return generalText(d, precision);
        }
        default:
            throw std::invalid_argument("unsupported standard number format \"" + std::string(f) + "\"");
    }
}

// ---- custom formats ----

struct CustomToken {
    enum Kind { Zero, Hash, Point, Literal } kind;
    std::string text;  // Literal
};

// Splits the pattern into placeholders, at most one point and literal pieces; customFormat then
// works on this list.
std::vector<CustomToken> tokenizeCustom(std::string_view f) {
    std::vector<CustomToken> out;
    bool seenPoint = false;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == ';') break;  // only the first section
        switch (c) {
            case '0':
                out.push_back({CustomToken::Zero, {}});
                break;
            case '#':
                out.push_back({CustomToken::Hash, {}});
                break;
            case '.':
                // Only the first '.' becomes the point; later ones are dropped.
                if (!seenPoint) {
                    out.push_back({CustomToken::Point, {}});
                    seenPoint = true;
                }
                break;
            case ',':
                out.push_back({CustomToken::Literal, ","});  // resolved to grouping below
                break;
            case '\'':
            case '"': {
                size_t end = f.find(c, i + 1);
                if (end == std::string_view::npos)
                    throw std::invalid_argument("unterminated quote in number format");
                out.push_back({CustomToken::Literal, std::string(f.substr(i + 1, end - i - 1))});
                // Leaves i on the closing quote, and the loop's own step moves past it.
                i = end;
                break;
            }
            case '\\':
                // Takes the next character with its special meaning removed from this switch; a
                // backslash at the very end adds nothing.
                if (i + 1 < f.size()) out.push_back({CustomToken::Literal, std::string(1, f[++i])});
                break;
            default:
                out.push_back({CustomToken::Literal, std::string(1, c)});
        }
    }
    return out;
}

// Works in passes: count the placeholders, settle the commas, scale and round the value, then
// write the tokens in order. Rounding needs the total number of fraction placeholders, so no
// output can start before the counting is done.
std::string customFormat(Decimal d, std::string_view f) {
    std::vector<CustomToken> tokens = tokenizeCustom(f);
    // Placeholders before and after the point; grouping commas; percent signs.
    int intCount = 0, fracCount = 0, minInt = 0, minFrac = 0, percents = 0;
    bool inFraction = false, seenZeroInt = false, grouping = false;
    // Equal to tokens.size() while no point has been found, which later code reads as "everything
    // is integer part".
    size_t pointIndex = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto& t = tokens[i];
        if (t.kind == CustomToken::Point) {
            inFraction = true;
            pointIndex = i;
        } else if (t.kind == CustomToken::Zero || t.kind == CustomToken::Hash) {
            if (inFraction) {
                ++fracCount;
                // The last '0' sets the minimum, so a '#' before it is forced too: "0.#0" prints
                // 1.5 as "1.50".
                if (t.kind == CustomToken::Zero) minFrac = fracCount;
            } else {
                ++intCount;
                if (t.kind == CustomToken::Zero) seenZeroInt = true;
                // From the first '0' on, a '#' counts as required as well: "#0#" has a minimum of
                // two digits and prints 5 as "05".
                if (seenZeroInt) ++minInt;
            }
        } else if (t.text == "%") {
            ++percents;
        }
    }
    // A ',' with integer placeholders on both sides (before the point) switches on grouping;
    // any other ',' is dropped (no scaling support needed by the game).
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != CustomToken::Literal || tokens[i].text != ",") continue;
        bool before = false, after = false;
        for (size_t j = 0; j < i; ++j)
            if (tokens[j].kind == CustomToken::Zero || tokens[j].kind == CustomToken::Hash) before = true;
        for (size_t j = i + 1; j < pointIndex && j < tokens.size(); ++j)
            if (tokens[j].kind == CustomToken::Zero || tokens[j].kind == CustomToken::Hash) after = true;
        if (i < pointIndex && before && after) grouping = true;
        // Emptying the text instead of erasing the token keeps pointIndex and the loop index
        // valid.
        tokens[i].text.clear();
    }
    // Must come before rounding: 0.256 with "0%" becomes 25.6 and then "26%", whereas rounding
    // first would leave zero. Zero is skipped because it has to keep scale 0; with scale 2,
    // integerDigits() would return "00".
    if (!d.isZero()) d.scale += 2 * percents;
    d.roundFraction(fracCount);

    std::string intDigits = d.integerDigits();
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    std::string fracDigits = d.fractionDigits();
    if (static_cast<int>(fracDigits.size()) < minFrac) fracDigits.resize(static_cast<size_t>(minFrac), '0');
    if (static_cast<int>(fracDigits.size()) > fracCount) fracDigits.resize(static_cast<size_t>(fracCount));

    std::string out;
    if (d.negative && !d.isZero()) out += '-';
    int intSeen = 0, fracSeen = 0;
    // Negative when there are more placeholders than digits; the leading placeholders then print
    // nothing, as with 5 in "##0", where extra is -2.
    int extra = static_cast<int>(intDigits.size()) - intCount;  // digits beyond the placeholders
    for (auto& t : tokens) {
        switch (t.kind) {
            case CustomToken::Zero:
            case CustomToken::Hash:
                // The size test has to come first, since without a point tokens[pointIndex] would
                // lie outside the vector.
                if (pointIndex == tokens.size() || &t < &tokens[pointIndex]) {
                    if (grouping) {
                        // The first placeholder prints the whole grouped integer and the later
                        // ones nothing, so 1234567 with "#,##0" gives "1,234,567".
                        if (intSeen == 0) out += groupThousands(intDigits);
                    } else if (intSeen == 0 && extra > 0) {
                        // The first placeholder also takes the surplus digits, so none are lost:
                        // 12345 with "0-00" has extra 2 and gives "123-45".
                        out += intDigits.substr(0, static_cast<size_t>(extra) + 1);
                    } else {
                        int idx = intSeen + extra;
                        if (idx >= 0 && idx < static_cast<int>(intDigits.size()))
                            out += intDigits[static_cast<size_t>(idx)];
                    }
                    ++intSeen;
                } else {
                    if (fracSeen < static_cast<int>(fracDigits.size()))
                        out += fracDigits[static_cast<size_t>(fracSeen)];
                    ++fracSeen;
                }
                break;
            case CustomToken::Point:
                // No fraction digits means no point either: 3 with "0.##" prints "3".
                if (!fracDigits.empty()) out += '.';
                break;
            case CustomToken::Literal:
                out += t.text;
                break;
        }
    }
    if (intCount == 0 && !intDigits.empty()) {
        // No integer placeholders: the integer digits still print, before the point.
        size_t at = (d.negative && !d.isZero()) ? 1 : 0;
        // Keeps the minus sign in front: -12.5 with ".00" has built "-.50" and becomes "-12.50".
        out.insert(at, intDigits);
    }
    return out;
}

}  // namespace

// ---- default conversions ----

std::string toString(float value) {
    // Has to run before floatDecimal, which handles finite values only.
    if (auto nf = nonFinite(value)) return *nf;
    return generalText(floatDecimal(value), 7);
}

std::string toString(double value) {
    if (auto nf = nonFinite(value)) return *nf;
    return generalText(doubleDecimal(value), 15);
}

std::string toString(long long value) {
    return generalText(integerDecimal(value), 1000);
}

// Has its own loop because integerDecimal takes a signed value and would read large unsigned ones
// as negative. The do-while lets 0 print one digit.
std::string toString(unsigned long long value) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value > 0);
    return s;
}

std::string toString(bool value) {
    return value ? "True" : "False";
}

// ---- number formats ----

std::string formatNumber(long long value, std::string_view f) {
    Decimal d = integerDecimal(value);
    if (f.empty()) return toString(value);
    // The original integer goes along with the Decimal because X works on its bits.
    if (isStandardFormat(f)) return standardFormat(d, value, true, 0, 0.0, f);
    return customFormat(d, f);
}

std::string formatNumber(float value, std::string_view f) {
    if (f.empty()) return toString(value);
    // NaN and infinity give their word whatever the pattern says, so even "D" does not throw for
    // them.
    if (auto nf = nonFinite(value)) return *nf;
    Decimal d = floatDecimal(value);
    if (isStandardFormat(f)) return standardFormat(d, 0, false, 7, value, f);
    return customFormat(d, f);
}

std::string formatNumber(double value, std::string_view f) {
    if (f.empty()) return toString(value);
    if (auto nf = nonFinite(value)) return *nf;
    Decimal d = doubleDecimal(value);
    if (isStandardFormat(f)) return standardFormat(d, 0, false, 15, value, f);
    return customFormat(d, f);
}

// ---- composite formatting ----

std::string FormatArg::render(std::string_view pattern) const {
    // Strings and booleans ignore the pattern; other values pick the formatNumber overload by
    // their held type.
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return toString(v);
            else
                return formatNumber(v, pattern);
        },
        v_);
}

// Expands placeholders of the form {index,alignment:pattern}, where alignment and pattern are
// optional and "{{" and "}}" stand for single braces. Inserted text is not scanned again, so
// braces inside an argument stay as they are.
std::string formatList(std::string_view s, std::initializer_list<FormatArg> args) {
    std::string out;
    const FormatArg* argv = args.begin();
    size_t argc = args.size();
    // Only builds the exception, with the whole template in its message; the call sites throw it.
    auto fail = [&](const char* why) -> std::invalid_argument {
        return std::invalid_argument(std::string("format text \"") + std::string(s) + "\": " + why);
    };
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '}') {
            if (i + 1 < s.size() && s[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw fail("unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        size_t index = 0;
        size_t digitsStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            index = index * 10 + static_cast<size_t>(s[i] - '0');
            // Checked after each digit, so a long run of digits throws before index can overflow.
            // The alignment loop does the same.
            if (index > 1000000) throw fail("index too large");
            ++i;
        }
        if (i == digitsStart) throw fail("placeholder without an index");
        while (i < s.size() && s[i] == ' ') ++i;
        int alignment = 0;
        if (i < s.size() && s[i] == ',') {
            ++i;
            while (i < s.size() && s[i] == ' ') ++i;
            bool left = false;
            if (i < s.size() && s[i] == '-') {
                left = true;
                ++i;
            }
            size_t alignStart = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                alignment = alignment * 10 + (s[i] - '0');
                if (alignment > 100000) throw fail("alignment too large");
                ++i;
            }
            if (i == alignStart) throw fail("alignment without digits");
            if (left) alignment = -alignment;
            while (i < s.size() && s[i] == ' ') ++i;
        }
        std::string pattern;
        if (i < s.size() && s[i] == ':') {
            ++i;
            while (i < s.size()) {
                if (s[i] == '}') {
                    // Pairs are taken from the left, so in "{0:0}}}" the first two braces add '}'
                    // to the pattern and the third closes the placeholder.
                    if (i + 1 < s.size() && s[i + 1] == '}') {
                        pattern += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (s[i] == '{') {
                    if (i + 1 < s.size() && s[i + 1] == '{') {
                        pattern += '{';
                        i += 2;
                        continue;
                    }
                    throw fail("'{' inside a format");
                }
                pattern += s[i++];
            }
        }
        if (i >= s.size() || s[i] != '}') throw fail("unterminated placeholder");
        ++i;
        // Guards the array access below. An index with no argument throws, while arguments that no
        // placeholder uses are ignored.
        if (index >= argc) throw fail("placeholder index without an argument");
        std::string piece = argv[index].render(pattern);
        // The width counts bytes, so multi-byte UTF-8 text gets fewer spaces than its visible
        // length suggests. Positive alignment pads on the left, negative on the right: 7 with
        // "{0,-4}" gives "7" and three spaces. Longer text is not cut.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        if (piece.size() < width) {
            if (alignment > 0)
                piece.insert(0, width - piece.size(), ' ');
            else
                piece.append(width - piece.size(), ' ');
        }
        out += piece;
    }
    return out;
}

// ---- parsing ----

std::optional<int32_t> parseInt(std::string_view t) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = t.size();
    while (b < e && isSpace(t[b])) ++b;
    while (e > b && isSpace(t[e - 1])) --e;
    if (b == e) return std::nullopt;
    bool negative = false;
    if (t[b] == '+' || t[b] == '-') {
        negative = t[b] == '-';
        ++b;
    }
    // A sign with nothing after it is not a number.
    if (b == e) return std::nullopt;
    long long value = 0;
    // The negative side reaches one further, so "-2147483648" parses while "2147483648" gives
    // nullopt.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    for (size_t i = b; i < e; ++i) {
        char c = t[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value small enough that the next multiplication by ten
        // cannot overflow, however long the input is.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// ---- URL escaping ----

std::string escapeUrl(std::string_view text) {
    // '+' and '%' have to be in this set: a '+' in the result then stands only for a space, and a
    // '%' only starts an escape.
    static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Where char is signed, bytes above 127 would be negative and break the range test and the
        // kHex index. Working by bytes turns a UTF-8 "é" into "%c3%a9".
        unsigned char b = static_cast<unsigned char>(ch);
        if (b == ' ') {
            out += '+';
        } else if (b < 32 || b > 126 || kEscaped.find(static_cast<char>(b)) != std::string_view::npos) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

// Meant for the output of escapeUrl, where a real plus is already "%2b": "a b+c" becomes "a+b%2bc"
// and here "a%20b%2bc". On unescaped text, real plus signs would turn into spaces too.
std::string plusToPercent20(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

}  // namespace rf::text
