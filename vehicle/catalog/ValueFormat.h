#pragma once
// Display formats of parameter values. A format comes from ParamData.xml, a screen file or the
// user, so it is checked before it reaches printf: literal text, "%%" and exactly one conversion
// %[-+ #0]*[0-9]{0,2}(.[0-9]{1,2})?[eEfFgG]. Anything else shows with "%.1f".

#include <string>
#include <string_view>

inline constexpr const char* kFallbackValueFormat = "%.1f";
// What a panel shows in place of a value that is not there (never received, or not for its stale
// time).
inline constexpr const char* kNoValueText = "--";

bool IsSafeValueFormat(std::string_view format);

// value formatted by format when it is safe, else by "%.1f".
std::string FormatValue(std::string_view format, double value);
