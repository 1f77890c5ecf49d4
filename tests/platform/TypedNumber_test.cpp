// Numbers typed into the dialogs' edits: what reads as a number, how a number is shown, and the
// one set of messages that refuse a text for its field.

#include "platform/TypedNumber.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/NumberText.h"
#include "tests/support/NumericLocale.h"

namespace {

using Holder = TypedNumber::Holder;

TEST(TypedNumber, FloatsAreWholeFiniteNumbersWithAPoint) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"12", 12.0f},    {"70", 70.0f}, {" -0.5 ", -0.5f}, {" -12.5 ", -12.5f}, {"+2", 2.0f},
      {"1e3", 1000.0f}, {".5", 0.5f},  {"1e-50", 0.0f},   {"3.4e38", 3.4e38f}, {"\t7\t", 7.0f},
      {"", {}},         {"  ", {}},    {"abc", {}},       {"1,5", {}},         {"12abc", {}},
      {"12 34", {}},    {"inf", {}},   {"-inf", {}},      {"nan", {}},         {"1e39", {}},
      {"0x10", {}},     {"--1", {}},   {"+-1", {}},       {"++1", {}},         {"+", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber::Float(c.text), c.value) << '"' << c.text << '"';

  // A double takes what a float cannot hold, but nothing that is not finite.
  EXPECT_EQ(TypedNumber::Real("1e39"), 1e39);
  EXPECT_EQ(TypedNumber::Real("1e400"), std::nullopt);
  EXPECT_EQ(TypedNumber::Real("nan"), std::nullopt);

  // The process's locale does not change what a point means.
  GermanNumericLocale german;
  ASSERT_TRUE(german.Active()) << "the de_DE locale could not be made";
  EXPECT_EQ(TypedNumber::Float("1.5"), 1.5f);
  EXPECT_EQ(TypedNumber::Float("1,5"), std::nullopt);
  EXPECT_EQ(TypedNumber::FloatText(0.25f), "0.25");
  EXPECT_EQ(TypedNumber::RealText(999999.9), "999999.9");
  EXPECT_EQ(FormatFixed(105000.0, 2), "105000.00");
}

// Each kind of field refuses a text with its own message; a number outside the field's range
// gets the range in the message, whatever the kind.
TEST(TypedNumber, WholeNumbersAreRefusedWithTheMessageOfTheirField) {
  const struct {
    const char* text;
    int64_t min;
    int64_t max;
    Holder holder;
    std::optional<int64_t> value;
    const char* refusal;
  } cases[] = {
      // An unsigned field (a PID, months, a buffer size).
      {"0", 0, 65535, Holder::Unsigned, 0, ""},
      {"65535", 0, 65535, Holder::Unsigned, 65535, ""},
      {" 7 ", 0, 65535, Holder::Unsigned, 7, ""},
      {"+7", 0, 65535, Holder::Unsigned, 7, ""},
      {"65536", 0, 65535, Holder::Unsigned, {}, "Enter an integer between 0 and 65535."},
      {"99999999999999999999999", 0, 65535, Holder::Unsigned, {}, "Enter an integer between 0 and 65535."},
      {"1", 2, 6000, Holder::Unsigned, {}, "Enter an integer between 2 and 6000."},
      {"7000", 2, 6000, Holder::Unsigned, {}, "Enter an integer between 2 and 6000."},
      {"-1", 0, 65535, Holder::Unsigned, {}, "Enter a positive integer."},
      {"8x", 0, 65535, Holder::Unsigned, {}, "Enter a positive integer."},
      {"2.5", 2, 6000, Holder::Unsigned, {}, "Enter a positive integer."},
      {"", 0, 999, Holder::Unsigned, {}, "Enter a positive integer."},
      // A signed field (the tank minder's size and level).
      {"80", 0, 999, Holder::Signed, 80, ""},
      {"-1", 0, 999, Holder::Signed, {}, "Enter an integer between 0 and 999."},
      {"1000", 0, 999, Holder::Signed, {}, "Enter an integer between 0 and 999."},
      {"abc", 0, 999, Holder::Signed, {}, "Enter an integer."},
      {"- 5", 0, 999, Holder::Signed, {}, "Enter an integer."},
      // A byte (the message panel's lines, the odometer PID, the transmit delay).
      {"5", 1, 99, Holder::Byte, 5, ""},
      {" 99 ", 1, 99, Holder::Byte, 99, ""},
      {"244", 244, 245, Holder::Byte, 244, ""},
      {"0", 1, 99, Holder::Byte, {}, "Enter an integer between 1 and 99."},
      {"100", 1, 99, Holder::Byte, {}, "Enter an integer between 1 and 99."},
      {"246", 244, 245, Holder::Byte, {}, "Enter an integer between 244 and 245."},
      {"256", 1, 99, Holder::Byte, {}, "Enter an integer between 0 and 255."},
      {"-1", 1, 99, Holder::Byte, {}, "Enter an integer between 0 and 255."},
      {"1.5", 1, 99, Holder::Byte, {}, "Enter an integer between 0 and 255."},
      {"x", 1, 99, Holder::Byte, {}, "Enter an integer between 0 and 255."},
      {"", 1, 99, Holder::Byte, {}, "Enter an integer between 0 and 255."},
  };
  for (const auto& c : cases) {
    const auto taken = TypedNumber::TakeInteger(c.text, c.min, c.max, c.holder);
    EXPECT_EQ(taken.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(taken.refusal, c.refusal) << '"' << c.text << '"';
  }
}

TEST(TypedNumber, RealNumbersAreRefusedWithTheMessageOfTheirField) {
  const struct {
    const char* text;
    double max;
    std::optional<double> value;
    const char* refusal;
  } cases[] = {
      {"120000.5", 999999.9, 120000.5, ""},
      {"0", 999999.9, 0.0, ""},
      {"999999.9", 999999.9, 999999.9, ""},
      {"1000000", 999999.9, {}, "Enter a number between 0 and 999999.9."},
      {"-1", 999999.9, {}, "Enter a number between 0 and 999999.9."},
      {"12O00", 9999999.9, {}, "Enter a number."},
      {"", 9999999.9, {}, "Enter a number."},
  };
  for (const auto& c : cases) {
    const auto taken = TypedNumber::TakeReal(c.text, 0.0, c.max);
    EXPECT_EQ(taken.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(taken.refusal, c.refusal) << '"' << c.text << '"';
  }
  EXPECT_EQ(TypedNumber::TakeFloat("1e39").refusal, "Enter a number.");
  EXPECT_EQ(TypedNumber::TakeFloat("-3.5").value, -3.5f);
  EXPECT_EQ(TypedNumber::NotZero("Multiplier"), "Enter a number other than 0 for Multiplier.");
}

TEST(TypedNumber, FloatsShowWithSixDigitsAndTotalsWithTwoDecimals) {
  const struct {
    float value;
    const char* shown;
  } shown[] = {{70.0f, "70"},         {0.1f, "0.1"}, {212.5f, "212.5"},          {123456.79f, "123457"},
               {1e7f, "1e+07"},       {-0.0f, "-0"}, {0.123456789f, "0.123457"}, {1.05f, "1.05"},
               {1000000.0f, "1e+06"}, {-1.0f, "-1"}};
  for (const auto& s : shown) EXPECT_EQ(TypedNumber::FloatText(s.value), s.shown) << s.value;
  EXPECT_EQ(TypedNumber::RealText(0.1), "0.1");
  EXPECT_EQ(FormatFixed(100250.0, 2), "100250.00");
  EXPECT_EQ(FormatFixed(0.005, 2), "0.01");
}

}  // namespace
