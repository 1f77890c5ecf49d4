/*
 * Reads an edit's text through TypedNumber. On refusal it warns the user and puts them back in the
 * edit, returning an empty value so the caller can keep the dialog open.
 */
#include "app/ui/kit/TypedNumberEdit.h"

#include "platform/UserInterface.h"

namespace {

template <class T>
std::optional<T> Taken(QLineEdit* pEdit, TypedNumber::Taken<T> taken) {
  // An empty value is refused with TypedNumber's own message; a value that fits passes through
  // untouched.
  if (!taken.value) TypedNumberEdit::Refuse(pEdit, taken.refusal);
  return taken.value;
}

}  // namespace

std::optional<int64_t> TypedNumberEdit::TakeInteger(QLineEdit* pEdit, int64_t nMin, int64_t nMax,
                                                    TypedNumber::Holder holder) {
  return Taken(pEdit, TypedNumber::TakeInteger(Text(pEdit), nMin, nMax, holder));
}

std::optional<double> TypedNumberEdit::TakeReal(QLineEdit* pEdit, double dMin, double dMax) {
  return Taken(pEdit, TypedNumber::TakeReal(Text(pEdit), dMin, dMax));
}

std::optional<float> TypedNumberEdit::TakeFloat(QLineEdit* pEdit) {
  return Taken(pEdit, TypedNumber::TakeFloat(Text(pEdit)));
}

void TypedNumberEdit::Refuse(QLineEdit* pEdit, const std::string& message) {
  ShowMessageBox(message, "Tyrna", MB_OK | MB_ICONWARNING);
  // Focus and selection follow the box, so the user can retype at once.
  pEdit->setFocus(Qt::OtherFocusReason);
  pEdit->selectAll();
}
