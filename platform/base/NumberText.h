#pragma once

// Decimal numbers as the user types and reads them, the same in every
// locale: read with atof's stopping rule (leading blanks, then the longest
// decimal number, the rest ignored), written with a point and the C
// library's exponents ("1e-07"). Any thread.

#include <optional>
#include <string>
#include <string_view>

// The number text starts with, as atof reads it: "2.5 초" is 2.5 and text
// without a number is 0. Nothing for what atof would read as infinite, not a
// number or hexadecimal ("inf", "nan", "0x10", "1e999"): the caller keeps the
// value it had.
std::optional<double> readNumber(std::string_view text);
// As readNumber, also refusing what a float cannot hold.
std::optional<float> readFloatNumber(std::string_view text);
// As readFloatNumber, also refusing text that does not start with a number
// (after blanks and a sign), which atof would read as 0: for fields where a
// typed word must not become a value.
std::optional<float> readTypedFloat(std::string_view text);

// The shortest text that reads back as value, in the shorter of the plain
// and the exponent forms ("2.5", "123456", "1e-07", "1e+05").
std::string writeNumber(double value);
// value with decimals digits after the point, rounded as printf's "%.*f"
// rounds ("5.0" for 4.96 with one decimal).
std::string writeFixed(double value, int decimals);
// value as printf's "%.*g" and "%.*e" write it ("1e-07", "1.50e+00").
std::string writeGeneral(double value, int digits);
std::string writeExponent(double value, int decimals);
