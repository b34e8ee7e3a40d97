#include "platform/base/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i])
            return false;
    return true;
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The length of the decimal number at the start of text (digits with an
// optional point, then an exponent when digits follow its sign); 0 for none.
std::size_t decimalLength(std::string_view text)
{
    std::size_t at = skipDigits(text, 0);
    const std::size_t whole = at;
    if (at < text.size() && text[at] == '.')
        at = skipDigits(text, at + 1);
    if (whole == 0 && at <= 1)
        return 0;
    if (at < text.size() && lower(text[at]) == 'e') {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (const std::size_t end = skipDigits(text, exponent); end > exponent)
            at = end;
    }
    return at;
}

// For a number out of a double's range: whether it is too large rather than
// too small, from the place of its first significant digit and its exponent.
bool isLarge(std::string_view number)
{
    const std::size_t whole = skipDigits(number, 0);
    const std::size_t first = number.find_first_not_of("0.");
    if (first == std::string_view::npos || lower(number[first]) == 'e')
        return false;
    long place = first < whole ? static_cast<long>(whole - first) - 1 : -static_cast<long>(first - whole);
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        long exponent = 0;
        const bool down = number[e + 1] == '-';
        for (std::size_t i = e + 1; i < number.size(); ++i)
            if (isDigit(number[i]))
                exponent = std::min(exponent * 10 + (number[i] - '0'), 100000L);
        place += down ? -exponent : exponent;
    }
    return place >= 0;
}

} // namespace

std::optional<double> readNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::string_view rest = text.substr(at);
    if (startsWithWord(rest, "0x") || startsWithWord(rest, "inf") || startsWithWord(rest, "nan"))
        return std::nullopt;
    const std::size_t length = decimalLength(rest);
    if (length == 0)
        return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + length, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too large is refused; too small is 0, as atof has it.
        if (isLarge(rest.substr(0, length)))
            return std::nullopt;
        value = 0;
    } else if (error != std::errc() || end != rest.data() + length) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<float> readFloatNumber(std::string_view text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<float> readTypedFloat(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (decimalLength(text.substr(at)) == 0)
        return std::nullopt;
    return readFloatNumber(text);
}

std::string writeNumber(double value)
{
    std::array<char, 32> buffer {};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string writeFixed(double value, int decimals)
{
    // 309 digits before the point at most, and the point and sign.
    std::array<char, 400> buffer {};
    const auto [end, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

namespace {

std::string writeAs(double value, std::chars_format format, int precision)
{
    std::array<char, 400> buffer {};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

} // namespace

std::string writeGeneral(double value, int digits)
{
    return writeAs(value, std::chars_format::general, digits);
}

std::string writeExponent(double value, int decimals)
{
    return writeAs(value, std::chars_format::scientific, decimals);
}
