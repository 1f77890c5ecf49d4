#pragma once
// Numbers typed into the maintenance dialogs' edits, taken as the dialog framework takes them:
// the whole text must be the number and lie in its range, else the user is told, the field gets
// the focus and the dialog stays open. Numbers are shown and read with a '.' point, whatever the
// process locale.

#include <string>

class QLineEdit;

class DialogNumbers {
public:
  // The text a number is shown with: the shortest that reads back as the same number.
  static std::string RealText(double value);
  // Takes a number from min to max from edit into value; false (value unchanged) otherwise.
  static bool TakeReal(QLineEdit* edit, double min, double max, double& value);
  // Takes a whole number from min to max.
  static bool TakeUnsigned(QLineEdit* edit, unsigned min, unsigned max, unsigned& value);
};
