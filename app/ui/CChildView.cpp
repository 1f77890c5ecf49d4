/*
 * Implements the main view widget on top of ChildViewCore. Menu commands are looked up in two
 * tables: plain handlers, and new-panel commands that carry a panel type code. Work on the screen
 * file, panels and wallpaper is forwarded to m_document, which shares m_screen with the view. The
 * tool and settings commands run modal dialogs and write their results to globals, the settings or
 * the files. An application-wide event filter catches key presses, and the two QBasicTimers are
 * mapped to ChildViewCore's tick and long-press ids. The frame's placement, title and link state
 * are passed through m_pFrame, which may be null.
 */
#include "app/ui/CChildView.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimerEvent>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DBusKeepAwake.h"
#include "app/ui/DBusUserActivity.h"
#include "app/ui/VColorDlg.h"
#include "app/ui/VDocumentViewer.h"
#include "app/ui/VLinkBanner.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/ViewBackground.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/KCMemDC.h"
#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/BmpPanelSettings.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/DiagPanelSettings.h"
#include "gauges/HistogramSettings.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/OdometerSettings.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/SimpleGaugeSettings.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TextPanelSettings.h"
#include "gauges/TransmissionSettings.h"
#include "gauges/ui/VPanel.h"
#include "gauges/ui/VPanelDeleteEvent.h"
#include "gauges/ui/VSimpleGauge.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"
#include "tools/AlarmFile.h"
#include "tools/MessageFile.h"
#include "tools/MessagePanelSettings.h"
#include "tools/TirePanelSettings.h"
#include "tools/VDataLog.h"
#include "tools/ui/VAlarmDlg.h"
#include "tools/ui/VDiagnosticsDlg.h"
#include "tools/ui/VLogDlg.h"
#include "tools/ui/VMaintenanceDlg.h"
#include "tools/ui/VMessageDlg.h"
#include "tools/ui/VTireStatusDlg.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/LinkTasks.h"
#include "vehicle/ui/VCommDialog.h"
#include "vehicle/ui/VCorrectionsDlg.h"
#include "vehicle/ui/VParameterEditor.h"
#include "vehicle/ui/VPidSniffer.h"
#include "vehicle/ui/VRawLog.h"

