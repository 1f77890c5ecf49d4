// The text panel on a view, drawn on the offscreen platform: its caption's alignment and colours
// against the caption drawn as it should look, '&' as it stands, the font following the height,
// a palette change under its own colour, its screen element through the panel factory, Paste
// Gauge, and its properties dialog answered as a user would, with a caption of any length.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VTextDlg.h"
#include "gauges/ui/VTextPanel.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"

using namespace panelshots;

namespace {

// The default palette's Gauge Background and Captions.
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kCaptions = qRgb(255, 169, 83);

const QRect kPanelRect(0, 0, 320, 48);

// Elements from first on, printed without blanks between them.
QString Printed(const tinyxml2::XMLElement* first) {
  QString printed;
  for (const tinyxml2::XMLElement* e = first; e; e = e->NextSiblingElement()) {
    tinyxml2::XMLPrinter printer(nullptr, true);
    e->Accept(&printer);
    printed += QString::fromUtf8(printer.CStr());
  }
  return printed;
}

TextPanelSettings Caption(const std::string& text, int nAlignment = 0, bool bUseStaticColor = false) {
  TextPanelSettings s;
  s.m_strText = text;
  s.m_nAlignment = nAlignment;
  s.m_bUseStaticColor = bUseStaticColor;
  return s;
}

}  // namespace

