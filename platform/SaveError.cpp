/*
 * Builds the message for a file that could not be saved and shows it in an error box. It covers
 * one file or several, with an optional line about the consequence.
 */
#include "platform/SaveError.h"

#include <cstring>

#include "platform/UserInterface.h"

SaveError SaveError::FromErrno(std::string path, int code) {
  // strerror_r (GNU): the message, in the buffer or in a constant string.
  char buffer[256] = {};
  // The GNU strerror_r may return the buffer or a constant string. A null or empty result falls
  // back to "error <code>".
  const char* text = ::strerror_r(code, buffer, sizeof buffer);
  return SaveError{std::move(path), text && *text ? text : "error " + std::to_string(code)};
}

std::string SaveError::Text() const { return path + " could not be saved: " + reason + "."; }

void SaveError::Report(const std::string& consequence) const {
  ShowMessageBox(consequence.empty() ? Text() : Text() + "\n" + consequence, "Tyrna Save Error", MB_OK | MB_ICONERROR);
}

void SaveError::Report(const std::vector<SaveError>& errors, const std::string& consequence) {
  std::string text;
  // Newlines go only between entries, so the text has no leading or trailing blank line.
  for (const SaveError& error : errors) text += (text.empty() ? "" : "\n") + error.Text();
  if (!consequence.empty()) text += (text.empty() ? "" : "\n") + consequence;
  ShowMessageBox(text, "Tyrna Save Error", MB_OK | MB_ICONERROR);
}

void SaveError::ReportKept(const std::string& kept) {
  if (kept.empty()) return;
  // One leading newline is dropped, so text whose lines each begin with '\n' starts at its first
  // line.
  ShowMessageBox(kept.substr(kept.front() == '\n' ? 1 : 0), "Tyrna Save", MB_OK | MB_ICONWARNING);
}

bool SaveError::Record(SaveError* pError, const std::string& path, int code) {
  if (pError) *pError = SaveError::FromErrno(path, code);
  return false;
}
