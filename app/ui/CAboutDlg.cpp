/*
 * Builds the Help, About dialog: a 48-pixel icon from the program's resources beside a label with
 * the name, version and maker, above an OK button whose accepted signal closes the dialog as
 * accepted.
 */
#include "app/ui/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("About Tyrna"));
  auto* icon = new QLabel(this);
  icon->setPixmap(QIcon(QStringLiteral(":/icons/tyrna.png")).pixmap(48, 48));
  auto* text = new QLabel(this);
  // Plain text, so the label never reads the text as rich text.
  text->setTextFormat(Qt::PlainText);
  text->setText(
      QStringLiteral("Tyrna Version 4.0\n"
                     "Instrument panel and monitoring for heavy vehicles\n"
                     "Copyright (C) Quillbrook Electronics"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}