namespace {

// The commands the view handles, with their handlers.
struct ViewCommand {
  // A MainMenu command id.
  unsigned id;
  // Called on the view by OnCmdMsg through this pointer to member.
  void (CChildView::*handler)();
};
// Copy, Paste and Full Screen each appear twice, once for the menu id and once for the key id, and
// both reach the same handler.
const ViewCommand kViewCommands[] = {
    {MainMenu::kLayoutNew, &CChildView::OnLayoutNew},
    {MainMenu::kLayoutOpen, &CChildView::OnLayoutOpen},
    {MainMenu::kLayoutSave, &CChildView::OnLayoutSave},
    {MainMenu::kLayoutSaveAs, &CChildView::OnLayoutSaveAs},
    {MainMenu::kDeleteGauge, &CChildView::OnDeleteGauge},
    {MainMenu::kCopyGauge, &CChildView::OnCopyGauge},
    {MainMenu::kCopyGaugeKey, &CChildView::OnCopyGauge},
    {MainMenu::kPasteGauge, &CChildView::OnPasteGauge},
    {MainMenu::kPasteGaugeKey, &CChildView::OnPasteGauge},
    {MainMenu::kEngineType, &CChildView::OnEngineType},
    {MainMenu::kWallpaper, &CChildView::OnWallpaper},
    {MainMenu::kRawLog, &CChildView::OnRawLog},
    {MainMenu::kMessages, &CChildView::OnMessages},
    {MainMenu::kAlarms, &CChildView::OnAlarms},
    {MainMenu::kLockGauges, &CChildView::OnLockGauges},
    {MainMenu::kEngineCorrections, &CChildView::OnEngineCorrections},
    {MainMenu::kPidSniffer, &CChildView::OnPidSniffer},
    {MainMenu::kParameterEditor, &CChildView::OnParameterEditor},
    {MainMenu::kDay, &CChildView::OnDay},
    {MainMenu::kNight, &CChildView::OnNight},
    {MainMenu::kDayNightTimer, &CChildView::OnDayNightTimer},
    {MainMenu::kColorPaletteOptions, &CChildView::OnColorPaletteOptions},
    {MainMenu::kFullScreen, &CChildView::OnFullScreen},
    {MainMenu::kFullScreenKey, &CChildView::OnFullScreen},
    {MainMenu::kHelpManual, &CChildView::OnHelpManual},
    {MainMenu::kHelpFaq, &CChildView::OnHelpFaq},
    {MainMenu::kHelpWebsite, &CChildView::OnHelpWebsite},
    {MainMenu::kDataLogging, &CChildView::OnDataLogging},
    {MainMenu::kMaintenance, &CChildView::OnMaintenance},
    {MainMenu::kDiagnostics, &CChildView::OnDiagnostics},
    {MainMenu::kCommunications, &CChildView::OnCommunications},
    {MainMenu::kTireStatus, &CChildView::OnTireStatus},
};

// The commands that create a panel, with its type code.
struct NewPanelCommand {
  unsigned id;
  // The panel type code handed to OnNewPanel and checked with VPanelFactory::CanCreate.
  char cType;
};
// HasCommand reports an entry here as false when VPanelFactory cannot create its type, so it can
// stay in the table even when that panel class is not built in.
const NewPanelCommand kNewPanelCommands[] = {
    {MainMenu::kNewSimpleGauge, SimpleGaugeSettings::kType},
    {MainMenu::kNewScanGauge, ScanGaugeSettings::kType},
    {MainMenu::kNewOdometer, OdometerSettings::kType},
    {MainMenu::kNewTransmission, TransmissionSettings::kType},
    {MainMenu::kNewTankMinder, TankMinderSettings::kType},
    {MainMenu::kNewMultibar, MultiBarSettings::kType},
    {MainMenu::kNewHistogram, HistogramSettings::kType},
    {MainMenu::kNewClock, ClockPanelSettings::kType},
    {MainMenu::kNewMessageBox, MessagePanelSettings::kType},
    {MainMenu::kNewPicture, BmpPanelSettings::kType},
    {MainMenu::kNewDiagnosticsGauge, DiagPanelSettings::kType},
    {MainMenu::kNewText, TextPanelSettings::kType},
    {MainMenu::kNewTireGauge, TirePanelSettings::kType},
};

}  // namespace

// m_screen is declared before m_document in the class, so it is already constructed when
// ScreenDocument takes it.
CChildView::CChildView(CMainFrame* pFrame, QWidget* pParent)
    : QWidget(pParent),
      ChildViewCore(std::make_unique<DBusKeepAwake>(), std::make_unique<DBusUserActivity>()),
      m_document(*this, m_screen, *this),
      m_pFrame(pFrame) {
  // The paint covers every pixel: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Strong focus lets the view take the focus by click or tab, so key presses can land on it.
  setFocusPolicy(Qt::StrongFocus);
  // The gauges start unlocked each time a view is created.
  g_bGaugeLock = false;
  // The program's folders are derived from the executable's path, converted to the local encoding.
  SetProgramFolders(ToLocal(QCoreApplication::applicationFilePath()));
  // The keys that reach the view or its panels (OnKeyDown).
  qApp->installEventFilter(this);
}

// ChildViewCore's shutdown runs first, while the panels and parameter definitions still exist;
// DestroyWindow frees them afterwards.
CChildView::~CChildView() {
  OnDestroy();
  DestroyWindow();
}

void CChildView::DestroyWindow() {
  // The parameter definitions are cleared before any panel is deleted.
  g_parameterList.RemoveAll();
  while (!g_panelList.empty()) {
    // Each panel is taken off the list before it is deleted, so the list never holds a pointer to
    // a panel that is being destroyed.
    VPanel* pPanel = g_panelList.front();
    g_panelList.pop_front();
    delete pPanel;
  }
  // The wallpaper goes last, after every panel.
  m_document.ReleaseWallpaper();
}

