#pragma once
// Whole-file saves that survive a crash or a power cut at any moment: the new contents go to a
// temporary file in the same folder, are flushed to the disk and then renamed over the target,
// so the target is always either the old file or the new one.

#include <string>
#include <string_view>

#include "platform/SaveError.h"

namespace tinyxml2 {
class XMLDocument;
}

// Every save here refuses a file that KeptFiles keeps in place. Every save below that returns
// false fills *pError, when one is given, with the file it could not write and why.

// Writes bytes to path atomically. False when any step failed (the target is then untouched).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, SaveError* pError = nullptr);

// Writes bytes to path atomically when nothing of that name is there (nor a link, nor a file
// this user may not read): what exists is never replaced, also a file another process makes at
// the same moment (the name is taken exclusively). False when it existed or a step failed.
bool CreateFileIfMissing(const std::string& path, std::string_view bytes, SaveError* pError = nullptr);

// The copy kept under backup/ for a file the program saves: "backup/" and the file's base name,
// so a full path or "../" in name never leads out of the backup folder.
std::string BackupPathFor(const std::string& name);

// Writes bytes as path and then as its copy under backup/ (creating the folder when needed),
// each atomically. The copy is attempted whether or not the file succeeded, but neither when the
// file is kept in place. True when both succeeded; the error is the file's when it failed, else
// the copy's.
bool SaveWithBackup(const std::string& path, std::string_view bytes, SaveError* pError = nullptr);

// SaveWithBackup with the copy at copyPath, its folder made when it is missing (only that folder).
// *pFileError and *pCopyError (when given) say why the file or the copy was not written; the copy
// is not tried, and says nothing, when the file is kept in place. True when both were written.
bool SaveWithCopy(const std::string& path, const std::string& copyPath, std::string_view bytes,
                  SaveError* pFileError = nullptr, SaveError* pCopyError = nullptr);

// Saves doc as path and then as its copy under backup/, as SaveWithBackup.
bool SaveXmlWithBackup(const tinyxml2::XMLDocument& doc, const std::string& path, SaveError* pError = nullptr);

// Writes bytes as path and as its copy under backup/, both or neither: both new files are
// written and flushed before either takes its name, and when the copy cannot take its name the
// file is put back as it was. False, with both as they were, when any step failed.
bool SaveBothOrNeither(const std::string& path, std::string_view bytes, SaveError* pError = nullptr);
bool SaveXmlBothOrNeither(const tinyxml2::XMLDocument& doc, const std::string& path, SaveError* pError = nullptr);

// The document as tinyxml2 prints it (indented), the bytes a save writes.
std::string PrintXml(const tinyxml2::XMLDocument& doc);

// True when path names an existing regular file.
bool FileExists(const std::string& path);

// path from the root (a relative one in the working folder), as messages and choosers name a
// file; path itself when the working folder cannot be found.
std::string AbsolutePathOf(const std::string& path);

// Removes the temporary files that saves in folder left behind when the program was killed or
// the power went between writing one and renaming it (regular files named like the ones
// WriteFileAtomically makes, nothing else). Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);
