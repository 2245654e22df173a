#pragma once
// Number and text formatting of the engine: one fixed, invariant
// culture ("." decimal point, "-" minus, ASCII digits). Every subsystem formats numbers through
// these functions; never use std::to_string, printf's %g / %f or iostream defaults for floats.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rf::text {

// ---- default conversions ---------------------------------------------------------------------

// A 32-bit float as the game's runtime prints it: at most 7 significant digits (rounded half
// away from zero), trailing zeros dropped, no decimal point for whole values, scientific
// notation ("1E+07", "1E-05", "1.234568E+08") when the decimal exponent is <= -5 or >= 7;
// -0 prints "0"; NaN "NaN"; infinities "Infinity" / "-Infinity".
std::string toString(float value);
// A 64-bit float: the same rule with 15 significant digits (0.1 + 0.2 -> "0.3").
std::string toString(double value);
// Integers: plain decimal, "-" for negatives, no grouping.
std::string toString(long long value);
std::string toString(unsigned long long value);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t>) std::string
    toString(T value) {
    if constexpr (std::is_signed_v<T>)
        return toString(static_cast<long long>(value));
    else
        return toString(static_cast<unsigned long long>(value));
}
// Booleans print "True" / "False" (the game's runtime spelling).
std::string toString(bool value);
inline std::string toString(char c) {
    return std::string(1, c);
}
inline std::string toString(std::string_view s) {
    return std::string(s);
}
inline std::string toString(const std::string& s) {
    return s;
}
inline std::string toString(const char* s) {
    return s ? std::string(s) : std::string();
}

namespace detail {
inline void appendTo(std::string& out, std::string_view s) {
    out.append(s);
}
inline void appendTo(std::string& out, const std::string& s) {
    out.append(s);
}
inline void appendTo(std::string& out, const char* s) {
    if (s) out.append(s);
}
template <class T>
void appendTo(std::string& out, const T& v) {
    out.append(toString(v));
}
}  // namespace detail

// Text concatenation with the default conversions: concat("Bike", 3) == "Bike3",
// concat("t=", 0.5f) == "t=0.5".
template <class... Args>
std::string concat(const Args&... args) {
    std::string out;
    (detail::appendTo(out, args), ...);
    return out;
}

// ---- numeric format strings ------------------------------------------------------------------
//
// Custom formats: '0' (digit or zero), '#' (digit if significant), '.' (decimal point), ','
// (grouping when between integer placeholders), '%' (x100), quoted literals ('...' or "..."),
// '\' escapes, any other character is copied; only the first ';' section is used.
//   formatNumber(5, "00") == "05", formatNumber(-5, "00") == "-05", formatNumber(125, "00") == "125"
//   formatNumber(59.95f, "0.0") == "60.0", formatNumber(0.35f, "0.0") == "0.4"
// Standard formats: D[n] (integers only), F[n], N[n], G[n], X[n] (integers only).
// Floats are first reduced to 7 significant digits (doubles to 15), then rounded half away
// from zero to the digits the format shows. A negative value that rounds to zero prints
// without a sign ("0.0"). Throws std::invalid_argument for a format it cannot apply.
std::string formatNumber(long long value, std::string_view format);
std::string formatNumber(float value, std::string_view format);
std::string formatNumber(double value, std::string_view format);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string formatNumber(T value, std::string_view format) {
    return formatNumber(static_cast<long long>(value), format);
}

// ---- composite formatting ----------------------------------------------------------------------

// One argument of format(): an integer, a float, a double, a text or a boolean.
class FormatArg {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : v_(static_cast<long long>(v)) {}
    FormatArg(bool v) : v_(v) {}
    FormatArg(char c) : v_(std::string(1, c)) {}
    FormatArg(float v) : v_(v) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(const char* s) : v_(std::string(s ? s : "")) {}
    FormatArg(std::string_view s) : v_(std::string(s)) {}
    FormatArg(const std::string& s) : v_(s) {}

    // The argument with an optional format (empty: the default conversion).
    std::string render(std::string_view pattern) const;

  private:
    std::variant<long long, float, double, std::string, bool> v_;
};

// Composite formatting: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for braces.
//   format("{0:0}:{1:0}:{2:0}", 23, 5, 9) == "23:5:9"
//   format("{0}/screen_{1}x{2}.png", "/data", 1280, 720) == "/data/screen_1280x720.png"
// Throws std::invalid_argument for a malformed text or an index without an argument.
std::string formatList(std::string_view composite, std::initializer_list<FormatArg> args);
template <class... Args>
std::string format(std::string_view composite, const Args&... args) {
    return formatList(composite, {FormatArg(args)...});
}

// ---- parsing ---------------------------------------------------------------------------------

// Strict 32-bit integer parse: optional surrounding white space, an optional leading '+' or '-',
// then ASCII digits only; the value must fit 32 bits. "12a", "Level1", "", "1,000", "1.0",
// "99999999999" -> nullopt. (std::stoi accepts "12a": never use it for this.)
std::optional<int32_t> parseInt(std::string_view text);

// ---- URL escaping ----------------------------------------------------------------------------

// The engine's web escape helper: works on the UTF-8 bytes; space -> '+'; bytes below 32 or above
// 126 and the bytes of @&;:<>=?"'/\!#%+$,{}|^[]` -> '%' + two lower-case hex digits; every other
// byte is copied. escapeUrl("a+b c") == "a%2bb+c".
std::string escapeUrl(std::string_view text);
// The game's second step: every '+' becomes "%20" (only former spaces remain as '+').
std::string plusToPercent20(std::string_view text);
// Both steps: escapeUrlSpacesAsPercent20("a+b c") == "a%2bb%20c".
inline std::string escapeUrlSpacesAsPercent20(std::string_view text) {
    return plusToPercent20(escapeUrl(text));
}

}  // namespace rf::text
