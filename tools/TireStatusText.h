#pragma once
// What the tire tools show of the tire table: the status line of each sensor slot, the colour of
// a tire by its sensor's status, and whether tire messages are arriving.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vehicle/tires/TireSensorRecord.h"

class TireStatusText {
public:
  // The status dialog's line for slot index: its status in words, and for OK, CAUTION and ALARM
  // the pressure, temperature, percent, count, second pressure and position; a pressure or
  // temperature that is no reading (never sent, or too old) shows as a dash.
  static std::string Line(size_t index, const TireSensorRecord& record);

  // A pressure or temperature as the tools show it: whole units, or a dash when it is no reading.
  static std::string Reading(bool bHas, float fValue);

  // The tire panel's colour (COLORREF, 0x00BBGGRR) for a status: no report grey, OK green,
  // CAUTION yellow, ALARM red, no sensor white, anything else black.
  static uint32_t StatusColor(uint8_t status);

  // Whether tire messages arrive, from the table's message count read every 250 ms.
  class LinkWatch {
  public:
    static constexpr int kQuietTicks = 10;  // 2.5 s without a message still reads "Ok"

    // The count when the dialog opens.
    explicit LinkWatch(int count) : m_nLastCount(count) {}
    // One tick with the count as it stands now: "Disconnected" while no tire message has come
    // since the program started, "Ok" while one came within the last 10 ticks, else "Error".
    const char* Tick(int count);

  private:
    int m_nLastCount;
    int m_nQuietTicks = 0;
  };
};
