#pragma once
// Why a file was not written: the file's name and the reason in the system's words, so the
// message that says so can name both ("AlarmData.xml could not be saved: Permission denied.").
// The savers fill one in when a step fails; the callers that talk to the user show it.

#include <string>
#include <vector>

struct SaveError {
  std::string path;    // the file that was not written (the file itself or its copy)
  std::string reason;  // why, as the system puts it

  // The error of errno code for path.
  static SaveError FromErrno(std::string path, int code);

  // "<path> could not be saved: <reason>."
  std::string Text() const;

  // Tells the user: the text above, then what it means for what they made (consequence, may be
  // empty). Caption "Tyrna Save Error".
  void Report(const std::string& consequence) const;

  // The same for a save of several files that left each of errors unwritten: one line for each,
  // then the consequence.
  static void Report(const std::vector<SaveError>& errors, const std::string& consequence);

  // Tells the user of the files a save kept aside before it wrote (kept: the lines of
  // FileLoad::SettleBeforeSave, each naming a file kept), for a save that succeeded; nothing when
  // there are none. A save that failed adds them to its consequence instead.
  static void ReportKept(const std::string& kept);

  // Fills *pError (when given) with the error of errno code for path and returns false, so a
  // failed step reads `return SaveError::Record(pError, path, errno);`.
  static bool Record(SaveError* pError, const std::string& path, int code);

  bool operator==(const SaveError&) const = default;
};
