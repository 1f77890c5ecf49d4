/*
 * Builds a grid of preview palettes in which the user picks, edits and schedules palettes, working
 * on member copies that the caller reads after OK. The constructor makes all eight previews and
 * every widget. OnInitDialog then pushes the members into the checks and paints the swatches, so
 * it has to run before the dialog is shown. The Use checks act as one exclusive choice through
 * OnUse, and the custom editors write into both the member palette and its preview. accept copies
 * the checks back into m_bUse and m_bReplaceGreenWithBlue before the dialog closes.
 */
#include "app/ui/VColorDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/VColorPalette.h"
#include "app/ui/VEditCustomColor.h"
#include "app/ui/VNightDayDlg.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/QtUserInterface.h"

namespace {

// The rows, by palette choice: the label, the Use check's text and, for a preset, the base colour
// its preview is made with.
struct Row {
  const char* label;
  const char* use;
  // Read only for the preset rows; the two custom rows take the dialog's custom base colour
  // instead.
  ColorRef crBase;
};
// Indexed by palette choice, so row n of the grid, its Use check and m_previews[n] all describe
// the same palette.
constexpr Row kRows[VColorDlg::kPaletteCount] = {
    {"Default", "Use Default", ColorRef(0x646464)},   {"Amaretto", "Use Amaretto", ColorRef(0x001933)},
    {"Atlantic", "Use Atlantic", ColorRef(0xF00000)}, {"Brillant", "Use Brilliant", ColorRef(0xFFFFFF)},
    {"Chrome", "Use Chrome", ColorRef(0xCCC6BC)},     {"Obsidian", "Use Obsidian", ColorRef(0x000000)},
    {"Custom 1", "Use Custom 1", ColorRef()},         {"Custom 2", "Use Custom 2", ColorRef()},
};

constexpr const char* kColumnHeadings[VColorDlg::kRoleCount] = {
    "Main\nBackground", "Guage\nBackground", "Captions", "Gauge Text", "Green", "Yellow", "Red", "Blue"};

// The role colour of a column: Main Background, Gauge Background, Captions, Gauge Text, Green,
// Yellow, Red, Blue.
ColorRef& RoleColor(VColorPalette& palette, int nRole) {
  // The pointer order fixes the column order, so index 3 is m_crData, shown under "Gauge Text";
  // nRole must lie in 0..kRoleCount-1, as it is not checked.
  ColorRef* const roles[VColorDlg::kRoleCount] = {&palette.m_crMainBack, &palette.m_crGaugeBack, &palette.m_crCaptions,
                                                  &palette.m_crData,     &palette.m_crGreen,     &palette.m_crYellow,
                                                  &palette.m_crRed,      &palette.m_crBlue};
  // Returned by reference, so OnEditCustom can write a role colour straight into a preview.
  return *roles[nRole];
}

// The palette entries follow RoleColor's column order: the first four go through SetSchemeColors,
// and the last four (Green to Blue) go to the constructor.
std::unique_ptr<VColorPalette> CustomPreview(ColorRef crBase, const ScreenFile::CustomPalette& c, float fSatOffset,
                                             float fValOffset) {
  auto preview = std::make_unique<VColorPalette>(crBase, c[4], c[5], c[6], c[7], fSatOffset, fValOffset);
  preview->SetSchemeColors(c[0], c[1], c[2], c[3]);
  return preview;
}

}  // namespace

