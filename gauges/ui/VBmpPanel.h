#pragma once
// The picture panel (panel type '8'): a bitmap file drawn stretched over the whole panel, pixel
// for pixel without smoothing. It shows no live data, has no timer and does not use the palette.
//
// A new panel asks for its bitmap at once (the file chooser, "BMP Files (*.bmp)"); Cancel leaves
// it without one. A pasted panel asks nothing: it takes the copied panel's file name and picture.
// A right click or a double click chooses another bitmap. The file is read when the panel is
// created on the view and when another is chosen, never at a paint.
//
// A file that is missing, unreadable or not a bitmap leaves the panel without a picture: it then
// shows its plain background (m_crBack) and keeps the file's name for the next save. The panel
// says so as it reads the file (made on the view, or another file chosen), whether it is ever
// painted or not, in a message box shown once the handler that read it has returned (at start-up,
// once the window is up). The panels of one screen that name the same file say so once.
//
// Every picture panel counts as configured, new ones too: its first focus opens nothing.
//
// User-interface thread only.

#include <memory>
#include <string>

#include "gauges/BmpPanelSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class CDib;
class QPainter;
struct FileChoice;

class VBmpPanel : public VSettingsPanel<BmpPanelSettings> {
  Q_OBJECT

public:
  explicit VBmpPanel(const PanelOrigin& origin);
  ~VBmpPanel() override;

  // Creates the panel on the view and loads its picture (a pasted panel keeps the one it took).
  bool CreatePanel(QWidget* pParent) override;
  // Choose another bitmap; a double click does the same.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the shared settings, the file name and the picture already loaded (shared, not
  // read again, nor reported again).
  void CopyFrom(const VBmpPanel& other);

  // The loaded picture; null before the panel is created, or empty when the file could not be
  // shown.
  const CDib* Picture() const { return m_pPicture.get(); }
  // Whether the panel shows a picture.
  bool HasPicture() const;

  // The file chooser of the panel, starting at initialPath (empty: the chooser's own folder).
  static FileChoice PictureChoice(const std::string& initialPath);
  // The message for a picture that cannot be shown.
  static std::string UnreadablePictureText(const std::string& fileName);
  static constexpr const char* kUnreadablePictureCaption = "Error Reading File";

protected:
  void OnPaint(QPainter& dc) override;

private:
  void LoadPicture();
  void ChooseAnotherPicture();
  static void ReportUnreadable(const std::string& fileName);

  // Shared with the panels pasted from this one; never changed once loaded.
  std::shared_ptr<const CDib> m_pPicture;
};
