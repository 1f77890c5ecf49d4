// The picture panel on a view, drawn on the offscreen platform: a two-colour bitmap stretched over
// the panel (its corners and seams), again after a resize; the file chooser of a new panel and of
// the properties; Paste Gauge that asks for nothing and shows the copied picture; a picture that
// cannot be shown, which keeps its name and is reported as the panel is made, once per file; and
// the screen element through the panel factory.

#include <QBuffer>
#include <QMessageBox>
#include <QtTest>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/VBmpPanel.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"

using namespace panelshots;

namespace {

const QRgb kOne = qRgb(200, 30, 60);
const QRgb kTwo = qRgb(20, 90, 250);

// A 2 x 2 bitmap of two colours set crosswise: kOne at the top left and bottom right.
void WriteCheckerBitmap(const QString& path) {
  QImage image(2, 2, QImage::Format_RGB888);
  image.setPixel(0, 0, kOne);
  image.setPixel(1, 0, kTwo);
  image.setPixel(0, 1, kTwo);
  image.setPixel(1, 1, kOne);
  QVERIFY(image.save(path, "BMP"));
}

// A 1 x 1 bitmap of one colour.
void WritePlainBitmap(const QString& path, QRgb color) {
  QImage image(1, 1, QImage::Format_RGB888);
  image.setPixel(0, 0, color);
  QVERIFY(image.save(path, "BMP"));
}

std::string Absolute(const char* name) { return QFileInfo(QString::fromLatin1(name)).absoluteFilePath().toStdString(); }

// The screen element of a picture panel naming fileName.
std::string Element(const std::string& fileName) {
  return "<Panel Number=\"5\"><ID>8</ID>"
         "<Rect-Cord Top-Left:X=\"0\" Top-Left:Y=\"0\" Bottom-Right:X=\"160\" Bottom-Right:Y=\"100\"/>"
         "<BackGround-Color Red=\"10\" Green=\"20\" Blue=\"30\"/><Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
         "<Explicit-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
         "<BMP-File-Name>" +
         fileName + "</BMP-File-Name></Panel>";
}

}  // namespace

