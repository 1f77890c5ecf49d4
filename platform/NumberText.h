#pragma once
// Numbers in files and logs, always with a '.' decimal point whatever the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "%.8g" of a float, as tinyxml2 writes floats.
std::string FormatFloat8g(float value);
// "%.17g" of a double.
std::string FormatDouble17g(double value);
// "%.<decimals>f" of a double (decimals 0 to 17), as printf rounds it; inf and nan as printf
// spells them.
std::string FormatFixed(double value, int decimals);

// A decimal integer at the start of text (leading blanks skipped, like atoi). None when the text
// does not start with a number. Values beyond 64 bits saturate.
std::optional<int64_t> ParseLeadingInteger(std::string_view text);
// A decimal integer that is the whole text but for blanks around it (as typed into a field). None
// for anything else: an empty text, letters or a second number after it. Values beyond 64 bits
// saturate.
std::optional<int64_t> ParseWholeInteger(std::string_view text);
// v limited to the range of int.
int SaturateToInt(int64_t v);
// A real number at the start of text (leading blanks skipped). None when the text does not start
// with a number, or the number is not finite.
std::optional<double> ParseLeadingReal(std::string_view text);
