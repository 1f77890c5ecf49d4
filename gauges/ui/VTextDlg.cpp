/*
 * Builds the text dialog's controls in one column and carries TextPanelSettings through them.
 * SetSettings keeps a copy of the settings and fills the controls; Settings() starts from that
 * copy and overwrites only the caption, the alignment and Use Unique Color, so every other field
 * comes back as it went in.
 */
#include "gauges/ui/VTextDlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/VAlignmentRadios.h"

VTextDlg::VTextDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pText(new QLineEdit(this)),
      m_pAlignment(new VAlignmentRadios(this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Text Panel Settings"));
  m_pText->setMinimumWidth(300);
  // The screen file and the panel hold a caption of any length: the edit takes it whole, where its
  // own limit would cut one longer than 32,767 characters.
  m_pText->setMaxLength(std::numeric_limits<int>::max());

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pText);
  pLayout->addWidget(m_pAlignment);
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  // OK and Cancel end the dialog with QDialog's own accept and reject; nothing here checks the
  // caption.
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VTextDlg::SetSettings(const TextPanelSettings& settings, ColorRef crColor) {
  m_given = settings;
  // Converted from std::string here and back with toStdString in Settings(), both as UTF-8.
  m_pText->setText(QString::fromStdString(settings.m_strText));
  m_pAlignment->SetAlignment(settings.m_nAlignment);
  m_pColor->SetColor(crColor);
  m_pColor->SetUseUniqueColor(settings.m_bUseStaticColor);
}

TextPanelSettings VTextDlg::Settings() const {
  TextPanelSettings s = m_given;
  s.m_strText = m_pText->text().toStdString();
  s.m_nAlignment = m_pAlignment->Alignment(m_given.m_nAlignment);
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return s;
}

// Read from the chooser whether or not Use Unique Color is ticked.
ColorRef VTextDlg::Color() const { return m_pColor->Color(); }
