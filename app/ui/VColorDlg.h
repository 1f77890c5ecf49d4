#pragma once
// "Color Palette Selector": the eight palettes side by side, one row of eight swatches each (Main
// Background, Gauge Background, Captions, Gauge Text, Green, Yellow, Red, Blue), with a Use check
// per row; "Edit Custom 1" and "Edit Custom 2" edit the two custom palettes, "Set Day/Night
// Palettes" the day and night palettes and their turn-on times, and "Replace Green with Blue".
//
// It works on copies. The view fills the members and calls OnInitDialog; on OK (which reads the
// checks back) it takes the members back. Rows and palette choices share their numbers: 0
// Default, 1 Amaretto, 2 Atlantic, 3 Brillant, 4 Chrome, 5 Obsidian, 6 Custom 1, 7 Custom 2.
//
// The swatches show preview palettes that the dialog makes for itself: the six presets with the
// default status colours, and the two custom palettes as they are being edited.

#include <QDialog>
#include <array>
#include <memory>

#include "app/ScreenFile.h"
#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QPushButton;
class VColorPalette;

class VColorDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kPaletteCount = ScreenFile::kPaletteChoiceCount;
  static constexpr int kRoleCount = 8;

  // The two custom palettes and the custom base colour, and the offsets the previews are made
  // with.
  VColorDlg(ColorRef crCustBase, const ScreenFile::CustomPalette& custom1, const ScreenFile::CustomPalette& custom2,
            float fSatOffset, float fValOffset, QWidget* pParent = nullptr);
  ~VColorDlg() override;

  // --- Filled by the view before OnInitDialog, taken back after OK ---
  int m_nCurrentChoice = 0;  // the day palette; every Use check and the day/night dialog set it
  int m_nNightChoice = 0;    // the night palette; the day/night dialog sets it
  ScreenFile::SwitchTime m_tDayOn{7, 0, 0};
  ScreenFile::SwitchTime m_tNightOn{7, 0, 1};
  std::array<bool, kPaletteCount> m_bUse{};  // the Use checks, by palette choice
  bool m_bReplaceGreenWithBlue = false;
  ScreenFile::CustomPalette m_crCustom1;
  ScreenFile::CustomPalette m_crCustom2;

  // Puts the members into the checks and colours the swatches.
  void OnInitDialog();
  // The Use flags and Replace Green with Blue into the checks, or with bSaveAndValidate from them.
  void UpdateData(bool bSaveAndValidate);
  // OK: the checks are read back, then the dialog closes.
  void accept() override;

  // A Use check: its palette becomes the current choice, its check alone is set.
  void OnUse(int nChoice);
  void OnUseDefault() { OnUse(0); }
  void OnUseAmaretto() { OnUse(1); }
  void OnUseAtlantic() { OnUse(2); }
  void OnUseBrilliant() { OnUse(3); }
  void OnUseChrome() { OnUse(4); }
  void OnUseObsidian() { OnUse(5); }
  void OnUseCustom1() { OnUse(ScreenFile::kCustom1); }
  void OnUseCustom2() { OnUse(ScreenFile::kCustom2); }
  // The custom palette's editor; OK takes its colours into the palette and its swatches.
  void OnEditCustom1();
  void OnEditCustom2();
  // The day/night dialog; OK takes the times, the night palette and (as a Use check would) the
  // day palette.
  void OnSetDayNight();

  const VColorPalette& PreviewPalette(int nChoice) const { return *m_previews.at(static_cast<size_t>(nChoice)); }
  QFrame* Swatch(int nChoice, int nRole) const {
    return m_swatches.at(static_cast<size_t>(nChoice)).at(static_cast<size_t>(nRole));
  }
  QCheckBox* UseCheck(int nChoice) const { return m_useChecks.at(static_cast<size_t>(nChoice)); }
  QCheckBox* ReplaceGreenWithBlueCheck() const { return m_pReplaceGreenWithBlue; }
  QPushButton* SetDayNightButton() const { return m_pSetDayNight; }
  QPushButton* EditCustom1Button() const { return m_pEditCustom1; }
  QPushButton* EditCustom2Button() const { return m_pEditCustom2; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  void OnEditCustom(int nChoice);
  // Every swatch in its preview palette's colour.
  void ColorSwatches();

  ColorRef m_crCustBase;
  std::array<std::unique_ptr<VColorPalette>, kPaletteCount> m_previews;
  std::array<std::array<QFrame*, kRoleCount>, kPaletteCount> m_swatches{};
  std::array<QCheckBox*, kPaletteCount> m_useChecks{};
  QCheckBox* m_pReplaceGreenWithBlue;
  QPushButton* m_pSetDayNight;
  QPushButton* m_pEditCustom1;
  QPushButton* m_pEditCustom2;
  QDialogButtonBox* m_pButtons;
};
