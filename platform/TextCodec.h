#pragma once
// Text read from files is UTF-8; a file made on Windows may hold Windows-1252 bytes instead
// (degree signs, accents). Such text is converted so that it shows as it was meant.

#include <string>
#include <string_view>

// True when bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);
// bytes unchanged when they are valid UTF-8, else read as Windows-1252 and converted to UTF-8.
std::string TextToUtf8(std::string_view bytes);
// bytes read as Windows-1252, whatever they are, and converted to UTF-8: for text taken a part at
// a time once the whole is known not to be UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
