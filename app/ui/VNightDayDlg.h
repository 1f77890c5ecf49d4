#pragma once
// "Day/Night Pallete Selector": the day palette, the night palette and the time each turns on
// (hour 1 to 12, minute, AM or PM), each chosen from a list.
//
// The caller fills the members with palette choices (0 to 7), hours 1 to 12, minutes 0 to 59 and
// AM/PM 0 or 1 and calls OnInitDialog, which fills and selects the lists. From then on the two
// palette members hold list positions: the palette lists are alphabetical, and PaletteChoiceAt
// and ListPositionOf translate. Each list's selection writes its member at once; after OK the
// caller reads the members back.

#include <QDialog>

class QComboBox;
class QDialogButtonBox;

class VNightDayDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kPaletteCount = 8;
  // The palette lists' entries, in list order.
  static constexpr const char* kPaletteNames[kPaletteCount] = {"Amaretto", "Atlantic", "Brillant", "Chrome",
                                                               "Custom 1", "Custom 2", "Default",  "Obsidian"};

  explicit VNightDayDlg(QWidget* pParent = nullptr);

  // The palette choice of a list position, and back; a value out of range gives Default's.
  static int PaletteChoiceAt(int nPosition);
  static int ListPositionOf(int nChoice);

  // Fills the lists, selects the members' values and turns the two palettes into list positions.
  void OnInitDialog();

  int m_nDayPalette = 0;    // palette choice before OnInitDialog, list position after
  int m_nNightPalette = 0;  // the same
  int m_nDayHour = 7;       // 1 to 12
  int m_nDayMinute = 0;     // 0 to 59
  int m_nDayAmPm = 0;       // 0 AM, 1 PM
  int m_nNightHour = 7;
  int m_nNightMinute = 0;
  int m_nNightAmPm = 1;

  QComboBox* DayPaletteList() const { return m_pDayPalette; }
  QComboBox* NightPaletteList() const { return m_pNightPalette; }
  QComboBox* DayHourList() const { return m_pDayHour; }
  QComboBox* DayMinuteList() const { return m_pDayMinute; }
  QComboBox* DayAmPmList() const { return m_pDayAmPm; }
  QComboBox* NightHourList() const { return m_pNightHour; }
  QComboBox* NightMinuteList() const { return m_pNightMinute; }
  QComboBox* NightAmPmList() const { return m_pNightAmPm; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QComboBox* m_pDayPalette;
  QComboBox* m_pNightPalette;
  QComboBox* m_pDayHour;
  QComboBox* m_pDayMinute;
  QComboBox* m_pDayAmPm;
  QComboBox* m_pNightHour;
  QComboBox* m_pNightMinute;
  QComboBox* m_pNightAmPm;
  QDialogButtonBox* m_pButtons;
};
