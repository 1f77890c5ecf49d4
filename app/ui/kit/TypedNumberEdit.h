#pragma once
// A number typed into a dialog's edit, taken as TypedNumber reads it: when the text does not fit
// the field, the user is told why (a warning box with TypedNumber's message), the edit gets the
// focus with its text selected, and the caller keeps the dialog open.

#include <QLineEdit>
#include <optional>
#include <string>

#include "platform/TypedNumber.h"

class TypedNumberEdit {
public:
  static std::optional<int64_t> TakeInteger(QLineEdit* pEdit, int64_t nMin, int64_t nMax, TypedNumber::Holder holder);
  static std::optional<double> TakeReal(QLineEdit* pEdit, double dMin, double dMax);
  static std::optional<float> TakeFloat(QLineEdit* pEdit);

  // Tells the user message and hands pEdit the focus with its text selected.
  static void Refuse(QLineEdit* pEdit, const std::string& message);

  static std::string Text(const QLineEdit* pEdit) { return pEdit->text().toStdString(); }
};
