#pragma once
// Numbers typed into the edits of the alarm, message and message-panel dialogs, and the messages
// that refuse what is not one. Without regard to the locale: '.' is the decimal point.

#include <optional>
#include <string>
#include <string_view>

class DialogNumber {
public:
  static constexpr const char* kNotANumber = "Please enter a number.";

  // A float as an edit shows it: 6 significant digits, as "%g" writes them.
  static std::string FormatFloat(float value);
  // The whole text (blanks around it allowed) as a finite float: decimal, optionally signed,
  // with an optional exponent. None for anything else, and for a number beyond a float's range.
  static std::optional<float> ParseFloat(std::string_view text);
  // The whole text (blanks around it allowed) as a decimal integer of 0 to 255.
  static std::optional<int> ParseByte(std::string_view text);
  // "Please enter an integer between 1 and 99."
  static std::string RangeMessage(int nMin, int nMax);
};
