#pragma once
// Help, About Tyrna: the program's icon, name, version and maker, and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT

public:
  explicit CAboutDlg(QWidget* pParent = nullptr);
};
