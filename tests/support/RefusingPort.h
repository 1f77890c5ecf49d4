#pragma once
// A device node that exists but that a program cannot open as the box's port, in one of the ways
// the link tells apart, made of pseudo-terminals and the test's own files only:
//   NoDevice  a socket node in a folder: its open fails with ENXIO, as a node with no device behind it;
//   Locked    a pseudo-terminal never unlocked: its open fails with EIO;
//   Held      a pseudo-terminal that another descriptor holds exclusively (TIOCEXCL);
//   SlowOnly  a pseudo-terminal whose speed is locked at 1200 baud (TIOCSLCKTRMIOS), so it
//             opens but does not take 9600 baud. Only a process with CAP_SYS_ADMIN can lock a
//             terminal's settings: elsewhere Made() is false and the caller should skip.
// Path() is the node; everything goes with the object.

#include <string>

class RefusingPort {
public:
  enum class Way { NoDevice, Locked, Held, SlowOnly };

  // folder: where the socket node of NoDevice is made.
  RefusingPort(Way way, const std::string& folder);
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  ~RefusingPort();

  bool Made() const { return m_bMade; }
  const std::string& Path() const { return m_path; }

private:
  bool MakeSocketNode(const std::string& folder);
  bool MakePty(Way way);

  std::string m_path;
  int m_master = -1;
  int m_holder = -1;
  bool m_bMade = false;
};
