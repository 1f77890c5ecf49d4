/*
 * Keeps the data log's settings (PIDs, interval in seconds, file name and engine-off flag) and
 * writes one comma-separated row per interval through DataLogFile. Tick is fed elapsed
 * milliseconds. Once the interval has passed and the engine condition holds, it has the file
 * readied, appends FormatRow's row and passes the outcome to TookRow, which tells each distinct
 * failure once. The settings move to and from DataLogSettings and the settings XML, with the PID
 * count held within kMaxPidCount.
 */
#include "tools/VDataLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <tinyxml2.h>

#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"
#include "tools/DataLogFile.h"
#include "vehicle/catalog/VParameterList.h"

using namespace tinyxml2;

VDataLog* g_pDataLog = nullptr;

// m_nPidCount is clamped on every read, so a stray value never indexes past m_wPids.
int VDataLog::PidCount() const { return std::clamp(m_nPidCount, 0, kMaxPidCount); }

DataLogSettings VDataLog::Settings() const {
  DataLogSettings settings;
  settings.m_pids.assign(m_wPids.begin(), m_wPids.begin() + PidCount());
  settings.m_nFrequency = m_nFrequency;
  settings.m_strFileName = m_strFileName;
  settings.m_bLogWhenEngineOff = m_bLogWhenEngineOff;
  return settings;
}

void VDataLog::TakeSettings(const DataLogSettings& settings) {
  m_nPidCount = static_cast<int>(std::min(settings.m_pids.size(), static_cast<size_t>(kMaxPidCount)));
  std::copy_n(settings.m_pids.begin(), m_nPidCount, m_wPids.begin());
  m_nFrequency = ClampFrequency(settings.m_nFrequency);
  m_strFileName = settings.m_strFileName;
  m_bLogWhenEngineOff = settings.m_bLogWhenEngineOff;
}

uint32_t VDataLog::ClampFrequency(long long seconds) {
  // Clamping in long long before the cast keeps a negative or huge value from wrapping: -5 gives
  // kMinFrequency.
  return static_cast<uint32_t>(
      std::clamp<long long>(seconds, static_cast<long long>(kMinFrequency), static_cast<long long>(kMaxFrequency)));
}

bool VDataLog::EngineRunning() {
  const VParameter* engineSpeed = FindParameter(kEngineSpeedPid);
  const std::optional<float> rpm = engineSpeed ? engineSpeed->ReadValue() : std::nullopt;
  // A missing engine speed definition or reading counts as not running, which pauses logging
  // unless m_bLogWhenEngineOff is set.
  return rpm && *rpm > kEngineRunningRpm;
}

void VDataLog::Start() {
  m_bActive = true;
  // A new start tells again what an earlier one told.
  m_failure.reset();
  SaveError error;
  // Checks the file at once, so a problem is told when logging starts rather than at the first
  // interval.
  TookRow(DataLogFile::ReadyForRows(*this, &error), error);
}

void VDataLog::TookRow(bool bWritten, const SaveError& error) {
  if (bWritten) {
    m_failure.reset();
    return;
  }
  // An error equal to the last one told stays silent. Any success clears it, so a failure after a
  // success is told again.
  if (m_failure == error) return;
  m_failure = error;
  ShowMessageBox("The data log " + error.path + " cannot be written: " + error.reason +
                     ".\nNo rows are logged now. Tyrna tries again at every interval and goes on logging as soon "
                     "as it can.",
                 "Tyrna", MB_OK | MB_ICONWARNING);
}

void VDataLog::Tick(unsigned elapsedMs) {
  if (!m_bActive) return;
  if (!m_bLogWhenEngineOff && !EngineRunning()) return;

  const uint64_t period = uint64_t{ClampFrequency(m_nFrequency)} * 1000;
  uint64_t elapsed = uint64_t{m_nElapsedMs} + elapsedMs;
  // The test is strictly over. With a 5 s interval, 4900 + 250 = 5150 ms writes a row and leaves
  // 150 ms.
  if (elapsed > period) {
    SaveError error;
    const bool bWritten =
        DataLogFile::ReadyForRows(*this, &error) && DataLogFile::AppendRow(m_strFileName, FormatRow(), &error);
    TookRow(bWritten, error);
    elapsed -= period;
    // Time counted towards a longer interval than the one now set gives one row, not a burst of
    // rows on every tick until it is used up.
    elapsed %= period;
  }
  // Example: with the interval cut from 60 s to 5 s and 40000 ms counted, one row is written, and
  // 40250 − 5000 = 35250 becomes 250 by the modulo.
  m_nElapsedMs = static_cast<uint32_t>(elapsed);
}

