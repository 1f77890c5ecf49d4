#pragma once
// The raw log: everything the box sends, exactly as read, into a file of the user's choice. The
// file starts with a header line; then every read that brought data adds the local time and the
// bytes of that read, with nothing between one read's bytes and the next time stamp.
//
// Threads. Start and Stop run on the user-interface thread (the "Raw Data Logging" dialog);
// Append runs on the reader thread inside every poll of the live link. Stop clears the active flag
// before it closes the file, and the file is written and closed only under one lock, so a poll
// that is writing when Stop comes finishes first and a poll after Stop writes nothing.
//
// The dialog is a shell over this class: it shows IsRecording() as its Start/Stop radio and
// FileName()/g_strRawLogFileName in its edit, shows RecordingName() of the typed name after Start,
// and enables the name controls again after Stop.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

class RawLogRecorder {
public:
  enum class StartResult {
    Started,           // recording into RecordingName(name)
    AlreadyRecording,  // a recording runs: nothing changed
    RefusedDataFile,   // the name is one of the program's data files (a message was shown)
    CreateFailed,      // the file could not be created (no message)
  };

  // active is the flag that says whether recording is on (g_bRawLogActive for the program's log).
  explicit RawLogRecorder(std::atomic<bool>& active);
  RawLogRecorder(const RawLogRecorder&) = delete;
  RawLogRecorder& operator=(const RawLogRecorder&) = delete;
  ~RawLogRecorder();

  // The file a typed name records into: the name itself lower-cased (its folder keeps its case),
  // with ".tyr" appended unless it already ends in ".tyr".
  static std::string RecordingName(std::string_view typed);
  // Whether a file name (the last part of a path, any case) is one the program keeps its data in.
  static bool IsProgramDataFile(std::string_view path);

  // Creates RecordingName(typed) anew (an existing file is replaced), writes the header line and
  // turns recording on. A second Start while recording changes nothing.
  StartResult Start(std::string_view typed);
  // Turns recording off and closes the file; nothing is written after Stop returns.
  void Stop();
  bool IsRecording() const { return m_active.load(); }
  // The file being recorded; empty while recording is off.
  std::string FileName() const;

  // Reader thread: appends the time stamp and the bytes of one read while recording is on.
  void Append(const uint8_t* bytes, size_t count);

  // "%Y-%m-%d.%H:%M:%S" of a local time: the stamp of the header and of every read.
  static std::string FormatStamp(std::time_t when);

private:
  bool WriteAll(const char* first, size_t firstCount, const uint8_t* second, size_t secondCount);

  std::atomic<bool>& m_active;
  mutable std::mutex m_fileMutex;  // guards the descriptor and the name
  int m_nFile = -1;
  std::string m_strFileName;
};

// Recording is on (the dialog's Start/Stop radio follows it); cleared by the data source's
// constructor.
extern std::atomic<bool> g_bRawLogActive;
// The name the dialog offers: "rawlog.tyr" after the live data source is constructed, empty after
// a demonstration source is constructed. User-interface thread only.
extern std::string g_strRawLogFileName;
// The program's raw log, written by the data source's polls.
extern RawLogRecorder g_rawLog;
