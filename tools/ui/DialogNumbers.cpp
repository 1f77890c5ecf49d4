/*
 * Reads and checks numbers typed into line edits. Text that is empty, only partly a number or out
 * of range gets a warning box, and the field is focused and selected. Parsing uses
 * std::from_chars, which ignores the locale, and RealText shows the range in the message with the
 * same '.' point.
 */
#include "tools/ui/DialogNumbers.h"

#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/UserInterface.h"

namespace {

// Blanks around the number are allowed.
std::string Trimmed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

std::optional<double> WholeReal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  // from_chars rejects a leading '+', so one is skipped; it reads a '-' itself.
  if (*first == '+') ++first;
  double value = 0;
  const auto read = std::from_chars(first, text.data() + text.size(), value);
  // The whole text must be read, so "12abc" is refused; "inf" and "nan", which from_chars accepts,
  // fail isfinite.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void Refuse(QLineEdit* edit, const std::string& message) {
  ShowMessageBox(message, "Tyrna", MB_OK | MB_ICONWARNING);
  edit->setFocus();
  edit->selectAll();
}

}  // namespace

std::string DialogNumbers::RealText(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  // to_chars with no format gives the shortest text that reads back to the same value; "0" is
  // returned only when conversion fails.
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

bool DialogNumbers::TakeReal(QLineEdit* edit, double min, double max, double& value) {
  const auto typed = WholeReal(Trimmed(edit));
  if (!typed || *typed < min || *typed > max) {
    Refuse(edit, "Please enter a number between " + RealText(min) + " and " + RealText(max) + ".");
    return false;
  }
  value = *typed;
  return true;
}

bool DialogNumbers::TakeUnsigned(QLineEdit* edit, unsigned min, unsigned max, unsigned& value) {
  const std::string text = Trimmed(edit);
  unsigned long long typed = 0;
  // Read as unsigned long long, so a typed value beyond unsigned but within 64 bits is still
  // compared against max rather than cut short; from_chars takes no sign, so "-1" and "+1" are
  // refused.
  const auto read = std::from_chars(text.data(), text.data() + text.size(), typed);
  if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size() || typed < min || typed > max) {
    Refuse(edit, "Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".");
    return false;
  }
  value = static_cast<unsigned>(typed);
  return true;
}
