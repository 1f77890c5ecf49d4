#pragma once
// One file a loader reads: the file read whole within the size bound (WholeFile), its bytes handed
// to the loader to take or refuse, and then dealt with as what was found asks (KeptFiles):
//
// - Loaded (the loader took it) or Missing: nothing to do, and saves may write it;
// - Damaged (read, but the loader refused it): moved aside as "<name>.bad" (or the next free
//   name), so that what is written in its place never destroys it; when it cannot be moved it is
//   kept in place;
// - Unreadable or TooBig: never renamed, kept in place (no save writes over it).
//
// Settle does that and gives the line that the loader's message adds for the file, naming the
// file kept, so the user hears of it when it is found.

#include <functional>
#include <string>
#include <string_view>

class FileLoad {
public:
  enum class State { Missing, Unreadable, TooBig, Damaged, Loaded };
  // The program's file, or its copy under backup/ (read when the file failed): the lines say so.
  enum class Role { File, Copy };
  // Takes the bytes (parsing them into the loader's own document or lists): true when they give
  // what the loader needs.
  using Accept = std::function<bool(std::string_view bytes, Role role)>;

  // Reads path at once and hands its bytes to accept when it could be read.
  FileLoad(std::string path, Role role, const Accept& accept);

  const std::string& Path() const { return m_strPath; }
  State GetState() const { return m_state; }
  bool Loaded() const { return m_state == State::Loaded; }
  // Something of that name is there that did not load.
  bool Failed() const { return m_state != State::Loaded && m_state != State::Missing; }
  // The bytes read (empty unless the file was Loaded or Damaged).
  const std::string& Bytes() const { return m_bytes; }

  // Deals with the file as described above; a damaged file is moved only when moveDamaged (else
  // it is left as it is, for a caller that writes nothing in its place). Returns the line for
  // the user's message, starting with a line break; empty when there is nothing to say. Once.
  std::string Settle(bool moveDamaged = true);

  // Before a save writes over path: reads what is there now and deals with it as Settle does when
  // accept refuses it (a file damaged since it was read goes aside; one that cannot be read, or
  // moved, stays in place, so that the save is refused and says why). Returns the line the save's
  // message adds, starting with a line break and naming the file kept; empty when nothing was
  // moved aside.
  static std::string SettleBeforeSave(const std::string& path, Role role, const Accept& accept);

  // After Settle: the name a damaged file was moved to (empty when it was not moved), and whether
  // the file stays where it is, kept from saves.
  const std::string& KeptAs() const { return m_strKeptAs; }
  bool KeptInPlace() const { return m_bKeptInPlace; }

private:
  std::string m_strPath;
  Role m_role;
  State m_state = State::Missing;
  std::string m_bytes;
  std::string m_strReason;  // why an unreadable or too big file was not read
  int m_nError = 0;
  bool m_bSettled = false;
  std::string m_strKeptAs;
  bool m_bKeptInPlace = false;
};
