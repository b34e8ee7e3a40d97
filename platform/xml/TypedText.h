#pragma once

// The texts that the documents hold for typed values, and the conversions
// back. Every writer and reader of numbers and flags in attributes goes
// through these, so that the forms stay the same everywhere. Any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Decimal integer text: "-1", "200".
std::u16string formatInteger(long long value);
// The shortest plain decimal that reads back as the same float: "3", "2.5", "-0.125".
std::u16string formatFloat(float value);
// "true" or "false".
std::u16string formatBoolean(bool value);
// A fixed decimal with that many digits after the point, as "%.*f" writes
// it: formatFixed(0.5f, 3) is "0.500".
std::u16string formatFixed(float value, int decimals);
// The values by formatFloat, separated by one blank ("transform" holds 16 of them).
std::u16string formatFloatList(std::span<const float> values);

// Strict conversions: blanks around the number are allowed; a fraction is
// rounded to the nearest integer (halves to even). Text that is no number
// raises DISP_E_TYPEMISMATCH, a number outside the type DISP_E_OVERFLOW.
// Everywhere, a number too small for the type to hold reads as 0.
std::int16_t toInt16(std::u16string_view text);
std::uint16_t toUInt16(std::u16string_view text);
std::int32_t toInt32(std::u16string_view text);
std::uint32_t toUInt32(std::u16string_view text);
float toFloat(std::u16string_view text);

// True for "true" in any case and for a number other than 0; false for
// anything else ("false", 0, text that is no boolean). Never raises.
bool toBoolean(std::u16string_view text);

// Lenient C-style conversions of the leading number: blanks first, then a
// sign and digits; text without a number gives 0. decimalToInt saturates at
// the int range.
int decimalToInt(std::u16string_view text);
double leadingNumber(std::u16string_view text);
// leadingNumber as a float; a number outside the float range reads as 0.
float leadingFloat(std::u16string_view text);

// Reads blank-separated floats into values in order and stops at the first
// that is missing or cannot be read, leaving it and the rest unchanged.
// Returns how many were read.
std::size_t parseFloatList(std::u16string_view text, std::span<float> values);