class TestTextPanel : public QObject {
  Q_OBJECT

private slots:
  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.Start();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
  }

  // The caption from the top, aligned as set (an odd alignment as the dialog shows it), in the
  // Captions colour on the palette's background or the panel's own; an ampersand is drawn.
  void TheCaptionIsAlignedAndColoured_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("drawnAs");
    QTest::addColumn<bool>("useStaticColor");
    QTest::newRow("left") << "Fuel" << 0 << int(Qt::AlignLeft) << false;
    QTest::newRow("centre") << "Fuel" << 1 << int(Qt::AlignHCenter) << false;
    QTest::newRow("right") << "Fuel" << 2 << int(Qt::AlignRight) << false;
    QTest::newRow("3 is right") << "Fuel" << 3 << int(Qt::AlignRight) << false;
    QTest::newRow("own background") << "Fuel" << 1 << int(Qt::AlignHCenter) << true;
    QTest::newRow("an ampersand as it stands") << "A&B" << 0 << int(Qt::AlignLeft) << false;
    QTest::newRow("cut at the right edge") << "A caption far too long to fit" << 0 << int(Qt::AlignLeft) << false;
  }
  void TheCaptionIsAlignedAndColoured() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, drawnAs);
    QFETCH(bool, useStaticColor);
    const QRgb own = qRgb(0, 64, 128);
    VTextPanel* panel = Make(Caption(text.toStdString(), alignment, useStaticColor));
    panel->m_crExplicit = ColorRef::FromRgb(0, 64, 128);
    const QImage shown = Inside(Shot(panel));
    const QRgb back = useStaticColor ? own : kBack;
    const QImage expected =
        Inside(TextImage(kPanelRect.size(), text, Qt::Alignment(drawnAs) | Qt::AlignTop, kCaptions, back));
    QVERIFY(CountColor(shown, kCaptions) > 0);
    QVERIFY(CountColor(shown, back) > 0);
    QVERIFY(Similar(shown, expected));
    // The background rule's colour is kept for the next save.
    QCOMPARE(panel->m_crBack.Value(), useStaticColor ? 0x804000u : 0x282828u);
    // Not the other alignments, and not the ampersand taken as a mark.
    for (int other : {int(Qt::AlignLeft), int(Qt::AlignHCenter), int(Qt::AlignRight)}) {
      if (other == drawnAs) continue;
      QVERIFY(!Similar(
          shown, Inside(TextImage(kPanelRect.size(), text, Qt::Alignment(other) | Qt::AlignTop, kCaptions, back))));
    }
    if (text.contains('&'))
      QVERIFY(
          !Similar(shown, Inside(TextImage(kPanelRect.size(), "AB", Qt::AlignLeft | Qt::AlignTop, kCaptions, back))));
  }

  // A new panel shows "Sample Text" on the left; its characters follow the panel's height.
  void ANewPanelAndItsFontFollowingTheHeight() {
    auto* panel = new VTextPanel(PanelOrigin::New());
    panel->m_bConfigured = true;
    QCOMPARE(panel->m_settings, Caption("Sample Text"));
    Place(panel, kPanelRect);
    QVERIFY(Similar(Inside(Shot(panel)), Inside(TextImage(kPanelRect.size(), "Sample Text",
                                                          Qt::AlignLeft | Qt::AlignTop, kCaptions, kBack))));
    QCOMPARE(panel->m_font.pixelSize(), 48);
    panel->resize(320, 80);
    const QImage taller = Inside(Shot(panel));
    QCOMPARE(panel->m_font.pixelSize(), 80);
    QVERIFY(Similar(taller,
                    Inside(TextImage(QSize(320, 80), "Sample Text", Qt::AlignLeft | Qt::AlignTop, kCaptions, kBack))));
  }

  // With its own colour, a palette change leaves the background and moves the caption's colour.
  void APaletteChangeUnderItsOwnColour() {
    VTextPanel* panel = Make(Caption("Oil", 0, true));
    panel->m_crExplicit = ColorRef::FromRgb(10, 20, 30);
    EnsureDefaultPalette().SetDisplayScheme(2);  // Atlantic: captions 0x800000, gauge back 0xFFE1CA
    const QImage shown = Inside(Shot(panel));
    QCOMPARE(shown.pixel(shown.width() - 2, shown.height() / 2), qRgb(10, 20, 30));
    QVERIFY(CountColor(shown, qRgb(0, 0, 128)) > 0);
    QCOMPARE(CountColor(shown, kCaptions), 0);
    panel->m_settings.m_bUseStaticColor = false;
    panel->update();
    QCOMPARE(Inside(Shot(panel)).pixel(shown.width() - 2, shown.height() / 2), qRgb(0xCA, 0xE1, 0xFF));
  }

  // Read from a screen element through the panel factory and saved again: every element as it
  // was, a caption longer than 255 characters whole.
  void TheScreenElementRoundTrips() {
    const std::string caption(300, 'W');
    const std::string text =
        "<Panel Number=\"2\"><ID>9</ID>"
        "<Rect-Cord Top-Left:X=\"8\" Top-Left:Y=\"16\" Bottom-Right:X=\"328\" Bottom-Right:Y=\"64\"/>"
        "<BackGround-Color Red=\"40\" Green=\"40\" Blue=\"40\"/><Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
        "<Explicit-Color Red=\"1\" Green=\"2\" Blue=\"3\"/>"
        "<Font-Format>2</Font-Format><Text-Length>44</Text-Length><Text>" +
        caption + "</Text><Use-Static-Color>1</Use-Static-Color></Panel>";
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    QCOMPARE(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    std::unique_ptr<VPanel> made = VPanelFactory::Create('9', PanelOrigin::FromScreen(doc.RootElement()));
    auto* panel = dynamic_cast<VTextPanel*>(made.get());
    QVERIFY(panel);
    QCOMPARE(panel->m_cType, '9');
    QCOMPARE(panel->m_settings, Caption(caption, 2, true));
    QVERIFY(panel->m_bConfigured);

    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* saved = out.NewElement("Panel");
    out.InsertEndChild(saved);
    QCOMPARE(panel->SaveToXML(out, saved), 1);
    QCOMPARE(Printed(saved->FirstChildElement()), Printed(doc.RootElement()->FirstChildElement()));
  }

  // Paste Gauge: a pasted panel with the copied one's caption, alignment and colours, which opens
  // its properties at its first focus.
  void APasteTakesTheSettings() {
    VTextPanel* from = Make(Caption("Trailer 2", 1, true));
    from->m_crExplicit = ColorRef(0x123456);
    std::unique_ptr<VPanel> pasted = VPanelFactory::CreateCopy(*from);
    auto* to = dynamic_cast<VTextPanel*>(pasted.get());
    QVERIFY(to);
    QCOMPARE(to->m_settings, from->m_settings);
    QCOMPARE(to->m_crExplicit, ColorRef(0x123456));
    QCOMPARE(to->m_rect, from->m_rect);
    QVERIFY(!to->m_bConfigured);
  }

  // The dialog shows the panel's settings; the user types a caption, centres it, chooses a colour
  // and ticks "Use Unique Color"; OK puts all of it on the panel, which has the focus again.
  void ThePropertiesDialogChangesThePanel() {
    VTextPanel* panel = Make(Caption("Old", 3));
    panel->m_crExplicit = ColorRef(0x00FF00);
    g_bScreenModified = false;
    int dialogs = 0;
    QString title, shownText;
    int shownIndex = -2;
    ColorRef swatch;
    bool uniqueShown = true;
    QStringList controls;
    QDialogButtonBox::StandardButtons buttons;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VTextDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      title = dlg->windowTitle();
      shownText = dlg->TextEdit()->text();
      shownIndex = dlg->AlignmentRadios()->Index();
      swatch = dlg->ColorChooser()->Color();
      uniqueShown = dlg->ColorChooser()->UseUniqueColor();
      for (QAbstractButton* button : dlg->findChildren<QAbstractButton*>()) controls << button->text();
      buttons = dlg->Buttons()->standardButtons();
      dlg->show();
      if (!QTest::qWaitForWindowExposed(dlg)) return int(QDialog::Rejected);
      dlg->TextEdit()->clear();
      QTest::keyClicks(dlg->TextEdit(), "Trip & Fuel");
      dlg->AlignmentRadios()->Button(1)->click();
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      return int(QDialog::Accepted);
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(dialogs, 1);
    QCOMPARE(title, QStringLiteral("Text Panel Settings"));
    QCOMPARE(shownText, QStringLiteral("Old"));
    QCOMPARE(shownIndex, 2);
    QCOMPARE(swatch, ColorRef(0x00FF00));
    QVERIFY(!uniqueShown);
    for (const char* text : {"Left", "Center", "Right", "Change Color", "Use Unique Color"})
      QVERIFY2(controls.contains(QString::fromLatin1(text)), text);
    QCOMPARE(buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QCOMPARE(panel->m_settings, Caption("Trip & Fuel", 1, true));
    QCOMPARE(panel->m_crExplicit, ColorRef(0xFF0000));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);
    const QImage shown = Inside(Shot(panel));
    QVERIFY(Similar(shown, Inside(TextImage(kPanelRect.size(), "Trip & Fuel", Qt::AlignHCenter | Qt::AlignTop,
                                            kCaptions, qRgb(0, 0, 255)))));

    // A double click opens the same dialog; Cancel changes nothing and gives the focus back.
    m_host->setFocus();
    g_bScreenModified = false;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTextDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      dlg->TextEdit()->setText("Changed");
      dlg->AlignmentRadios()->Button(0)->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      return int(QDialog::Rejected);
    };
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(dialogs, 2);
    QCOMPARE(panel->m_settings, Caption("Trip & Fuel", 1, true));
    QVERIFY(!g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);
  }

  // A caption longer than a line edit takes by default (32,767 characters), as a screen file may
  // hold it: OK keeps it whole, and what is typed at its end is added.
  void OkKeepsACaptionOfAnyLength() {
    std::string caption;
    for (int i = 0; caption.size() < 40000; ++i) caption += "Axle " + std::to_string(i) + " \xC2\xB0 ";
    caption += "END";
    VTextPanel* panel = Make(Caption(caption));
    qsizetype shownLength = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTextDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      shownLength = dlg->TextEdit()->text().size();
      dlg->TextEdit()->end(false);
      dlg->TextEdit()->insert(QStringLiteral("!"));
      return int(QDialog::Accepted);
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(shownLength, QString::fromStdString(caption).size());
    QCOMPARE(panel->m_settings.m_strText, caption + "!");
  }

private:
  VTextPanel* Make(const TextPanelSettings& settings, const QRect& rect = kPanelRect) {
    auto* panel = new VTextPanel(PanelOrigin::New());
    panel->m_bConfigured = true;
    panel->m_settings = settings;
    return Place(panel, rect);
  }
  VTextPanel* Place(VTextPanel* panel, const QRect& rect) {
    panel->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    g_panelList.push_back(panel);
    panel->CreatePanel(m_host.get());
    return panel;
  }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestTextPanel)
#include "tst_VTextPanel.moc"
