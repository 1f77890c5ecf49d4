#pragma once
// Radio buttons in a QButtonGroup, known by their ids.

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A group box titled title with one radio per text, one under the other, added to pGroup with
// the ids 0.. in the order given.
QGroupBox* RadioGroupBox(const QString& title, const QStringList& texts, QButtonGroup* pGroup, QWidget* pParent);

// Checks the radio of nId; any other id (-1 while none is chosen) unchecks them all, which an
// exclusive group does not do by itself.
void CheckRadio(QButtonGroup* pGroup, int nId);
