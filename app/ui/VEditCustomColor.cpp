/*
 * Builds the custom-palette dialog as a grid with one column per palette role: a label in row 0
 * above its colour button in row 1. The constructor only keeps a copy of the palette. OnInitDialog
 * puts its colours on the buttons, and Colors reads the buttons back, so OnInitDialog has to run
 * before the dialog is shown.
 */
#include "app/ui/VEditCustomColor.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/kit/VColorButton.h"

namespace {

// The label over each button, in the palette's order.
constexpr const char* kRoleLabels[8] = {
    "Main\nBackground", "Guage\nBackground", "Captions", "Gauge Text", "Green", "Yellow", "Red", "Blue"};

}  // namespace

VEditCustomColor::VEditCustomColor(const ScreenFile::CustomPalette& colors, QWidget* pParent)
    : QDialog(pParent),
      m_colors(colors),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Edit Custom Color"));

  auto* pGrid = new QGridLayout;
  // Index i is the same role in kRoleLabels and m_buttons, and OnInitDialog and Colors use that
  // same i for the palette.
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    m_buttons[i] = new VColorButton(this);
    auto* pLabel = new QLabel(QString::fromLatin1(kRoleLabels[i]), this);
    pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    pLabel->setBuddy(m_buttons[i]);
    const int nColumn = static_cast<int>(i);
    pGrid->addWidget(pLabel, 0, nColumn);
    pGrid->addWidget(m_buttons[i], 1, nColumn);
  }

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pGrid);
  pLayout->addWidget(m_pButtons);
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VEditCustomColor::OnInitDialog() {
  for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetColor(m_colors[i]);
}

// Builds a new palette entry by entry from the buttons. m_colors is left as it was handed in.
ScreenFile::CustomPalette VEditCustomColor::Colors() const {
  ScreenFile::CustomPalette colors;
  for (size_t i = 0; i < m_buttons.size(); ++i) colors[i] = m_buttons[i]->GetColor();
  return colors;
}