// ---------------------------------------------------------------------------------------------
// The screen file and the panels (ScreenDocument)

void CChildView::LoadScreen() { m_document.Load(); }

void CChildView::OnFramePlaced(int nWidth, int nHeight) { m_document.OnFramePlaced(nWidth, nHeight); }

void CChildView::SaveScreen() { m_document.Save(); }

bool CChildView::CanClose() { return m_document.CanClose(); }

VPanel* CChildView::AddPanel(std::unique_ptr<VPanel> panel) { return m_document.AddPanel(std::move(panel)); }

void CChildView::OnDeletePanel(VPanel* pPanel) { m_document.OnDeletePanel(pPanel); }

bool CChildView::event(QEvent* pEvent) {
  // A panel's delete request carries the panel; it is consumed here and passed to ScreenDocument.
  // Every other event goes on to QWidget.
  if (pEvent->type() == VPanelDeleteEvent::EventType()) {
    OnDeletePanel(static_cast<VPanelDeleteEvent*>(pEvent)->Panel());
    return true;
  }
  return QWidget::event(pEvent);
}

void CChildView::focusInEvent(QFocusEvent* pEvent) {
  // No panel has the focus now, also one that lost it to a menu that has since gone.
  if (g_pFocusedPanel) g_pFocusedPanel->DropFocusFrame();
  QWidget::focusInEvent(pEvent);
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CChildView::OnCmdMsg(unsigned id) {
  // The handler table is searched before the new-panel table, and the first match runs. A false
  // result tells the caller that the view has no handler.
  for (const ViewCommand& command : kViewCommands) {
    if (command.id != id) continue;
    (this->*command.handler)();
    return true;
  }
  for (const NewPanelCommand& command : kNewPanelCommands) {
    if (command.id != id) continue;
    OnNewPanel(command.cType);
    return true;
  }
  return false;
}

// Any id in kViewCommands counts as handled unconditionally; a new-panel id counts only if its
// type can be created.
bool CChildView::HasCommand(unsigned id) {
  for (const ViewCommand& command : kViewCommands)
    if (command.id == id) return true;
  for (const NewPanelCommand& command : kNewPanelCommands)
    if (command.id == id) return VPanelFactory::CanCreate(command.cType);
  return false;
}

void CChildView::OnUpdateLockGauges(QAction& item) {
  item.setCheckable(true);
  // For example, while the gauges are locked the item shows checked and reads "Unlock Gauges".
  item.setChecked(g_bGaugeLock);
  item.setText(g_bGaugeLock ? QStringLiteral("Unlock Gauges") : QStringLiteral("Lock Gauges"));
}

void CChildView::OnLayoutNew() { m_document.OnLayoutNew(); }

void CChildView::OnLayoutOpen() { m_document.OnLayoutOpen(); }

void CChildView::OnLayoutSave() { m_document.OnLayoutSave(); }

void CChildView::OnLayoutSaveAs() { m_document.OnLayoutSaveAs(); }

void CChildView::OnNewPanel(char cType) { m_document.OnNewPanel(cType); }

void CChildView::OnDeleteGauge() { m_document.OnDeleteGauge(); }

void CChildView::OnCopyGauge() { m_document.OnCopyGauge(); }

void CChildView::OnPasteGauge() { m_document.OnPasteGauge(); }

void CChildView::OnWallpaper() { m_document.OnWallpaper(); }

void CChildView::OnRawLog() { VRawLog::OnRawLog(this); }

void CChildView::ApplyDayOrNight(bool bNight) {
  // m_bNight records which palette was put on by hand, and OnColorPaletteOptions reads it.
  m_bNight = bNight;
  // A hand choice turns the automatic switching off, so SwitchDayNight leaves the palette alone
  // until Day/Night Timer turns it on again.
  m_screen.m_bUseTimer = false;
  m_screen.ApplyPaletteChoice(EnsureDefaultPalette(), bNight ? m_screen.m_nNightPalette : m_screen.m_nDayPalette, true);
  update();
  // The panels take the palette's colours at their next paint, which comes now.
  VPanel::RepaintAllPanels();
}

void CChildView::OnDay() { ApplyDayOrNight(false); }

void CChildView::OnNight() { ApplyDayOrNight(true); }

// Only the flag changes here; the palette follows at a later tick in SwitchDayNight.
void CChildView::OnDayNightTimer() { m_screen.m_bUseTimer = true; }

void CChildView::OnFullScreen() {
  // The frame may be null; the state still toggles, so IsFullScreen reflects the command either
  // way.
  m_bFullScreen = !m_bFullScreen;
  if (m_pFrame) m_pFrame->SetFullScreen(m_bFullScreen);
  // The focus returns to the view so that later key presses are delivered inside it and pass
  // through eventFilter.
  setFocus(Qt::OtherFocusReason);
}

void CChildView::ToggleFullScreen() { OnFullScreen(); }

void CChildView::OpenDocument(const char* name) {
  std::error_code error;
  // With the error_code overload a failure gives an empty folder for the messages instead of
  // throwing.
  const std::string folder = std::filesystem::current_path(error).string();
  const std::string path = folder + "/" + name;
  // The name is relative, so both this check and fopen look in the current working folder.
  if (!FileExists(name)) {
    ShowMessageBox(std::string(name) + " is not in Tyrna's folder " + folder +
                   ".\nCopy it there to read it from the Help menu.");
    return;
  }
  // The file is opened only to test that it can be read and is closed at once; when fopen fails,
  // errno supplies the reason for the message.
  if (std::FILE* file = std::fopen(name, "rb")) {
    std::fclose(file);
  } else {
    ShowMessageBox(path + " cannot be read: " + std::strerror(errno) + ".", "Tyrna", MB_OK | MB_ICONWARNING);
    return;
  }
  // The desktop's opener says yes once it has started, whether or not anything can show the file:
  // without a program for PDF files on the desktop, the program's own window shows it.
  UserInterface& ui = GetUserInterface();
  if (ui.HasProgramFor(kPdfType) && ui.OpenPath(name)) return;
  // The viewer is created on first need as a child of the view, so it goes when the view goes, and
  // it is reused afterwards.
  if (!m_pDocumentViewer) m_pDocumentViewer = new VDocumentViewer(this);
  QString why;
  // Open reports why it failed through why, and that reason goes into the message.
  if (!m_pDocumentViewer->Open(FromLocal(path), &why)) {
    ShowMessageBox(path + " cannot be shown: " + why.toStdString() + ".", "Tyrna", MB_OK | MB_ICONWARNING);
    return;
  }
  // Show, raise and activate bring the viewer to the front even when it is already open behind
  // other windows.
  m_pDocumentViewer->show();
  m_pDocumentViewer->raise();
  m_pDocumentViewer->activateWindow();
}

void CChildView::OnHelpManual() { OpenDocument(kManualFile); }

void CChildView::OnHelpFaq() { OpenDocument(kFaqFile); }

void CChildView::OnHelpWebsite() { GetUserInterface().OpenWebAddress(kWebsite); }

// ---------------------------------------------------------------------------------------------
// Alarms and messages

void CChildView::OnAlarms() {
  VAlarmDlg dlg(this);
  // The dialog's result is ignored; the alarms are saved however it closed.
  RunModalDialog(dlg);
  AlarmFile::SaveAlarms();
}

void CChildView::OnMessages() {
  VMessageDlg dlg(this);
  RunModalDialog(dlg);
  MessageFile::SaveMessages();
}

// ---------------------------------------------------------------------------------------------
// Data logging and maintenance

void CChildView::OnDataLogging() {
  // Without a data logger the command does nothing, and the frame title is left as it is.
  if (!g_pDataLog) return;
  VDataLog& log = *g_pDataLog;
  VLogDlg dialog(this);
  // The dialog starts from the logger's own settings, but the auto-start flag comes from the
  // view's settings, where it is kept.
  DataLogSettings given = log.Settings();
  given.m_bAutoStart = m_settings.m_bAutoDataLog;
  dialog.SetSettings(given);
  dialog.OnInitDialog();
  // Only OK passes the choices to the logger and writes the settings.
  if (RunModalDialog(dialog) == QDialog::Accepted) {
    log.TakeSettings(dialog.Settings());
    m_settings.m_bAutoDataLog = dialog.Settings().m_bAutoStart;
    SaveSettings();
  }
  // Start or Stop in the dialog stand whatever its end.
  UpdateFrameTitle();
}

void CChildView::OnMaintenance() {
  // The dialog gets a function rather than a value, so it reads the odometer when it asks. The
  // function returns nothing until the total miles have been read.
  VMaintenanceDlg dialog(
      []() -> std::optional<double> {
        if (!g_bTotalMilesRead) return std::nullopt;
        return g_dTotalMiles;
      },
      this);
  RunModalDialog(dialog);
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

void CChildView::OnDiagnostics() {
  VDiagnosticsDlg dlg(this);
  RunModalDialog(dlg);
}

// ---------------------------------------------------------------------------------------------
// Communications

void CChildView::OnCommunications() {
  // Without link tasks the command does nothing.
  LinkTasks* pLink = GetLinkTasks();
  if (!pLink) return;
  // A replay stands for no port at all: the dialog only watches it, and the settings stay.
  const bool bReplay = dynamic_cast<DemoDataSource*>(&pLink->Source()) != nullptr;

  VCommDialog dialog(*pLink, this);
  dialog.SetSettings(CurrentCommSettings());
  // WatchReplay is set before OnInitDialog, so the dialog starts in watch mode.
  if (bReplay) dialog.WatchReplay();
  dialog.OnInitDialog();
  const int nResult = RunModalDialog(dialog);
  // During a replay no result is applied and the link is not restored.
  if (bReplay) return;
  // OK applies the dialog's settings; any other result calls RestoreLink, so the link matches the
  // saved settings again.
  if (nResult == QDialog::Accepted)
    ApplyCommSettings(dialog.Settings());
  else
    RestoreLink();
}

// ---------------------------------------------------------------------------------------------
// The parameter catalogue: Engine Corrections, PID Sniffer, Parameter Editor

namespace {

// A catalogue dialog's end as EditCatalogue takes it.
int CatalogueDialogResult(int result) {
  // Maps Qt's results to the dialog codes EditCatalogue takes: Accepted becomes IDOK, Rejected
  // becomes IDCANCEL, and any other value passes through unchanged.
  if (result == QDialog::Accepted) return IDOK;
  if (result == QDialog::Rejected) return IDCANCEL;
  return result;
}

}  // namespace

void CChildView::OnEngineCorrections() {
  // The dialog is filled from the lifetime totals, their read flags and the current correction
  // choice.
  const EngineCorrectionChoice current = CurrentEngineCorrections();
  VCorrectionsDlg dialog(this);
  dialog.m_dOdometer = g_dTotalMiles;
  dialog.m_dHourmeter = g_dTotalHours;
  dialog.m_dFuelmeter = g_dTotalFuel;
  dialog.m_bOdometerRead = g_bTotalMilesRead;
  dialog.m_bHourmeterRead = g_bTotalHoursRead;
  dialog.m_bFuelmeterRead = g_bTotalFuelRead;
  dialog.m_corrections = current.corrections;
  dialog.m_nRollingBufferSize = current.nRollingBufferSize;
  dialog.m_byOdometerPid = current.byOdometerPid;
  dialog.m_bRqstFuelmeter = current.bRqstFuelmeter;
  dialog.m_bRqstOdometer = current.bRqstOdometer;
  dialog.OnInitDialog();
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  // Only the corrections and the request settings are taken back; the meter values the dialog
  // showed are not written to the globals here.
  EngineCorrectionChoice choice;
  choice.corrections = dialog.m_corrections;
  choice.nRollingBufferSize = dialog.m_nRollingBufferSize;
  choice.byOdometerPid = dialog.m_byOdometerPid;
  choice.bRqstFuelmeter = dialog.m_bRqstFuelmeter;
  choice.bRqstOdometer = dialog.m_bRqstOdometer;
  ApplyEngineCorrections(choice);
}

void CChildView::OnPidSniffer() {
  // EditCatalogue runs the dialog through this lambda and uses its IDOK or IDCANCEL to decide
  // whether the catalogue is saved or put back.
  EditCatalogue([this] {
    VPidSniffer dialog(this);
    return CatalogueDialogResult(RunModalDialog(dialog));
  });
}

void CChildView::OnParameterEditor() {
  EditCatalogue([this] {
    VParameterEditor dialog(this);
    dialog.OnInitDialog();
    return CatalogueDialogResult(RunModalDialog(dialog));
  });
}

// ---------------------------------------------------------------------------------------------
// Tires

void CChildView::OnTireStatus() {
  VTireStatusDlg dialog(this);
  dialog.OnInitDialog();
  // The tire dialog's result is ignored here.
  RunModalDialog(dialog);
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

// Whether the widget, or one it belongs to below the view, is an input that takes typed keys
// (a panel's combo box, a text or number field): the letters are the input's then, not the view's.
bool InInput(const QWidget* pWidget, const QWidget* pView) {
  // Walks up from the widget, stopping at the view (excluded) or at null. For example, a line edit
  // inside a panel gives true; a panel's plain button reaches the view and gives false.
  for (; pWidget && pWidget != pView; pWidget = pWidget->parentWidget()) {
    if (qobject_cast<const QLineEdit*>(pWidget) || qobject_cast<const QAbstractSpinBox*>(pWidget) ||
        qobject_cast<const QComboBox*>(pWidget) || qobject_cast<const QTextEdit*>(pWidget) ||
        qobject_cast<const QPlainTextEdit*>(pWidget))
      return true;
  }
  return false;
}

}  // namespace

// Installed on the application, the filter sees events for every object. Only key presses whose
// target is the current focus widget and which lie inside this view are acted on.
bool CChildView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // A key press goes to the focus widget first and then, while ignored, to its parents: it is
  // taken once, where it was first delivered.
  if (pEvent->type() == QEvent::KeyPress && pWatched->isWidgetType()) {
    auto* pWidget = static_cast<QWidget*>(pWatched);
    // isAncestorOf does not cross window boundaries, so keys typed in dialogs or other top-level
    // windows are left alone.
    if (pWidget == QApplication::focusWidget() && (pWidget == this || isAncestorOf(pWidget))) {
      const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
      OnKeyDown(nKey, InInput(pWidget, this));
      // Full screen puts the focus on the view: the key, still on its way up from a panel, would
      // reach the view as the focus widget and turn it back.
      if (nKey == Qt::Key_F11) return true;
    }
  }
  // All other events go on, and every key except F11 still reaches its widget after OnKeyDown.
  return QWidget::eventFilter(pWatched, pEvent);
}

// Only the key code is compared, so the modifiers make no difference.
void CChildView::OnKeyDown(int nKey, bool bInInput) {
  switch (nKey) {
    // F11 works even inside an input.
    case Qt::Key_F11:
      OnFullScreen();
      break;
    case Qt::Key_W:
      // W and S step the shader only outside inputs, so typing those letters into a field leaves
      // the palette alone.
      if (!bInInput) StepShader(+1);
      break;
    case Qt::Key_S:
      if (!bInInput) StepShader(-1);
      break;
    default:
      break;
  }
}

void CChildView::StepShader(int nStep) {
  VColorPalette& palette = EnsureDefaultPalette();
  // The step starts from the palette's position, not the screen's copy.
  m_screen.m_nShaderPosition = palette.m_nShaderPos + nStep;
  // Out of range, only the screen's copy is clamped; the palette, the file and the panels stay as
  // they were. For example, position 7 plus W gives 8, which becomes 7 and returns. Position 3
  // minus S gives 2, which is stored, saved and repainted.
  if (m_screen.m_nShaderPosition > 7) {
    m_screen.m_nShaderPosition = 7;
    return;
  }
  if (m_screen.m_nShaderPosition < 0) {
    m_screen.m_nShaderPosition = 0;
    return;
  }
  palette.m_nShaderPos = m_screen.m_nShaderPosition;
  SaveScreen();
  VPanel::RepaintAllPanels();
}

void CChildView::paintEvent(QPaintEvent* pEvent) {
  KCMemDC dc(this, pEvent);
  // With WA_OpaquePaintEvent set, this has to cover the whole rect, since nothing is erased
  // beforehand.
  PaintViewBackground(dc.Painter(), rect(), m_document.Wallpaper());
}

void CChildView::timerEvent(QTimerEvent* pEvent) {
  unsigned timerId = 0;
  // The QBasicTimer ids are mapped to ChildViewCore's tick and long-press ids; any other timer
  // goes to QWidget.
  if (pEvent->timerId() == m_tickTimer.timerId())
    timerId = kTickTimerId;
  else if (pEvent->timerId() == m_longPressTimer.timerId())
    timerId = kLongPressTimerId;
  if (timerId == 0) {
    QWidget::timerEvent(pEvent);
    return;
  }
  // A message box raised by the tick waits until the tick is over.
  const QtUserInterface::DeferMessages defer;
  // The DeferMessages object lives until OnTimer returns, which holds back message boxes for the
  // whole tick.
  OnTimer(timerId);
}

void CChildView::mousePressEvent(QMouseEvent* pEvent) {
  // Presses on a panel go to the panel; these are on the background.
  if (pEvent->button() == Qt::LeftButton) OnLButtonDown();
  if (pEvent->button() == Qt::RightButton) OnRButtonDown();
  // The base handler still runs after either button.
  QWidget::mousePressEvent(pEvent);
}

void CChildView::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) OnLButtonUp();
  QWidget::mouseReleaseEvent(pEvent);
}

