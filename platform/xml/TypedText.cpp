/*
 * Writes numbers and flags as UTF-16 text with std::to_chars and reads them back, floating-point
 * ones with std::from_chars, so the process locale has no say in the decimal point. Each reader
 * first narrows its text to one byte per unit. The strict readers want the whole trimmed text to
 * be one number and raise ComError otherwise; the lenient ones take what stands at the front and
 * fall back to a default. Wherever parseNumber is used, isNumberStart has looked at the text
 * before it.
 */
#include "platform/xml/TypedText.h"

#include "platform/xml/ComError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Copies unit by unit, which is right for ASCII only; the callers pass what to_chars wrote.
std::u16string widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Numbers are ASCII; any other unit becomes a byte that no number holds.
std::string narrowAscii(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A plain cast would keep the low byte, so U+0131 would pass for the digit 1 (0x31).
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '\x01');
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result points into the caller's characters, so callers keep the narrowed string in a
// variable for as long as they use the view.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a decimal number that from_chars read lies below one in magnitude:
// the power of ten of its first significant digit, with the exponent, is negative.
bool isBelowOne(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-')
        ++i;
    // The power of ten of the first digit that is not 0: "250" gives 2, "0.004" gives -3.
    long long lead = 0;
    bool significant = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (significant)
            ++lead;
        else
            significant = s[i] != '0';
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (long long at = -1; i < s.size() && isDigit(s[i]); ++i, --at)
            if (!significant && s[i] != '0') {
                significant = true;
                lead = at;
            }
    }
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        // Past this the digits before the exponent cannot change its sign.
        constexpr long long kLargest = 1LL << 50;
        for (; i < s.size() && isDigit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), kLargest);
        if (negative)
            exponent = -exponent;
    }
    // "0.004e2" gives -3 + 2 = -1 and lies below one (0.4); "0.004e3" gives 0 and does not (4).
    return lead + exponent < 0;
}

// from_chars takes no leading '+'; a sign before another sign is no number.
// It calls a number too small for T out of range as well; that reads as zero.
template<typename T>
std::from_chars_result parseNumber(const char* first, const char* last, T& value)
{
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+')
            return { first, std::errc::invalid_argument };
    }
    std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
    // Even when the number is out of range, ptr stands behind it, so its text can be examined:
    // "1e-999" becomes 0, while "1e999" stays out of range.
    if (result.ec == std::errc::result_out_of_range && isBelowOne(std::string_view(first, static_cast<std::size_t>(result.ptr - first)))) {
        value = *first == '-' ? -T(0) : T(0);
        result.ec = std::errc();
    }
    return result;
}

// Only the start is checked: a lone "." passes here and is refused by parseNumber, while "+-5"
// already fails because one sign at most is skipped.
bool isNumberStart(std::string_view s)
{
    // from_chars reads "inf" and "nan"; every number here starts with a digit or a point.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    return i < s.size() && (isDigit(s[i]) || s[i] == '.');
}

template<typename T>
T strictNumber(std::u16string_view text)
{
    std::string ascii = narrowAscii(text);
    std::string_view s = trimmed(ascii);
    if (!isNumberStart(s))
        throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch: not a number");
    T value = 0;
    auto [end, ec] = parseNumber(s.data(), s.data() + s.size(), value);
    // Range is tested before leftover text, so "1e999 x" raises DISP_E_OVERFLOW as a double, while
    // "12 x" falls through to DISP_E_TYPEMISMATCH.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value))
        throw ComError(DISP_E_OVERFLOW, "Overflow: number out of range");
    if (ec != std::errc() || end != s.data() + s.size())
        throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch: not a number");
    return value;
}

template<typename T>
T strictInteger(std::u16string_view text)
{
    // The default rounding mode rounds halves to even.
    double rounded = std::nearbyint(strictNumber<double>(text));
    // The test comes before the cast, as casting a double outside T is undefined. It sees the
    // rounded value: for int16, "32767.4" gives 32767, but "32767.5" rounds to 32768 and is
    // refused. For unsigned types "-0.5" rounds to -0, which passes as 0.
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min())
            && rounded <= static_cast<double>(std::numeric_limits<T>::max())))
        throw ComError(DISP_E_OVERFLOW, "Overflow: number out of range");
    return static_cast<T>(rounded);
}

// Only a is lowered, so b must be given in lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

} // namespace

