/*
 * Builds the PID Sniffer's rows and adds catalogue definitions for the numbers it shows. Numbers
 * scans 1 to 603 against the value store. Line joins the number, its Name (a fixed name or the
 * diagnostic component name), whether g_parameterList defines it, and the value text.
 * AddDefinition checks the list first, then the built-in table.
 */
#include "vehicle/catalog/PidSnifferList.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/TextCodec.h"
#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/faults/DiagnosticTexts.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// The peak numbers, listed whether or not the store has seen them.
constexpr uint16_t kFirstPeak = 503;
constexpr uint16_t kLastPeak = 508;

// The numbers the diagnostic texts name otherwise, or not at all: the derived values and a few.
constexpr std::pair<uint16_t, std::string_view> kFixedNames[] = {
    {7, "ABS Road Speed                "},   {8, "ABS Voltage                   "},
    {9, "Rolling MPG (DERIVED)         "},   {10, "Acceleration (DERIVED)        "},
    {11, "Braking (DERIVED)             "},  {12, "Peak Acceleration (DERIVED)   "},
    {13, "Transmission Mode (DERIVED)   "},  {501, "PressurePro Warning (DERIVED) "},
    {502, "Recent MPG (DERIVED)          "}, {503, "Max Coolant Temp (DERIVED)    "},
    {504, "Max Trans Temp (DERIVED)      "}, {505, "Max Oil Temp (DERIVED)        "},
    {506, "Max Manifold Temp (DERIVED)   "}, {507, "Max RPMS (DERIVED)            "},
    {508, "Max Speed (DERIVED)           "}, {509, "Horsepower (DERIVED)          "},
    {510, "Torque (DERIVED)              "}, {520, "Retarder Percent              "},
    {601, "Rolling Liters/100km(DERIVED) "}, {602, "Recent Liters/100km(DERIVED)  "},
    {603, "Instant Liters/100km(DERIVED) "},
};

// "%9.1f" without the process locale; "--" in the same column for a number without a value now.
std::string ValueText(std::optional<float> value) {
  // 64 bytes hold any float in fixed form with one decimal, since FLT_MAX has 39 digits before the
  // point. If to_chars still fails, the text stays "--".
  char digits[64];
  std::string text = "--";
  if (value) {
    const auto written = std::to_chars(digits, digits + sizeof digits, *value, std::chars_format::fixed, 1);
    if (written.ec == std::errc()) text.assign(digits, written.ptr);
  }
  // Right-aligns to nine columns as %9.1f would, so 12.5 becomes five blanks then "12.5". A longer
  // text is left whole.
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<uint16_t> PidSnifferList::Numbers(const J1939Parser* store) {
  // The list comes out ascending because n counts up, and with a null store only 503 to 508 pass.
  std::vector<uint16_t> numbers;
  for (uint16_t n = kFirstNumber; n <= kLastNumber; ++n)
    if ((n >= kFirstPeak && n <= kLastPeak) || (store && (store->IsValid(n) || store->IsWithdrawn(n))))
      numbers.push_back(n);
  return numbers;
}

std::string PidSnifferList::Name(uint16_t number) {
  // A fixed name wins over the diagnostic texts; the first matching entry is used.
  for (const auto& [fixed, name] : kFixedNames)
    if (fixed == number) return std::string(name);
  // The diagnostic texts are Windows-1252, a full column wide.
  return TextToUtf8(GetComponentName(number));
}

std::string PidSnifferList::Line(uint16_t number, const J1939Parser* store) {
  char head[16];
  // 16 bytes fit "PID ", up to five digits of a uint16_t, three blanks and the terminator.
  std::snprintf(head, sizeof head, "PID %3u   ", static_cast<unsigned>(number));
  std::string line = head;
  line += Name(number);
  // Both texts are eleven characters wide, so the value column lines up.
  line += ParameterExists(number) ? "  Defined  " : "  Undefined";
  line += ValueText(store ? store->ReadValue(number) : std::nullopt);
  return line;
}

PidSnifferList::AddResult PidSnifferList::AddDefinition(uint16_t number) {
  // An existing definition is checked before the table, so AlreadyDefined wins even when the table
  // has a row.
  if (ParameterExists(number)) return AddResult::AlreadyDefined;
  const ParameterCatalogRow* row = FindCatalogRow(number);
  if (!row) return AddResult::NotAvailable;
  g_parameterList.AddTail(MakeCatalogDefinition(*row));
  return AddResult::Added;
}

std::string_view PidSnifferList::RefusalText(AddResult result) {
  switch (result) {
    case AddResult::AlreadyDefined:
      return "Parameter is already defined.";
    case AddResult::NotAvailable:
      return "Automatic definition is not available for this PID.";
    case AddResult::Added:
      break;
  }
  // Reached for Added, giving an empty view.
  return {};
}
