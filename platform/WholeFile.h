#pragma once
// Reading one of the program's own files whole, with one size bound far above any real one, so a
// huge file in a file's place costs neither the memory nor the time to read it. What is there is
// told apart: nothing, something that cannot be read (its permissions, a folder, a device), a file
// too big to be one of ours, or the bytes. A file shown to the user (a log that grew for weeks)
// may be read by its end instead, up to a bound.

#include <atomic>
#include <cstddef>
#include <string>

class WholeFile {
public:
  // No file the program keeps comes near this: the largest real ones hold a few hundred kB.
  static constexpr size_t kMaxBytes = size_t{16} << 20;
  // The bound as the messages give it.
  static constexpr const char* kMaxSizeText = "16 MB";

  enum class State {
    Read,        // the bytes are in Bytes()
    Missing,     // nothing of that name (or a link to nothing)
    Unreadable,  // there, but not a regular file this user may read; Error() says why
    TooBig,      // a regular file larger than kMaxBytes; not read
  };

  // Reads path. Opening never blocks (a named pipe in the file's place is not waited on).
  static WholeFile Read(const std::string& path);
  // Reads the last maxBytes of path, or all of a smaller file (never TooBig); LeftOut() is the
  // count of bytes before them. What the file gains while it is read is left out too. With pStop,
  // a reader that is told to stop ends within one read of 64 kB, with what it has (the state then
  // says nothing of the rest). maxBytes 0 reads nothing: whether the file is there and may be read.
  static WholeFile ReadEnd(const std::string& path, size_t maxBytes, const std::atomic<bool>* pStop = nullptr);

  State GetState() const { return m_state; }
  const std::string& Bytes() const { return m_bytes; }
  // The errno of the failure for Unreadable (EISDIR for a folder, ENODEV for any other file that
  // is not a regular one); 0 otherwise.
  int Error() const { return m_nError; }
  // Why the file was not read, as a message puts it after the file's name ("cannot be read:
  // Permission denied"); empty for Read and Missing.
  std::string Reason() const;
  // The bytes of the file before those read (ReadEnd); 0 for Read.
  size_t LeftOut() const { return m_nLeftOut; }

private:
  // Read whole (fromEnd false) or by its end, up to maxBytes.
  static WholeFile Load(const std::string& path, size_t maxBytes, bool fromEnd, const std::atomic<bool>* pStop);

  State m_state = State::Missing;
  std::string m_bytes;
  int m_nError = 0;
  size_t m_nLeftOut = 0;
};
