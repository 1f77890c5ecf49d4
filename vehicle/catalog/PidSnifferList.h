#pragma once
// What the PID Sniffer lists and adds: the parameter numbers from 1 to 603 that the bus carried
// since the value store began (and the peak values 503 to 508, always), one line each with the
// number, its name, whether the catalogue defines it and its English value while it has one ("--"
// while it has none: gone stale, reported in error, a derived value without its sources); and a
// definition for a listed number made from the built-in table. The value store is read as it
// stands (the reader thread writes it); the catalogue is changed on the user-interface thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class J1939Parser;

class PidSnifferList {
public:
  static constexpr uint16_t kFirstNumber = 1;
  static constexpr uint16_t kLastNumber = 603;
  // The width of a name in a line.
  static constexpr size_t kNameWidth = 30;

  // The numbers to list, ascending: those store has received a value or an error report for, and
  // 503 to 508 (none but those without a store).
  static std::vector<uint16_t> Numbers(const J1939Parser* store);
  // The name of a number in its line, 30 characters: a fixed name for the derived values and a few
  // others, else the component name of the diagnostic texts (UTF-8).
  static std::string Name(uint16_t number);
  // "PID %3u   ", the name, "  Defined  " or "  Undefined", the English value as "%9.1f" while the
  // number has one, else "--" in those nine columns.
  static std::string Line(uint16_t number, const J1939Parser* store);

  enum class AddResult { Added, AlreadyDefined, NotAvailable };
  // Appends a definition of number from the table to g_parameterList, with the metric unit of
  // its English unit, Offset 0 and Multiplier 1. Refused when the number has a definition or the
  // table has no row for it.
  static AddResult AddDefinition(uint16_t number);
  // The message a refusal shows (caption kAddCaption); empty for Added.
  static std::string_view RefusalText(AddResult result);
  static constexpr const char* kAddCaption = "Automatic PID Definition";
  static constexpr const char* kNothingSelected = "Please select a PID to add.";
};