// The lifetime of the DeferMessages object is the hold: creating it starts deferring, and
// ShowStartupMessages destroys it.
void CChildView::HoldStartupMessages() { m_pStartupMessages = std::make_unique<QtUserInterface::DeferMessages>(); }

void CChildView::ShowStartupMessages() { m_pStartupMessages.reset(); }

void CChildView::SetTimer(unsigned timerId, unsigned periodMs) {
  // QBasicTimer::start restarts a running timer with the new period. The tick uses a precise timer
  // and the long press the default one; unknown ids are ignored.
  if (timerId == kTickTimerId) m_tickTimer.start(static_cast<int>(periodMs), Qt::PreciseTimer, this);
  if (timerId == kLongPressTimerId) m_longPressTimer.start(static_cast<int>(periodMs), this);
}

void CChildView::KillTimer(unsigned timerId) {
  if (timerId == kTickTimerId) m_tickTimer.stop();
  if (timerId == kLongPressTimerId) m_longPressTimer.stop();
}

WindowPlacement CChildView::GetFramePlacement() const {
  // Without a frame the default placement comes back: length 44, shown normally, positions -1 and
  // an empty rectangle.
  return m_pFrame ? m_pFrame->GetWindowPlacement() : WindowPlacement{};
}

void CChildView::SetFramePlacement(const WindowPlacement& placement) {
  if (m_pFrame) m_pFrame->SetWindowPlacement(placement);
}