class TestBmpPanel : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_host.Show());
    m_pUi = std::make_unique<RecordingUserInterface>();
  }
  void cleanup() {
    m_host.Clear();
    m_dir.reset();
    m_pUi.reset();
  }

  // Each source pixel becomes one exact quarter of the panel, nothing blended at the seams; after
  // a resize the picture fills the new size.
  void TheBitmapIsStretchedOverThePanel() {
    WriteCheckerBitmap("checker.bmp");
    VBmpPanel* panel = FromScreen(Absolute("checker.bmp"));
    QVERIFY(panel->HasPicture());
    struct Sample {
      QPoint at;
      QRgb rgb;
    };
    QImage shown = Shot(panel);
    const Sample corners[] = {{{1, 1}, kOne},   {{158, 1}, kTwo}, {{1, 98}, kTwo},  {{158, 98}, kOne},
                              {{79, 49}, kOne}, {{80, 49}, kTwo}, {{79, 50}, kTwo}, {{80, 50}, kOne}};
    for (const Sample& s : corners) QCOMPARE(shown.pixel(s.at), s.rgb);

    panel->resize(64, 200);
    shown = Shot(panel);
    const Sample resized[] = {{{1, 1}, kOne},   {{62, 1}, kTwo},  {{1, 198}, kTwo},  {{62, 198}, kOne},
                              {{31, 99}, kOne}, {{32, 99}, kTwo}, {{31, 100}, kTwo}, {{32, 100}, kOne}};
    for (const Sample& s : resized) QCOMPARE(shown.pixel(s.at), s.rgb);
    QVERIFY(m_pUi->Messages().empty());
  }

  // A new panel asks for its bitmap at once; Cancel leaves a panel without one, which shows its
  // plain background, saves an empty name and reports nothing. Its first focus opens nothing.
  void ANewPanelAsksForItsBitmap() {
    WritePlainBitmap("one.bmp", kOne);
    m_pUi->QueueFileAnswer(Absolute("one.bmp"));
    std::unique_ptr<VPanel> chosen = VPanelFactory::Create('8', PanelOrigin::New());
    QCOMPARE(m_pUi->FileChoices().size(), size_t{1});
    const FileChoice choice = m_pUi->FileChoices()[0];
    QCOMPARE(QString::fromStdString(choice.filter), QStringLiteral("BMP Files (*.bmp)"));
    QCOMPARE(QString::fromStdString(choice.defaultExtension), QStringLiteral("bmp"));
    QVERIFY(choice.initialPath.empty());
    auto* panel = static_cast<VBmpPanel*>(Place(std::move(chosen)));
    QCOMPARE(panel->m_settings.m_strFileName, Absolute("one.bmp"));
    QVERIFY(panel->m_bConfigured);
    QCOMPARE(Shot(panel).pixel(80, 80), kOne);

    m_pUi->QueueFileAnswer(std::nullopt);
    auto* empty = static_cast<VBmpPanel*>(Place(VPanelFactory::Create('8', PanelOrigin::New())));
    QCOMPARE(m_pUi->FileChoices().size(), size_t{2});
    QVERIFY(empty->m_settings.m_strFileName.empty());
    QVERIFY(!empty->HasPicture());
    QCOMPARE(Shot(empty).pixel(80, 80), qRgb(255, 255, 255));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    empty->SaveToXML(doc, element);
    QVERIFY(element->LastChildElement("BMP-File-Name"));
    QCOMPARE(QString(element->LastChildElement("BMP-File-Name")->GetText()), QString());

    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    empty->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    QCOMPARE(m_pUi->FileChoices().size(), size_t{2});
    QVERIFY(m_pUi->Messages().empty());
  }

  // Paste Gauge asks for nothing and shows the copied picture, even once its file is gone; it
  // keeps the name.
  void APasteOpensNoChooserAndShowsTheSamePicture() {
    WriteCheckerBitmap("checker.bmp");
    VBmpPanel* from = FromScreen(Absolute("checker.bmp"));
    QVERIFY(QFile::remove("checker.bmp"));
    std::unique_ptr<VPanel> pasted = VPanelFactory::CreateCopy(*from);
    auto* to = dynamic_cast<VBmpPanel*>(pasted.get());
    QVERIFY(to);
    QVERIFY(m_pUi->FileChoices().empty());
    to->m_rect.left += 200;
    to->m_rect.right += 200;
    Place(std::move(pasted));
    QCOMPARE(to->m_settings, from->m_settings);
    QCOMPARE(to->geometry(), QRect(200, 0, 160, 100));
    const QImage shown = Shot(to);
    QCOMPARE(shown.pixel(1, 1), kOne);
    QCOMPARE(shown.pixel(158, 1), kTwo);
    QCOMPARE(shown.pixel(158, 98), kOne);
    // Its first focus opens nothing either.
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    to->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    QVERIFY(m_pUi->FileChoices().empty());
    QVERIFY(m_pUi->Messages().empty());
  }

  // A file that is missing, not a bitmap or cut short: the panel shows its plain background and
  // keeps the name for the next save. It says so as it is made, painted or not, once the handler
  // that made it has returned; the panels of one screen that name the same file say so once, a
  // screen loaded later again.
  void APictureThatCannotBeShownIsReportedWhenThePanelIsMade_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a bitmap") << QByteArray("GIF89a not a bitmap at all");
    QByteArray cut;
    {
      QImage image(64, 64, QImage::Format_RGB888);
      image.fill(kOne);
      QBuffer buffer(&cut);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "BMP");
    }
    cut.truncate(cut.size() / 2);
    QTest::newRow("cut short") << cut;
  }
  void APictureThatCannotBeShownIsReportedWhenThePanelIsMade() {
    QFETCH(QByteArray, bytes);
    if (!bytes.isEmpty()) WriteFileBytes("bad.bmp", bytes.toStdString());
    const std::string name = Absolute("bad.bmp");
    const std::string other = Absolute("other.bmp");

    QtUserInterface qtUi;
    QStringList shownBoxes;
    qtUi.SetDialogRunner([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shownBoxes << box->windowTitle() + ": " + box->text();
      return int(QMessageBox::Ok);
    });
    SetUserInterface(&qtUi);
    // One screen: two panels of the bad file and one of another missing file, none ever painted.
    std::vector<VBmpPanel*> panels;
    for (const std::string& file : {name, name, other}) {
      panels.push_back(FromScreen(file));
      panels.back()->hide();
    }
    QVERIFY(!panels[0]->HasPicture());
    // Raised as the panels were made, shown once that has returned.
    QCOMPARE(qtUi.PendingMessageCount(), size_t{2});
    QVERIFY(shownBoxes.isEmpty());
    QTRY_COMPARE(shownBoxes.size(), 2);
    QCOMPARE(shownBoxes[0],
             QString::fromStdString(std::string("Error Reading File: ") + VBmpPanel::UnreadablePictureText(name)));
    QVERIFY(shownBoxes[0].contains("bad.bmp\n has failed to load properly."));
    QVERIFY(shownBoxes[1].contains("other.bmp\n has failed to load properly."));

    // Paints say nothing more.
    panels[0]->show();
    QCOMPARE(Shot(panels[0]).pixel(80, 50), qRgb(10, 20, 30));
    QTest::qWait(50);
    QCOMPARE(shownBoxes.size(), 2);
    // A screen loaded later names the file again.
    FromScreen(name);
    QTRY_COMPARE(shownBoxes.size(), 3);
    QVERIFY(shownBoxes[2].contains("bad.bmp\n has failed to load properly."));
    SetUserInterface(m_pUi.get());

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    panels[0]->SaveToXML(doc, element);
    QCOMPARE(QString(element->LastChildElement("BMP-File-Name")->GetText()), QString::fromStdString(name));
  }

  // A right click or a double click chooses another bitmap, starting at the current one; OK shows
  // it and marks the screen modified, Cancel changes nothing; the focus comes back either way.
  void ThePropertiesChooseAnotherBitmap() {
    WritePlainBitmap("one.bmp", kOne);
    WritePlainBitmap("two.bmp", kTwo);
    VBmpPanel* panel = FromScreen(Absolute("one.bmp"));
    QCOMPARE(Shot(panel).pixel(80, 50), kOne);
    m_host->setFocus();
    g_bScreenModified = false;

    m_pUi->QueueFileAnswer(Absolute("two.bmp"));
    panel->OnRButtonUp(0, QPoint(10, 10));
    QCOMPARE(m_pUi->FileChoices().size(), size_t{1});
    QCOMPARE(m_pUi->FileChoices()[0].initialPath, Absolute("one.bmp"));
    QCOMPARE(m_pUi->FileChoices()[0].filter, std::string("BMP Files (*.bmp)"));
    QCOMPARE(panel->m_settings.m_strFileName, Absolute("two.bmp"));
    QCOMPARE(Shot(panel).pixel(80, 50), kTwo);
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);

    m_host->setFocus();
    g_bScreenModified = false;
    m_pUi->QueueFileAnswer(std::nullopt);
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(m_pUi->FileChoices().size(), size_t{2});
    QCOMPARE(m_pUi->FileChoices()[1].initialPath, Absolute("two.bmp"));
    QCOMPARE(panel->m_settings.m_strFileName, Absolute("two.bmp"));
    QCOMPARE(Shot(panel).pixel(80, 50), kTwo);
    QVERIFY(!g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);
    QVERIFY(m_pUi->Messages().empty());
  }

  // Read from a screen element through the panel factory and saved again: every element as it was.
  void TheScreenElementRoundTrips() {
    const std::string text = Element("/no/such/folder/logo \xC3\xA9.bmp");
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    QCOMPARE(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    std::unique_ptr<VPanel> made = VPanelFactory::Create('8', PanelOrigin::FromScreen(doc.RootElement()));
    QVERIFY(m_pUi->FileChoices().empty());
    auto* panel = dynamic_cast<VBmpPanel*>(made.get());
    QVERIFY(panel);
    QCOMPARE(panel->m_cType, '8');
    QVERIFY(panel->m_bConfigured);
    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* saved = out.NewElement("Panel");
    out.InsertEndChild(saved);
    QCOMPARE(panel->SaveToXML(out, saved), 1);
    tinyxml2::XMLPrinter written(nullptr, true);
    saved->Accept(&written);
    QCOMPARE(QString::fromUtf8(written.CStr()), QString::fromStdString(text).remove(" Number=\"5\""));
  }

private:
  VBmpPanel* FromScreen(const std::string& fileName) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(Element(fileName).c_str()) != tinyxml2::XML_SUCCESS) return nullptr;
    return static_cast<VBmpPanel*>(Place(VPanelFactory::Create('8', PanelOrigin::FromScreen(doc.RootElement()))));
  }
  VPanel* Place(std::unique_ptr<VPanel> made) {
    VPanel* panel = made.release();
    g_panelList.push_back(panel);
    panel->CreatePanel(m_host.get());
    return panel;
  }

  std::unique_ptr<RecordingUserInterface> m_pUi;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
};

QTEST_MAIN(TestBmpPanel)
#include "tst_VBmpPanel.moc"
