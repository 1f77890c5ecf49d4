#pragma once
// The window a panel test places its panels on, made anew for each test function: Show (in
// init) makes it, 640 x 400 unless told, and waits until it is exposed; Clear (in cleanup) deletes
// every panel, then the window, drops the palette the panels made and leaves the screen
// unmodified. It stands where the test would hold the window itself (get(), ->), and puts the
// panels a test made on it (Place, PlaceWithoutTimer). FromScreen makes a panel as a screen file
// gives it.

#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <memory>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "gauges/ui/VPanel.h"

class PanelTestHost {
public:
  [[nodiscard]] bool Show(QSize size = QSize(640, 400)) {
    m_pWindow = std::make_unique<QWidget>();
    m_pWindow->resize(size);
    m_pWindow->show();
    return QTest::qWaitForWindowExposed(m_pWindow.get());
  }

  void Clear() {
    while (!g_panelList.empty()) delete g_panelList.front();
    m_pWindow.reset();
    DeletePalette();
    g_bScreenModified = false;
  }

  // A panel the test made, as the view places one: at rect, in g_panelList, created (its timer
  // started).
  template <class Panel>
  Panel* Place(Panel* pPanel, const QRect& rect) {
    pPanel->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    g_panelList.push_back(pPanel);
    pPanel->CreatePanel(m_pWindow.get());
    return pPanel;
  }
  // A panel the test made, in g_panelList and shown on the window at rect but not created: no
  // timer runs, the test ticks it.
  template <class Panel>
  Panel* PlaceWithoutTimer(Panel* pPanel, const QRect& rect) {
    g_panelList.push_back(pPanel);
    pPanel->setParent(m_pWindow.get());
    pPanel->setGeometry(rect);
    pPanel->show();
    return pPanel;
  }

  // A panel of class Panel read through the panel factory from a Panel element that holds
  // settings (of Panel's settings type); null when the factory made none of that class.
  template <class Panel, class Settings>
  static std::unique_ptr<Panel> FromScreen(const Settings& settings) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* pElement = doc.NewElement("Panel");
    doc.InsertEndChild(pElement);
    Settings::Write(doc, pElement, settings);
    std::unique_ptr<VPanel> made = VPanelFactory::Create(Settings::kType, PanelOrigin::FromScreen(pElement));
    return std::unique_ptr<Panel>(dynamic_cast<Panel*>(made.release()));
  }

  QWidget* get() const { return m_pWindow.get(); }
  QWidget* operator->() const { return m_pWindow.get(); }

private:
  std::unique_ptr<QWidget> m_pWindow;
};