void CChildView::SetFrameTitle(const std::string& title) {
  if (m_pFrame) m_pFrame->setWindowTitle(FromLocal(title));
}

void CChildView::ShowLinkState(const std::string& advice) {
  if (m_pFrame) m_pFrame->ShowLinkState(QString::fromStdString(advice));
}

int CChildView::GaugeCaptionPixels() const {
  std::vector<int> heights;
  // Only direct children that are simple gauges showing their name are counted, each measured from
  // the top of its rows to the bottom of its name.
  for (const QObject* child : children()) {
    const auto* gauge = qobject_cast<const VSimpleGauge*>(child);
    if (!gauge || !gauge->m_settings.m_bShowName) continue;
    const SimpleGaugeLayout::Rows rows = SimpleGaugeLayout::ComputeRows(gauge->m_settings, 0, gauge->height());
    heights.push_back(SimpleGaugeLayout::FontHeight(rows.nNameBottom - rows.nTop));
  }
  if (heights.empty()) return VLinkBanner::kDefaultTextPixels;
  // The most common size stands for the screen: the middle one.
  std::nth_element(heights.begin(), heights.begin() + static_cast<long>(heights.size() / 2), heights.end());
  // The chosen height is then clamped to the banner's minimum and maximum text sizes.
  return std::clamp(heights[heights.size() / 2], VLinkBanner::kMinTextPixels, VLinkBanner::kMaxTextPixels);
}

