#pragma once
// Numbers the user types into the catalogue's dialogs, read before they are used: the whole text
// (blanks around it aside) must be the number, with a '.' point whatever the process locale, and
// it must fit the field it is meant for. What is refused is said in a message that names the
// field, so the user knows which edit to mend.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TypedNumbers {
public:
  // A finite single-precision number ("12", "-0.5", "1e3", "+2"); none for anything else, also a
  // number too large for a float.
  static std::optional<float> Real(std::string_view text);
  // A whole number from min to max; none for anything else.
  static std::optional<uint32_t> Whole(std::string_view text, uint32_t min, uint32_t max);

  // How a float field is shown: six significant digits ("%.6g").
  static std::string RealText(float value);
  // How a corrected total is shown: two decimals ("%4.2f").
  static std::string TotalText(double value);

  // The messages, each naming the field by its label.
  static std::string NotANumber(std::string_view field);  // "Enter a number for ..."
  static std::string NotZero(std::string_view field);     // a multiplier of 0
  static std::string NotInRange(std::string_view field, uint32_t min, uint32_t max);
};
