#pragma once
// The request a panel posts to its parent to be deleted (its Delete key, the Delete Gauge
// command, Layout New). The panel may be gone by the time the event is handled; Panel() is then
// null.

#include <QEvent>
#include <QPointer>

#include "gauges/ui/VPanel.h"

class VPanelDeleteEvent : public QEvent {
public:
  static QEvent::Type EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 5));
    return type;
  }

  explicit VPanelDeleteEvent(VPanel* pPanel) : QEvent(EventType()), m_pPanel(pPanel) {}

  VPanel* Panel() const { return m_pPanel.data(); }

private:
  QPointer<VPanel> m_pPanel;
};