void CChildView::RepaintPanels() { VPanel::RepaintAllPanels(); }

// ---------------------------------------------------------------------------------------------
// Palette options and day and night switching

void CChildView::OnColorPaletteOptions() {
  ScreenFile& screen = m_screen;
  VColorDlg dlg(screen.m_crCustBase, screen.m_crCustom1, screen.m_crCustom2, screen.m_fSatOffset, screen.m_fValOffset,
                this);
  dlg.m_bUse = screen.PaletteFlags();
  dlg.m_nCurrentChoice = screen.m_nDayPalette;
  dlg.m_nNightChoice = screen.m_nNightPalette;
  dlg.m_bReplaceGreenWithBlue = screen.m_bUseBlue;
  dlg.m_tDayOn = screen.m_tDayOn;
  dlg.m_tNightOn = screen.m_tNightOn;
  dlg.OnInitDialog();
  if (RunModalDialog(dlg) == QDialog::Accepted) {
    // The night palette is kept from before the dialog so that a change can be detected below.
    const int nNightBefore = screen.m_nNightPalette;
    screen.SetPaletteFlags(dlg.m_bUse);
    screen.m_bUseBlue = dlg.m_bReplaceGreenWithBlue;
    // The global blue flag is kept in step with the screen's own flag.
    g_bUseBlue = screen.m_bUseBlue;
    screen.m_nDayPalette = dlg.m_nCurrentChoice;
    screen.m_nNightPalette = dlg.m_nNightChoice;
    screen.m_crCustom1 = dlg.m_crCustom1;
    screen.m_crCustom2 = dlg.m_crCustom2;
    screen.m_tDayOn = dlg.m_tDayOn;
    screen.m_tNightOn = dlg.m_tNightOn;

    VColorPalette& palette = EnsureDefaultPalette();
    const int nFlagged = screen.FlaggedPaletteChoice();
    // While the night palette shows, a changed night choice is applied at once; for example, night
    // palette 2 changed to 4 puts 4 on.
    if (m_bNight && screen.m_nNightPalette != nNightBefore) {
      // A new night palette while the night one shows: the new one, as Night would put it on.
      screen.ApplyPaletteChoice(palette, screen.m_nNightPalette, true);
    } else if (m_bNight) {
      // The night palette stays; after a preset the status colours go back to their defaults.
      if (nFlagged >= 0 && nFlagged < ScreenFile::kCustom1) palette.ResetStatusColors();
    } else if (nFlagged >= 0) {
      screen.ApplyPaletteChoice(palette, nFlagged, true);
    }
    SaveScreen();
    VPanel::RepaintAllPanels();
  }
  // Runs after Cancel as well, so the view repaints either way.
  update();
}

void CChildView::SwitchDayNight() {
  // OnTick may change m_bNight and the palette; only a Day or Night step leads to a repaint.
  const DayNightSwitch::Step step = m_dayNight.OnTick(m_screen, m_bNight, EnsureDefaultPalette());
  if (step != DayNightSwitch::Step::Day && step != DayNightSwitch::Step::Night) return;
  update();
  VPanel::RepaintAllPanels();
}
