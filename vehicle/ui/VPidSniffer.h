#pragma once
// Advanced, PID Sniffer: the "PID Sniffer" dialog. It lists the parameter numbers that carry data
// now, one line each (number, name, whether the catalogue defines it, current value), in a
// fixed-pitch font so the columns line up; "Sniff Again" lists them afresh. "Add Parameter
// Definition", or a double click on a line, appends a definition of the selected number from the
// built-in table (with its metric unit), or says why it cannot. The dialog changes
// g_parameterList in place; the command saves it after Ok and puts it back after Cancel.

#include <QDialog>
#include <cstdint>
#include <optional>

class QListWidget;
class QPushButton;

class VPidSniffer : public QDialog {
  Q_OBJECT

public:
  // Lists the numbers at once.
  explicit VPidSniffer(QWidget* pParent = nullptr);

  void OnSniffAgain();
  void OnAddDefinition();

  // The number of the selected line; none without one.
  std::optional<uint16_t> SelectedNumber() const;

private:
  // Lists every number that carries data, in ascending order.
  void Fill();

  QListWidget* m_pList;
};
