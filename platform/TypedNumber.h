#pragma once
// Numbers the user types into the edits of every dialog, and the one set of messages that refuse
// what is not fit for its field. The whole text (blanks around it aside) must be the number, with
// a '.' decimal point whatever the process locale; an optional sign may lead. The messages are
// those the user has always been shown for a field of that kind:
//
//   not a number, for a real field                      "Enter a number."
//   not a whole number, for a signed field              "Enter an integer."
//   not a whole number (or below 0), an unsigned field  "Enter a positive integer."
//   not a whole number from 0 to 255, a byte field      "Enter an integer between 0 and 255."
//   a whole number outside the field's range            "Enter an integer between 1 and 99."
//   a real number outside the field's range             "Enter a number between 0 and 999999.9."

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TypedNumber {
public:
  static constexpr const char* kNotANumber = "Enter a number.";
  static constexpr const char* kNotAnInteger = "Enter an integer.";
  static constexpr const char* kNotAPositiveInteger = "Enter a positive integer.";

  // What a whole-number field holds, which decides the message for text that is no number.
  enum class Holder { Signed, Unsigned, Byte };

  // A number read for a field: the value, or none and the message that refuses the text.
  template <class T>
  struct Taken {
    std::optional<T> value;
    std::string refusal;
  };

  // The plain readings. A whole number beyond 64 bits saturates (so a range refuses it); a real
  // number must be finite, a float also within a float's range ("1e39" is none).
  static std::optional<int64_t> Integer(std::string_view text);
  static std::optional<double> Real(std::string_view text);
  static std::optional<float> Float(std::string_view text);

  // The readings of a field, with their messages.
  static Taken<int64_t> TakeInteger(std::string_view text, int64_t nMin, int64_t nMax, Holder holder);
  static Taken<double> TakeReal(std::string_view text, double dMin, double dMax);
  static Taken<float> TakeFloat(std::string_view text);

  // "Enter an integer between 1 and 99.", "Enter a number between 0 and 999999.9."
  static std::string IntegerBetween(int64_t nMin, int64_t nMax);
  static std::string NumberBetween(double dMin, double dMax);
  // A multiplier that must not be 0: "Enter a number other than 0 for Odometer Multiplier."
  static std::string NotZero(std::string_view field);

  // How an edit shows a float: six significant digits ("%g": "0.123457", "1e+06").
  static std::string FloatText(float value);
  // How an edit shows a double: the shortest text that reads back as the same number.
  static std::string RealText(double value);
};
