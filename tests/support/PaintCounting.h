#pragma once
// A panel test's panel that counts its paints.

#include <QPainter>

#include "gauges/PanelOrigin.h"

// A configured panel of class Panel (new unless told) that counts its paints.
template <class Panel>
class PaintCounting : public Panel {
public:
  explicit PaintCounting(const PanelOrigin& origin = PanelOrigin::New()) : Panel(origin) { this->m_bConfigured = true; }
  int m_nPaints = 0;

protected:
  void OnPaint(QPainter& dc) override {
    ++m_nPaints;
    Panel::OnPaint(dc);
  }
};
