#pragma once
// Reading a raw log in tests: its header line and the time stamp in front of every read.

#include <cstddef>
#include <string>
#include <string_view>

// Whether text holds a stamp "YYYY-MM-DD.HH:MM:SS " (with its blank) at position at.
bool IsRawLogStampAt(std::string_view text, size_t at);
constexpr size_t kRawLogStampLength = 20;
// Whether line is the header line "Raw Log Recording Started: " + stamp without its blank + CR LF.
bool IsRawLogHeader(std::string_view line);
// The log without its header line and stamps; stamps counts the stamps.
std::string RawLogWithoutStamps(std::string_view log, int* stamps = nullptr);
