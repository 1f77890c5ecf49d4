/*
 * The constructor reads the file once and sorts it into missing, unreadable, too big, loaded or
 * damaged, with accept judging the bytes read. Settle then acts on that state through KeptFiles
 * exactly once: it releases a loaded or missing path, keeps an unreadable one in place, and moves
 * a damaged one aside when asked. It returns a message starting with a newline, or an empty
 * string. SettleBeforeSave runs both steps for a file about to be written over.
 */
#include "platform/FileLoad.h"

#include <cerrno>
#include <string>
#include <utility>

#include "platform/KeptFiles.h"
#include "platform/WholeFile.h"

FileLoad::FileLoad(std::string path, Role role, const Accept& accept) : m_strPath(std::move(path)), m_role(role) {
  WholeFile file = WholeFile::Read(m_strPath);
  switch (file.GetState()) {
    case WholeFile::State::Missing:
      m_state = State::Missing;
      break;
    case WholeFile::State::Unreadable:
      m_state = State::Unreadable;
      m_nError = file.Error();
      m_strReason = file.Reason();
      break;
    case WholeFile::State::TooBig:
      m_state = State::TooBig;
      m_nError = EFBIG;
      m_strReason = file.Reason();
      break;
    case WholeFile::State::Read:
      // Without an accept callback every file that was read counts as damaged; the bytes are kept
      // either way.
      m_state = accept && accept(file.Bytes(), m_role) ? State::Loaded : State::Damaged;
      m_bytes = file.Bytes();
      break;
  }
}

std::string FileLoad::SettleBeforeSave(const std::string& path, Role role, const Accept& accept) {
  FileLoad found(path, role, accept);
  found.Settle();
  // Only a move aside is reported here; a file kept in place returns empty, yet KeptFiles now
  // refuses saves to it.
  if (found.KeptAs().empty()) return {};
  return "\n" + path + " was found damaged before it was saved over, and has been kept as " + found.KeptAs() + ".";
}

std::string FileLoad::Settle(bool moveDamaged) {
  if (m_bSettled) return {};
  m_bSettled = true;
  const bool bFile = m_role == Role::File;
  const char* const left = bFile ? " It is left as it is, and the changes made now will not be saved."
                                 : " It is left as it is and will not be written over.";
  switch (m_state) {
    case State::Loaded:
    case State::Missing:
      KeptFiles::Release(m_strPath);
      return {};
    case State::Unreadable:
    case State::TooBig:
      KeptFiles::KeepInPlace(m_strPath, m_nError);
      m_bKeptInPlace = true;
      return "\n" + m_strPath + " " + m_strReason + "." + left;
    case State::Damaged:
      break;
  }
  // Damaged but not moved: nothing is kept or released, and no message is given.
  if (!moveDamaged) return {};
  const std::string what = bFile ? "The file that failed" : "The copy that failed";
  int error = 0;
  m_strKeptAs = KeptFiles::MoveAside(m_strPath, &error);
  if (!m_strKeptAs.empty()) {
    KeptFiles::Release(m_strPath);
    return "\n" + what + " has been kept as " + m_strKeptAs + ".";
  }
  m_bKeptInPlace = true;
  if (error == EEXIST) {
    // Every name it could be kept under is taken: the saves refused for it say so.
    KeptFiles::KeepInPlace(m_strPath, error, KeptFiles::AllNamesTakenReason(m_strPath));
    return "\n" + what + " (" + m_strPath + ") could not be kept aside: " + m_strPath + ".bad and " + m_strPath +
           ".bad.1 to .bad." + std::to_string(KeptFiles::kMaxNumberedNames) + " are all taken." + left;
  }
  // When MoveAside reported no error, EACCES is recorded so the refusal still has a reason.
  KeptFiles::KeepInPlace(m_strPath, error != 0 ? error : EACCES);
  return "\n" + what + " (" + m_strPath + ") could not be kept aside." + left;
}