// Every child widget gets this dialog as its Qt parent, so the dialog deletes them all with
// itself.
VColorDlg::VColorDlg(ColorRef crCustBase, const ScreenFile::CustomPalette& custom1,
                     const ScreenFile::CustomPalette& custom2, float fSatOffset, float fValOffset, QWidget* pParent)
    : QDialog(pParent),
      m_crCustom1(custom1),
      m_crCustom2(custom2),
      m_crCustBase(crCustBase),
      m_pReplaceGreenWithBlue(new QCheckBox(QStringLiteral("Replace Green with Blue"), this)),
      m_pSetDayNight(new QPushButton(QStringLiteral("Set Day/Night Palettes"), this)),
      m_pEditCustom1(new QPushButton(QStringLiteral("Edit Custom 1"), this)),
      m_pEditCustom2(new QPushButton(QStringLiteral("Edit Custom 2"), this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Color Palette Selector"));

  for (int n = 0; n < VColorPalette::kPresetCount; ++n) {
    m_previews[static_cast<size_t>(n)] = std::make_unique<VColorPalette>(kRows[n].crBase, fSatOffset, fValOffset);
    // Preset n's preview selects scheme n, matching its row.
    m_previews[static_cast<size_t>(n)]->SetSelectedScheme(n);
  }
  m_previews[ScreenFile::kCustom1] = CustomPreview(m_crCustBase, m_crCustom1, fSatOffset, fValOffset);
  m_previews[ScreenFile::kCustom2] = CustomPreview(m_crCustBase, m_crCustom2, fSatOffset, fValOffset);

  // Row 0 holds the headings and column 0 the labels, columns 1..8 the swatches and column 9 the
  // Use checks; palette 2's Gauge Text swatch (role 3) sits in cell (3, 4).
  auto* pGrid = new QGridLayout;
  for (int nRole = 0; nRole < kRoleCount; ++nRole) {
    auto* pHeading = new QLabel(QString::fromLatin1(kColumnHeadings[nRole]), this);
    pHeading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    pGrid->addWidget(pHeading, 0, 1 + nRole);
  }
  for (int n = 0; n < kPaletteCount; ++n) {
    const size_t row = static_cast<size_t>(n);
    pGrid->addWidget(new QLabel(QString::fromLatin1(kRows[n].label), this), 1 + n, 0);
    for (int nRole = 0; nRole < kRoleCount; ++nRole) {
      auto* pSwatch = new QFrame(this);
      pSwatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      pSwatch->setFixedSize(48, 20);
      // Without auto-fill the Window colour set by ColorSwatches would not be painted.
      pSwatch->setAutoFillBackground(true);
      m_swatches[row][static_cast<size_t>(nRole)] = pSwatch;
      pGrid->addWidget(pSwatch, 1 + n, 1 + nRole, Qt::AlignCenter);
    }
    m_useChecks[row] = new QCheckBox(QString::fromLatin1(kRows[n].use), this);
    pGrid->addWidget(m_useChecks[row], 1 + n, 1 + kRoleCount);
    // clicked fires only on user clicks, so the setChecked calls inside OnUse do not loop back
    // here.
    connect(m_useChecks[row], &QCheckBox::clicked, this, [this, n] { OnUse(n); });
  }

  auto* pCommands = new QHBoxLayout;
  pCommands->addWidget(m_pSetDayNight);
  pCommands->addWidget(m_pEditCustom1);
  pCommands->addWidget(m_pEditCustom2);
  pCommands->addWidget(m_pReplaceGreenWithBlue);
  pCommands->addStretch(1);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pGrid);
  pLayout->addLayout(pCommands);
  pLayout->addWidget(m_pButtons);

  connect(m_pSetDayNight, &QPushButton::clicked, this, &VColorDlg::OnSetDayNight);
  connect(m_pEditCustom1, &QPushButton::clicked, this, &VColorDlg::OnEditCustom1);
  connect(m_pEditCustom2, &QPushButton::clicked, this, &VColorDlg::OnEditCustom2);
  // OK runs the accept override, which reads the checks first; Cancel goes to QDialog::reject and
  // leaves every member as it was.
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &VColorDlg::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

VColorDlg::~VColorDlg() = default;

void VColorDlg::OnInitDialog() {
  UpdateData(false);
  ColorSwatches();
}

void VColorDlg::UpdateData(bool bSaveAndValidate) {
  for (size_t n = 0; n < m_useChecks.size(); ++n) {
    if (bSaveAndValidate)
      m_bUse[n] = m_useChecks[n]->isChecked();
    else
      m_useChecks[n]->setChecked(m_bUse[n]);
  }
  if (bSaveAndValidate)
    m_bReplaceGreenWithBlue = m_pReplaceGreenWithBlue->isChecked();
  else
    m_pReplaceGreenWithBlue->setChecked(m_bReplaceGreenWithBlue);
}

void VColorDlg::accept() {
  UpdateData(true);
  QDialog::accept();
}

void VColorDlg::OnUse(int nChoice) {
  if (nChoice < 0 || nChoice >= kPaletteCount) return;
  m_nCurrentChoice = nChoice;
  // Clicking an already checked box unchecks it, and this line sets it again, so exactly one check
  // stays set.
  for (int n = 0; n < kPaletteCount; ++n) m_useChecks[static_cast<size_t>(n)]->setChecked(n == nChoice);
}

void VColorDlg::OnEditCustom1() { OnEditCustom(ScreenFile::kCustom1); }

void VColorDlg::OnEditCustom2() { OnEditCustom(ScreenFile::kCustom2); }

void VColorDlg::OnEditCustom(int nChoice) {
  // Any choice other than kCustom1 edits Custom 2.
  ScreenFile::CustomPalette& colors = nChoice == ScreenFile::kCustom1 ? m_crCustom1 : m_crCustom2;
  VEditCustomColor dlg(colors, this);
  dlg.OnInitDialog();
  // On Cancel the member palette and its preview stay unchanged; the swatches are repainted either
  // way.
  if (RunModalDialog(dlg) == QDialog::Accepted) {
    colors = dlg.Colors();
    VColorPalette& preview = *m_previews[static_cast<size_t>(nChoice)];
    // Copied role by role, so the preview matches the edited colours without being rebuilt.
    for (int nRole = 0; nRole < kRoleCount; ++nRole) RoleColor(preview, nRole) = colors[static_cast<size_t>(nRole)];
  }
  ColorSwatches();
}

void VColorDlg::OnSetDayNight() {
  VNightDayDlg dlg(this);
  // The dialog opens on the current day and night choices and the stored turn-on times.
  dlg.m_nDayPalette = m_nCurrentChoice;
  dlg.m_nNightPalette = m_nNightChoice;
  dlg.m_nDayHour = m_tDayOn.nHour;
  dlg.m_nDayMinute = m_tDayOn.nMinute;
  dlg.m_nDayAmPm = m_tDayOn.nPm;
  dlg.m_nNightHour = m_tNightOn.nHour;
  dlg.m_nNightMinute = m_tNightOn.nMinute;
  dlg.m_nNightAmPm = m_tNightOn.nPm;
  // The checks keep what they show; OK reads them back.
  m_bUse.fill(false);
  dlg.OnInitDialog();
  if (RunModalDialog(dlg) != QDialog::Accepted) return;
  m_tDayOn = {dlg.m_nDayHour, dlg.m_nDayMinute, dlg.m_nDayAmPm};
  m_tNightOn = {dlg.m_nNightHour, dlg.m_nNightMinute, dlg.m_nNightAmPm};
  // The day/night dialog's index is mapped to a palette choice before it is used as a row.
  const int nDay = VNightDayDlg::PaletteChoiceAt(dlg.m_nDayPalette);
  OnUse(nDay);
  // Set directly as well, so m_bUse agrees with the checks even before OK reads them back.
  m_bUse[static_cast<size_t>(nDay)] = true;
  m_nNightChoice = VNightDayDlg::PaletteChoiceAt(dlg.m_nNightPalette);
}

void VColorDlg::ColorSwatches() {
  for (int n = 0; n < kPaletteCount; ++n) {
    VColorPalette& preview = *m_previews[static_cast<size_t>(n)];
    for (int nRole = 0; nRole < kRoleCount; ++nRole) {
      QFrame* pSwatch = Swatch(n, nRole);
      // The swatch's own palette is copied, changed and set back, so its other colours stay as
      // they were.
      QPalette colors = pSwatch->palette();
      colors.setColor(QPalette::Window, ColorRefToQColor(RoleColor(preview, nRole)));
      pSwatch->setPalette(colors);
    }
  }
}
