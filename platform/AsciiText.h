#pragma once
// Case folding of names the program compares (file extensions, command-line markers) and the
// blanks around a field of a text file: ASCII only, the same whatever the process locale.

#include <string>
#include <string_view>

// text with 'A' to 'Z' turned into 'a' to 'z'; every other byte as it is.
std::string AsciiLower(std::string_view text);
// Whether text ends with lowerSuffix (given in lower case), ASCII letters compared without case.
bool EndsWithNoCase(std::string_view text, std::string_view lowerSuffix);
// text without the blanks (space, tab, CR, LF, VT, FF) at its start and its end.
std::string_view AsciiTrimmed(std::string_view text);
