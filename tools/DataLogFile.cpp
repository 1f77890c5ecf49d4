#include "tools/DataLogFile.h"

#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "tools/VDataLog.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/link/RawLogRecorder.h"

std::string DataLogFile::Header(const VDataLog& log) {
  return Header(std::span<const uint16_t>(log.m_wPids.data(), static_cast<size_t>(log.PidCount())));
}

std::string DataLogFile::Header(std::span<const uint16_t> pids) {
  std::string header = "Log File\r\n\"Hr\",\"Min\",\"Sec\",";
  for (const uint16_t number : pids) {
    const VParameter* definition = FindParameter(number);
    header += "\"" + (definition ? definition->m_strAbbreviation : std::to_string(number)) + "\",";
  }
  return header + "\r\n";
}

std::string DataLogFile::LogFileName(std::string_view typed) {
  const size_t slash = typed.find_last_of('/');
  const size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  std::string name(typed.substr(0, base));
  name += AsciiLower(typed.substr(base));
  if (!name.ends_with(kExtension)) name += kExtension;
  return name;
}

bool DataLogFile::IsNewLogFileName(const std::string& name) {
  const std::string_view extension = kExtension;
  if (name.size() <= extension.size() || !EndsWithNoCase(name, extension)) return false;
  // "dir/.txt" names a hidden file without a name of its own.
  return name[name.size() - extension.size() - 1] != '/';
}

bool DataLogFile::IsProgramDataFile(std::string_view typed) {
  return RawLogRecorder::IsProgramDataFile(typed) || RawLogRecorder::IsProgramDataFile(LogFileName(typed));
}

bool DataLogFile::IsLogFileName(const std::string& name) {
  return IsNewLogFileName(name) && !RawLogRecorder::IsProgramDataFile(name);
}

bool DataLogFile::CreateIfMissing(const VDataLog& log) {
  const std::string& name = log.m_strFileName;
  if (!IsLogFileName(name)) return false;
  return CreateFileIfMissing(name, Header(log));
}

bool DataLogFile::Recreate(const std::string& name, std::span<const uint16_t> pids) {
  if (!IsLogFileName(name)) return false;
  return WriteFileAtomically(name, Header(pids));
}

bool DataLogFile::AppendRow(const std::string& name, const std::string& row) {
  if (!IsLogFileName(name)) return false;
  return AppendToExistingFile(name, row + "\r\n");
}
