#pragma once
// A file the program keeps with a copy under backup/ (Settings.xml, Odometer.xml, ParamData.xml,
// the alarm and message files, Tire-Data.xml, screen files), as its loader reads it: the file,
// and when that does not load, its copy. Settle then deals with both as FileLoad does and, when
// the copy loaded and nothing stands in the file's place any more (it was missing, or damaged and
// moved aside), writes the copy's bytes back as the file at once (atomically), so the next start
// reads the file and does not tell the same story again.

#include <optional>
#include <string>

#include "platform/FileLoad.h"

class FileWithCopy {
public:
  enum class Source { File, Copy, None };

  // Reads path and, when it does not load, its copy under backup/, handing each to accept.
  FileWithCopy(const std::string& path, const FileLoad::Accept& accept);
  // The same with the copy at copyPath.
  FileWithCopy(const std::string& path, const std::string& copyPath, const FileLoad::Accept& accept);

  Source GetSource() const;
  const FileLoad& File() const { return m_file; }
  // The copy's load; none when the file loaded (the copy was not read).
  const std::optional<FileLoad>& Copy() const { return m_copy; }

  // The lines the loader's messages add: for the file (what became of it, and that the copy
  // was written back in its place) and for the copy.
  struct Notes {
    std::string file;
    std::string copy;
  };
  // Settles the file and the copy (FileLoad::Settle). With moveDamagedWhenNothingLoaded false a
  // damaged file or copy is left as it is when neither loaded (a loader that then stops and
  // writes nothing). Once; later calls return nothing.
  Notes Settle(bool moveDamagedWhenNothingLoaded = true);

  // After Settle: a file was moved aside or written back (something the user must hear of even
  // when a failure that was already told is not told again).
  bool ChangedFiles() const;

private:
  FileLoad m_file;
  std::optional<FileLoad> m_copy;
  bool m_bSettled = false;
  bool m_bWrittenBack = false;
};
