#pragma once
// What becomes of a file of the program's that it found it could not use, so that nothing the
// user made is ever lost:
//
// - a file that was read but is damaged is moved aside under a name of its own, "<name>.bad",
//   or "<name>.bad.1", "<name>.bad.2", ... when that is taken: an earlier kept file is never
//   replaced;
// - a file that could not be read (its permissions, a folder in its place, too big), or a
//   damaged one that could not be moved, is kept in place: left where it is, and no save of the
//   program writes over it (WriteFileAtomically and the saves built on it refuse it) until a later
//   load reads it again or finds it gone.
//
// Paths are compared as absolute paths, taken against the working folder of the moment. Every
// function may be called from any thread.

#include <optional>
#include <string>

#include "platform/SaveError.h"

class KeptFiles {
public:
  // How many numbered names MoveAside tries after "<name>.bad" before it gives up.
  static constexpr int kMaxNumberedNames = 999;

  // Moves the regular file at path aside under the first free name of "<path>.bad",
  // "<path>.bad.1", ... (taken only while nothing has it, so a name made by someone else at the
  // same moment is not replaced either). Returns the name it now has; empty when path names no
  // regular file or it could not be moved (it is then where it was, and *pError, when given,
  // says why: EEXIST when every name was taken).
  static std::string MoveAside(const std::string& path, int* pError = nullptr);
  // Why MoveAside gave up on path when every name was taken, as a message puts it after the
  // file's name ("... could not be saved: <this>").
  static std::string AllNamesTakenReason(const std::string& path);

  // Keeps path from every save from now on; error is the errno a refused save reports, and
  // reason, when not empty, what it says in place of that errno's text.
  static void KeepInPlace(const std::string& path, int error, const std::string& reason = {});
  // Lets saves write path again.
  static void Release(const std::string& path);
  // Whether path is kept in place; error (when given) receives its errno.
  static bool IsKeptInPlace(const std::string& path, int* error = nullptr);
  // When path is kept in place: what a save refused for it reports (path and why); none otherwise.
  static std::optional<SaveError> Refusal(const std::string& path);
};
