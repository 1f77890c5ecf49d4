#include "tools/DataLogFile.h"

#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "tools/VDataLog.h"
#include "vehicle/catalog/VParameterList.h"

std::string DataLogFile::Header(const VDataLog& log) {
  std::string header = "Log File\r\n\"Hr\",\"Min\",\"Sec\",";
  for (int i = 0; i < log.PidCount(); ++i) {
    const uint16_t number = log.m_wPids[static_cast<size_t>(i)];
    const VParameter* definition = FindParameter(number);
    header += "\"" + (definition ? definition->m_strAbbreviation : std::to_string(number)) + "\",";
  }
  return header + "\r\n";
}

bool DataLogFile::IsNewLogFileName(const std::string& name) {
  const std::string_view extension = kExtension;
  if (name.size() <= extension.size() || !EndsWithNoCase(name, extension)) return false;
  // "dir/.txt" names a hidden file without a name of its own.
  return name[name.size() - extension.size() - 1] != '/';
}

bool DataLogFile::CreateIfMissing(const VDataLog& log) {
  const std::string& name = log.m_strFileName;
  if (name.empty() || !IsNewLogFileName(name)) return false;
  return CreateFileIfMissing(name, Header(log));
}
