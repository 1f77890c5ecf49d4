/*
 * Formats tire table records for the tools. Line builds a fixed-width status row, using Reading
 * for pressure and temperature. StatusColor maps a status to a panel colour. LinkWatch turns a
 * message count sampled on each tick into a link state.
 */
#include "tools/TireStatusText.h"

#include <cstdio>

#include "vehicle/catalog/ValueFormat.h"

std::string TireStatusText::Reading(bool bHas, float fValue) {
  if (!bHas) return kNoValueText;
  char text[32];
  // "%.0f" rounds to whole units, so 32.6 gives "33".
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(fValue));
  return text;
}

std::string TireStatusText::Line(size_t index, const TireSensorRecord& r) {
  const int i = static_cast<int>(index);
  const char* word = nullptr;
  switch (r.m_byStatus) {
    case TireSensorRecord::kOk:
      // Each word is padded to eight characters so that the readings line up across statuses.
      word = "OK      ";
      break;
    case TireSensorRecord::kCaution:
      word = "CAUTION ";
      break;
    case TireSensorRecord::kAlarm:
      word = "ALARM   ";
      break;
    default:
      break;
  }
  char line[160];
  if (word) {
    std::snprintf(line, sizeof line, "%2d  %s %4s PSI  %4s Deg  [%3d Pct %4d Cnt %4.0f PSI] %2d", i, word,
                  Reading(r.m_bHasPressure, r.m_fPressure).c_str(),
                  Reading(r.m_bHasTemperature, r.m_fTemperature).c_str(), r.m_byPercent, r.m_byCount,
                  static_cast<double>(r.m_fPressure2), r.m_byPosition);
  } else if (r.m_byStatus == TireSensorRecord::kNoReport) {
    std::snprintf(line, sizeof line, "%2d  No Sensor Report", i);
  } else if (r.m_byStatus == TireSensorRecord::kUnassigned) {
    std::snprintf(line, sizeof line, "%2d  No Sensor Assigned", i);
  } else {
    // A status outside the five known values ends up here.
    std::snprintf(line, sizeof line, "%2d  Tyrna Program Error", i);
  }
  return line;
}

uint32_t TireStatusText::StatusColor(uint8_t status) {
  switch (status) {
    case TireSensorRecord::kNoReport:
      return 0x808080;
    case TireSensorRecord::kOk:
      return 0x00BF00;
    case TireSensorRecord::kCaution:
      return 0x00FFFF;
    case TireSensorRecord::kAlarm:
      return 0x0000FF;
    case TireSensorRecord::kUnassigned:
      return 0xFFFFFF;
    default:
      return 0x000000;
  }
}

const char* TireStatusText::LinkWatch::Tick(int count) {
  if (count == m_nLastCount) {
    // The counter stops one past kQuietTicks, so it cannot overflow however long the count stays
    // still. Ten unchanged ticks still read Ok, and the eleventh reads Error.
    if (m_nQuietTicks <= kQuietTicks) ++m_nQuietTicks;
  } else {
    m_nLastCount = count;
    m_nQuietTicks = 0;
  }
  // A count of 0 reads Disconnected whatever the quiet time.
  if (m_nLastCount == 0) return "Disconnected";
  return m_nQuietTicks <= kQuietTicks ? "Ok" : "Error";
}
