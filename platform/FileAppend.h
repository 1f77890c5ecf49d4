#pragma once
// Appending lines to the program's text files (the fault history, trip histories, data logs):
// only to a regular file that exists (a file the user deleted stays deleted), and each line whole
// or not at all, so a full disk never leaves half a line for the next one to run into.

#include <string>
#include <string_view>

#include "platform/SaveError.h"

// Appends bytes at the end of the regular file at path in one write. False, with the file as it
// was, when path names no regular file or the write failed (a short write is taken back); *pError,
// when given, then says why.
bool AppendToExistingFile(const std::string& path, std::string_view bytes, SaveError* pError = nullptr);
