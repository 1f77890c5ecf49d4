/*
 * A row holding a Change Color button, a colour swatch and a Use Unique Color check. The swatch is
 * painted by this widget into the space an empty child holds in the layout. A colour chosen
 * through the user interface repaints the swatch and emits ColorChosen.
 */
#include "app/ui/kit/VColorChooser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "app/ui/kit/ColorRefQt.h"
#include "platform/UserInterface.h"

VColorChooser::VColorChooser(QWidget* pParent)
    : QWidget(pParent),
      m_pChange(new QPushButton(QStringLiteral("Change Color"), this)),
      m_pSwatchPlace(new QWidget(this)),
      m_pUnique(new QCheckBox(QStringLiteral("Use Unique Color"), this)) {
  m_pSwatchPlace->setFixedSize(40, 20);
  // The place only: the swatch is painted by this widget, beneath it.
  m_pSwatchPlace->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* pLayout = new QHBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  pLayout->addWidget(m_pChange);
  pLayout->addWidget(m_pSwatchPlace);
  pLayout->addWidget(m_pUnique);
  pLayout->addStretch(1);
  connect(m_pChange, &QPushButton::clicked, this, &VColorChooser::OnChangeColor);
}

void VColorChooser::SetColor(ColorRef cr) {
  m_crColor = cr;
  update();
}

void VColorChooser::SetUseUniqueColor(bool bUse) { m_pUnique->setChecked(bUse); }

bool VColorChooser::UseUniqueColor() const { return m_pUnique->isChecked(); }

// The child's geometry is already in this widget's coordinates, so it marks where to paint without
// any conversion.
QRect VColorChooser::SwatchRect() const { return m_pSwatchPlace->geometry(); }

void VColorChooser::OnChangeColor() {
  const auto chosen = GetUserInterface().ChooseColor(m_crColor.Value());
  if (!chosen) return;
  // Only an OK with a valid colour gets here; a cancelled chooser keeps the old colour and emits
  // nothing.
  SetColor(ColorRef(*chosen));
  emit ColorChosen();
}

void VColorChooser::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The empty child fills no background of its own, so painting it over this leaves the swatch
  // visible.
  painter.fillRect(SwatchRect(), ColorRefToQColor(m_crColor));
}