std::u16string formatInteger(long long value)
{
    // The longest value, the smallest long long, takes 20 characters, so the result needs no
    // check.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return widen(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::u16string formatFloat(float value)
{
    // Fixed notation keeps the text a plain decimal; without a precision
    // to_chars gives the fewest digits that read back exactly.
    char buf[64];
    // The buffer holds the extremes: the largest float has 39 digits before the point, the
    // smallest (1e-45) has 45 places behind it.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return widen(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::u16string formatFixed(float value, int decimals)
{
    char buf[80];
    // The clamp keeps the text within the buffer: at most a sign, 39 digits, a point and 9
    // decimals. Asking for 12 decimals gives 9, a negative count gives none.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 9));
    if (res.ec != std::errc())
        return u"0";
    return widen(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

std::u16string formatBoolean(bool value)
{
    return value ? u"true" : u"false";
}

std::u16string formatFloatList(std::span<const float> values)
{
    std::u16string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The blank goes before each value but the first, so none trails and an empty span gives
        // empty text.
        if (i > 0)
            out.push_back(u' ');
        out += formatFloat(values[i]);
    }
    return out;
}

// Like its three siblings it reads through double, not an integer parser, so "1e3" gives 1000 and
// "12.7" gives 13.
std::int16_t toInt16(std::u16string_view text)
{
    return strictInteger<std::int16_t>(text);
}

std::uint16_t toUInt16(std::u16string_view text)
{
    return strictInteger<std::uint16_t>(text);
}

std::int32_t toInt32(std::u16string_view text)
{
    return strictInteger<std::int32_t>(text);
}

std::uint32_t toUInt32(std::u16string_view text)
{
    return strictInteger<std::uint32_t>(text);
}

// Parses straight to float, so the text is rounded once and not first to a double.
float toFloat(std::u16string_view text)
{
    return strictNumber<float>(text);
}

bool toBoolean(std::u16string_view text)
{
    std::string ascii = narrowAscii(text);
    std::string_view s = trimmed(ascii);
    if (equalsIgnoringCase(s, "true"))
        return true;
    if (!isNumberStart(s))
        return false;
    double value = 0;
    auto [end, ec] = parseNumber(s.data(), s.data() + s.size(), value);
    // Trailing text makes it no number: "1x" is false.
    if (end != s.data() + s.size())
        return false;
    // Out of range here means too large, hence not 0: "1e999" is true. "1e-999" has already become
    // 0 in parseNumber and is false.
    return ec == std::errc::result_out_of_range || (ec == std::errc() && value != 0);
}

int decimalToInt(std::u16string_view text)
{
    std::string ascii = narrowAscii(text);
    std::string_view s = ascii;
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\v' || s.front() == '\f'))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Reading stops once the value is past 2147483648, so more digits cannot overflow the long
        // long. That value itself must pass, for "-2147483648" to come out exact.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double leadingNumber(std::u16string_view text)
{
    std::string ascii = narrowAscii(text);
    std::string_view s = ascii;
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\v' || s.front() == '\f'))
        s.remove_prefix(1);
    if (!isNumberStart(s))
        return 0;
    double value = 0;
    auto [end, ec] = parseNumber(s.data(), s.data() + s.size(), value);
    // The infinity keeps the sign and lets leadingFloat tell a number that is too large from a
    // real one.
    if (ec == std::errc::result_out_of_range)
        return s.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return ec == std::errc() ? value : 0;
}

float leadingFloat(std::u16string_view text)
{
    const double value = leadingNumber(text);
    // Written as a negation so that a NaN would fail as well. It guards the cast: "1e39" fits a
    // double but not a float, and gives 0.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return 0;
    return static_cast<float>(value);
}

std::size_t parseFloatList(std::u16string_view text, std::span<float> values)
{
    std::string ascii = narrowAscii(text);
    const char* p = ascii.data();
    const char* last = p + ascii.size();
    std::size_t count = 0;
    while (count < values.size()) {
        while (p != last && isBlank(*p))
            ++p;
        // At the end of the text the view is empty, which also ends the loop. A comma ends it too:
        // "1,2" gives one value.
        if (!isNumberStart(std::string_view(p, static_cast<std::size_t>(last - p))))
            break;
        float value = 0;
        auto [end, ec] = parseNumber(p, last, value);
        // The number was read into a local, so a failure leaves the caller's element untouched.
        if (ec != std::errc() || !std::isfinite(value))
            break;
        values[count++] = value;
        p = end;
    }
    return count;
}
