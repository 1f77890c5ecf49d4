#include "gauges/ui/VBmpPanel.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <set>

#include "app/ShellGlobals.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/QtUserInterface.h"
#include "platform/UserInterface.h"

VBmpPanel::VBmpPanel(const PanelOrigin& origin) : VSettingsPanel(origin) {
  // A pasted panel: CopyFrom follows with the copied panel's name and picture.
  if (origin.IsNew() && !origin.IsPasted()) {
    // Cancel leaves the panel without a picture; it is created all the same.
    m_settings.m_strFileName = GetUserInterface().ChooseFileToOpen(PictureChoice({})).value_or(std::string());
  }
  m_bDragging = false;
  m_bConfigured = true;
}

VBmpPanel::~VBmpPanel() = default;

FileChoice VBmpPanel::PictureChoice(const std::string& initialPath) {
  FileChoice choice;
  choice.caption = "Open";
  choice.initialPath = initialPath;
  choice.filter = "BMP Files (*.bmp)";
  choice.defaultExtension = "bmp";
  return choice;
}

std::string VBmpPanel::UnreadablePictureText(const std::string& fileName) {
  return fileName + "\n has failed to load properly.\nThe picture panel stays empty until another picture is chosen.";
}

bool VBmpPanel::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  if (!m_pPicture) LoadPicture();
  return true;
}

void VBmpPanel::LoadPicture() {
  auto picture = std::make_shared<CDib>();
  // A file that cannot be shown leaves an empty picture, and says so now, painted or not.
  if (!m_settings.m_strFileName.empty() && !picture->Load(FromLocal(m_settings.m_strFileName)))
    ReportUnreadable(m_settings.m_strFileName);
  m_pPicture = std::move(picture);
}

void VBmpPanel::ReportUnreadable(const std::string& fileName) {
  // The files reported since the program last went back to its event loop: the panels of one
  // screen that name the same file say so once. A screen loaded later says so again.
  static std::set<std::string> s_reported;
  if (!s_reported.insert(fileName).second) return;
  if (s_reported.size() == 1) QTimer::singleShot(0, qApp, [] { s_reported.clear(); });
  // Shown once the handler that made the panel has returned: at start-up, once the window is up.
  const QtUserInterface::DeferMessages defer;
  ShowMessageBox(UnreadablePictureText(fileName), kUnreadablePictureCaption, MB_OK | MB_ICONERROR);
}

bool VBmpPanel::HasPicture() const { return m_pPicture && m_pPicture->IsLoaded(); }

void VBmpPanel::CopyFrom(const VBmpPanel& other) {
  VSettingsPanel::CopyFrom(other);
  m_pPicture = other.m_pPicture;
}

// ---------------------------------------------------------------------------------------------
// Painting

void VBmpPanel::OnPaint(QPainter& dc) {
  if (HasPicture()) {
    m_pPicture->Draw(dc, rect());
    return;
  }
  dc.fillRect(rect(), ColorRefToQColor(m_crBack));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VBmpPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { ChooseAnotherPicture(); }

void VBmpPanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { ChooseAnotherPicture(); }

void VBmpPanel::ChooseAnotherPicture() {
  EnterModal();
  const auto chosen = GetUserInterface().ChooseFileToOpen(PictureChoice(m_settings.m_strFileName));
  LeaveModal();
  if (chosen) {
    m_settings.m_strFileName = *chosen;
    LoadPicture();
    update();
    g_bScreenModified = true;
  }
  setFocus(Qt::OtherFocusReason);
}
