#pragma once
// The dialogs of a panel test, answered as the test says. It installs its user interface for its
// own life. Start (in init) sends every dialog to m_answer, which cancels until the test sets
// another; StartKeepingBoxes does the same but answers each message box OK and keeps its caption
// and text in m_boxes. Stop (in cleanup) lets dialogs run again. PickColor answers a colour
// dialog.

#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/ui/kit/QtUserInterface.h"
#include "platform/UserInterface.h"

class PanelTestDialogs {
public:
  struct Box {
    QString caption;
    QString text;
  };

  PanelTestDialogs() { SetUserInterface(&m_ui); }
  ~PanelTestDialogs() { SetUserInterface(nullptr); }
  PanelTestDialogs(const PanelTestDialogs&) = delete;
  PanelTestDialogs& operator=(const PanelTestDialogs&) = delete;

  void Start() { Run(false); }
  void StartKeepingBoxes() { Run(true); }
  void Stop() { m_ui.SetDialogRunner(nullptr); }

  // The texts of the message boxes kept, in order.
  QStringList BoxTexts() const {
    QStringList texts;
    for (const Box& box : m_boxes) texts << box.text;
    return texts;
  }

  QtUserInterface& Ui() { return m_ui; }

  // When dialog is a colour dialog: color chosen in it, true (the answer then accepts it).
  // Any other dialog is left alone: false.
  static bool PickColor(QDialog& dialog, const QColor& color) {
    auto* colors = qobject_cast<QColorDialog*>(&dialog);
    if (!colors) return false;
    colors->setCurrentColor(color);
    return true;
  }

  std::function<int(QDialog&)> m_answer;
  std::vector<Box> m_boxes;

private:
  void Run(bool bKeepMessageBoxes) {
    m_boxes.clear();
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    m_ui.SetDialogRunner([this, bKeepMessageBoxes](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && bKeepMessageBoxes) {
        m_boxes.push_back({box->windowTitle(), box->text()});
        return int(QMessageBox::Ok);
      }
      return m_answer(dialog);
    });
  }

  QtUserInterface m_ui;
};