std::string VDataLog::FormatRow() const { return FormatRow(std::time(nullptr)); }

std::string VDataLog::FormatRow(std::time_t now) const {
  std::string row;
  std::tm local{};
  // If localtime_r fails, the three time fields read -1.
  const bool haveTime = localtime_r(&now, &local) != nullptr;
  for (const int field : {local.tm_hour, local.tm_min, local.tm_sec})
    row += std::to_string(haveTime ? field : -1) + ",";
  for (int i = 0; i < PidCount(); ++i) {
    const VParameter* definition = FindParameter(m_wPids[static_cast<size_t>(i)]);
    if (const std::optional<float> reading = definition ? definition->ReadValue() : std::nullopt) {
      const double value = *reading;
      char text[64];
      // A number too large for the field, or one that is not finite, leaves the field empty.
      const auto written = std::isfinite(value)
                               ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1)
                               : std::to_chars_result{text, std::errc::value_too_large};
      // The value is written fixed with one decimal, so 12.46 gives "12.5". Every field, the last
      // one too, ends with a comma, and a PID without a reading leaves its field empty.
      if (written.ec == std::errc()) row.append(text, written.ptr);
    }
    row += ',';
  }
  return row;
}

void VDataLog::LoadSettings(const XMLDocument& doc) {
  const XMLElement* root = doc.RootElement();
  if (!root) {
    ShowMessageBox("Failed to load log file");
    return;
  }
  const XMLElement* settings = root->FirstChildElement("Settings");
  const XMLElement* element = settings ? settings->FirstChildElement("DataLog-Settings") : nullptr;
  if (!element) return;

  long long frequency = 0;
  // A missing or non-numeric Frequency keeps the current interval.
  if (ReadIntegerElement(element->FirstChildElement("Frequency"), frequency)) m_nFrequency = ClampFrequency(frequency);

  long long count = 0;
  if (ReadIntegerElement(element->FirstChildElement("Num-Pids"), count)) {
    // With fewer Log-Pid elements in the file than this, the count becomes the number actually
    // taken.
    const int wanted = static_cast<int>(std::clamp<long long>(count, 0, kMaxPidCount));
    int read = 0;
    // A Log-Pid without a number repeats the one before it; there is none before the first.
    bool havePrevious = false;
    uint16_t previous = 0;
    for (const XMLElement* pid = element->FirstChildElement("Log-Pid"); pid && read < wanted;
         pid = pid->NextSiblingElement("Log-Pid")) {
      const char* text = pid->Attribute("Pid");
      const auto number = text ? ParseLeadingInteger(text) : std::nullopt;
      if (number) {
        // The cast keeps the low 16 bits. Pids "12", "", "30" give 12, 12, 30; a first Log-Pid
        // without a number is skipped and not counted.
        previous = static_cast<uint16_t>(*number);
        havePrevious = true;
      }
      if (havePrevious) m_wPids[read++] = previous;
    }
    m_nPidCount = read;
  }

  if (const XMLElement* name = element->FirstChildElement("File-Name")) m_strFileName = ElementText(name);
}

void VDataLog::SaveSettings(XMLDocument& doc, XMLElement* parent) const {
  const int count = PidCount();
  // Num-Pids matches the Log-Pid elements written after it, which is what LoadSettings expects
  // when reading them back.
  AppendTextElement(doc, parent, "Frequency", std::to_string(m_nFrequency));
  AppendTextElement(doc, parent, "Num-Pids", std::to_string(count));
  for (int i = 0; i < count; ++i) {
    XMLElement* pid = doc.NewElement("Log-Pid");
    pid->SetAttribute("Pid", static_cast<int>(m_wPids[i]));
    parent->InsertEndChild(pid);
  }
  AppendTextElement(doc, parent, "File-Name", m_strFileName);
}
