// The scan gauge, transmission indicator, multibar and histogram in screen files: each panel read
// through the panel factory from its element and saved again writes the same element, and a
// screen of 60 of them loads with each panel taking its settings from its own element (the loader
// hands each its element, found by one pass over the file) and saves back unchanged.

#include <QtTest>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "gauges/ui/VHistogram.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VScanGauge.h"
#include "gauges/ui/VTransmissionGauge.h"
#include "platform/AtomicFile.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"

namespace {

const char* const kCommon =
    "<Rect-Cord Top-Left:X=\"16\" Top-Left:Y=\"24\" Bottom-Right:X=\"216\" Bottom-Right:Y=\"144\"/>"
    "<BackGround-Color Red=\"40\" Green=\"40\" Blue=\"40\"/><Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
    "<Explicit-Color Red=\"1\" Green=\"2\" Blue=\"3\"/>";

const char* const kSimple =
    "<PID>190</PID><Show-Spot>1</Show-Spot><Show-Name>0</Show-Name><Show-Value>1</Show-Value>"
    "<Show-Unit>0</Show-Unit><Show-Graph>1</Show-Graph><Show-Abbreviation>1</Show-Abbreviation>"
    "<Show-In-Metric>1</Show-In-Metric><Use-Static-Color>1</Use-Static-Color><Format>2</Format>";

// The panel's element as the screen saver makes it, with the content given.
std::string PanelText(int nNumber, char cType, const std::string& content) {
  // Elements follow one another with no whitespace between them, matching the compact form that
  // Printed produces. For example, PanelText(3, '2', "<X/>") gives <Panel
  // Number="3"><ID>2</ID><X/></Panel>.
  return "<Panel Number=\"" + std::to_string(nNumber) + "\"><ID>" + std::string(1, cType) + "</ID>" + content +
         "</Panel>";
}

// Passing true to the printer makes it print compactly, with no indentation or line breaks. Two
// elements then compare as plain strings, so both element order and attribute order count.
std::string Printed(const tinyxml2::XMLNode* node) {
  tinyxml2::XMLPrinter printer(nullptr, true);
  node->Accept(&printer);
  return printer.CStr();
}

// Builds each panel of a screen through the factory, as the view does.
struct Built {
  // Panels are kept in the order the loader hands them over. The sixty-panel check reads index n-1
  // as the panel of element Number n, and Writer numbers them in the same order.
  std::vector<std::unique_ptr<VPanel>> panels;
  ScreenFile::PanelLoader Loader() {
    // If the factory returns null for a type, that element is skipped without a message. Such a
    // skip shows up only as a shortfall in panels.size().
    return [this](char cType, const tinyxml2::XMLElement* pPanel) {
      if (auto panel = VPanelFactory::Create(cType, PanelOrigin::FromScreen(pPanel)))
        panels.push_back(std::move(panel));
    };
  }
  ScreenFile::PanelWriter Writer() {
    return [this](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screen) {
      int n = 0;
      // The pre-increment numbers the written elements from 1 in vector order, so the Number
      // attributes come out 1, 2, … just as they were loaded. The count of panels written is
      // returned.
      for (const auto& panel : panels) panel->SaveToXML(doc, ScreenFile::AppendPanelElement(doc, screen, ++n));
      return n;
    };
  }
};

}  // namespace

class TestPanelScreenLoad : public QObject {
  Q_OBJECT

private slots:
  // Runs after each test function, so the next one starts with the palette deleted and the
  // modified flag cleared.
  void cleanup() {
    DeletePalette();
    g_bScreenModified = false;
  }

  // The four kinds spell their counts and parameters differently: Num-Pids and Pid for the scan
  // gauge, Num-PIDs and PID for the multibar, Number-of-Pids for the histogram. Each row must
  // match its saver's spelling exactly, or the printed comparison fails.
  void EachPanelsElementRoundTrips_data() {
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("content");
    QTest::newRow("scan gauge") << '2'
                                << QString::fromStdString(
                                       std::string(kSimple) +
                                       "<Scan-Speed>15</Scan-Speed><Num-Pids>3</Num-Pids>"
                                       "<Param Pid=\"110\"/><Param Pid=\"190\"/><Param Pid=\"100\"/>");
    QTest::newRow("transmission indicator") << '4'
                                            << "<Show-Attained>0</Show-Attained><Show-Selected>1</Show-Selected>"
                                               "<Use-Static-Color>1</Use-Static-Color><Font-Format>2</Font-Format>";
    // The first Param has no children and the second carries its own display settings. This covers
    // both shapes of a multibar parameter.
    QTest::newRow("multibar") << '5'
                              << "<Num-PIDs>2</Num-PIDs><Show-In-Metric>1</Show-In-Metric>"
                                 "<Use-Static-Color>0</Use-Static-Color><Param PID=\"190\"/><Param PID=\"110\">"
                                 "<Show-Name>0</Show-Name><Show-Value>1</Show-Value><Show-Unit>0</Show-Unit>"
                                 "<Font-Format>1</Font-Format></Param>";
    QTest::newRow("histogram") << '6'
                               << "<Number-of-Pids>2</Number-of-Pids><Show-In-Metric>1</Show-In-Metric>"
                                  "<Use-Static-Color>1</Use-Static-Color><Param PID=\"190\"/><Param PID=\"84\"/>"
                                  "<Scan-Rate>60</Scan-Rate>";
  }
  void EachPanelsElementRoundTrips() {
    QFETCH(char, type);
    QFETCH(QString, content);
    // kCommon comes before the row's content, so the saved element must write the rectangle and
    // the three colours first, in this order.
    const std::string text = PanelText(3, type, kCommon + content.toStdString());
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    std::unique_ptr<VPanel> panel = VPanelFactory::Create(type, PanelOrigin::FromScreen(doc.FirstChildElement()));
    QVERIFY(panel);
    QCOMPARE(panel->m_cType, type);
    QVERIFY(panel->m_bConfigured);

    tinyxml2::XMLDocument out;
    // The element already carries Number before SaveToXML is called. The comparison therefore
    // checks only what the panel writes into it, and the Number attribute matches the parsed text.
    tinyxml2::XMLElement* saved = out.NewElement("Panel");
    saved->SetAttribute("Number", 3);
    out.InsertEndChild(saved);
    QCOMPARE(panel->SaveToXML(out, saved), 1);
    QCOMPARE(QString::fromStdString(Printed(saved)), QString::fromStdString(Printed(doc.FirstChildElement())));
  }

  // 60 panels, 15 of each kind, each with settings of its own: every panel is built from its own
  // element, and the screen saved again is the file it was loaded from.
  void ASixtyPanelScreenLoadsEachPanelFromItsOwnElement() {
    TempWorkDir dir;
    RecordingUserInterface ui;
    constexpr int kPanels = 60;
    std::string panels;
    for (int n = 1; n <= kPanels; ++n) {
      // Each panel's left edge is 8 * n and its right edge is 8 * n + 160. For n = 5 that gives 40
      // and 200, so m_rect.left alone tells which element a panel was built from.
      const std::string rect = "<Rect-Cord Top-Left:X=\"" + std::to_string(8 * n) +
                               "\" Top-Left:Y=\"0\" Bottom-Right:X=\"" + std::to_string(8 * n + 160) +
                               "\" Bottom-Right:Y=\"160\"/><BackGround-Color Red=\"40\" Green=\"40\" Blue=\"40\"/>"
                               "<Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
                               "<Explicit-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>";
      // A different PID for every panel, for example 107 for n = 7. A panel given a neighbour's
      // element would show the wrong PID.
      const std::string pid = std::to_string(100 + n);
      // The remainder picks the kind: 0 is the scan gauge, 1 the transmission indicator, 2 the
      // multibar and 3 the histogram. Over n = 1 to 60, each remainder occurs 15 times. Scan
      // speed, font format and scan rate also take n, so they are unique per panel.
      switch (n % 4) {
        case 0:
          panels += PanelText(n, '2',
                              rect + kSimple + "<Scan-Speed>" + std::to_string(n) +
                                  "</Scan-Speed><Num-Pids>2</Num-Pids><Param Pid=\"" + pid + "\"/><Param Pid=\"84\"/>");
          break;
        case 1:
          panels += PanelText(n, '4',
                              rect +
                                  "<Show-Attained>1</Show-Attained><Show-Selected>0</Show-Selected>"
                                  "<Use-Static-Color>0</Use-Static-Color><Font-Format>" +
                                  std::to_string(n) + "</Font-Format>");
          break;
        case 2:
          panels += PanelText(n, '5',
                              rect +
                                  "<Num-PIDs>1</Num-PIDs><Show-In-Metric>0</Show-In-Metric>"
                                  "<Use-Static-Color>0</Use-Static-Color><Param PID=\"" +
                                  pid +
                                  "\"><Show-Name>1</Show-Name><Show-Value>1</Show-Value><Show-Unit>0</Show-Unit>"
                                  "<Font-Format>0</Font-Format></Param>");
          break;
        default:
          panels += PanelText(n, '6',
                              rect +
                                  "<Number-of-Pids>1</Number-of-Pids><Show-In-Metric>0</Show-In-Metric>"
                                  "<Use-Static-Color>0</Use-Static-Color><Param PID=\"" +
                                  pid + "\"/><Scan-Rate>" + std::to_string(n) + "</Scan-Rate>");
          break;
      }
    }
    // Written by the program's own save around the panels, so a save writes the same file.
    {
      ScreenFile frame;
      tinyxml2::XMLDocument doc;
      // The writer given here clones already-made panel elements instead of building panels.
      // Everything around the panels is therefore written by the program's own save, and only the
      // panel elements could differ after a resave.
      frame.BuildDocument(doc, "sixty.scr.xml", 0, [&](tinyxml2::XMLDocument& d, tinyxml2::XMLElement* screen) {
        tinyxml2::XMLDocument parsed;
        // The sixty panel elements have no common root, so they are wrapped in one to parse. If
        // parsing fails, zero panels are written and the later size check fails.
        if (parsed.Parse(("<S>" + panels + "</S>").c_str()) != tinyxml2::XML_SUCCESS) return 0;
        int n = 0;
        for (const tinyxml2::XMLElement* p = parsed.FirstChildElement()->FirstChildElement(); p;
             p = p->NextSiblingElement(), ++n)
          screen->InsertEndChild(p->DeepClone(&d));
        return n;
      });
      WriteFileBytes("sixty.scr.xml", PrintXml(doc));
    }
    // The bytes as first written, to be compared byte for byte once the loaded screen is saved
    // again.
    const std::string original = ReadFileBytes("sixty.scr.xml");

    ScreenFile screen;
    Built built;
    QCOMPARE(screen.Load("sixty.scr.xml", built.Loader()), ScreenFile::LoadResult::Loaded);
    // RecordingUserInterface keeps the messages raised while loading; an empty list means the load
    // reported nothing.
    QVERIFY(ui.Messages().empty());
    QCOMPARE(built.panels.size(), size_t{kPanels});
    for (int n = 1; n <= kPanels; ++n) {
      // This relies on the loader calling back in file order, so the panel at index n-1 is the one
      // from element Number n.
      VPanel* panel = built.panels[static_cast<size_t>(n - 1)].get();
      QCOMPARE(panel->m_rect.left, 8 * n);
      const auto pid = static_cast<uint16_t>(100 + n);
      // The casts try each of the four kinds in turn. Each branch also checks that n % 4 matches
      // that kind, so a panel of the wrong class for its element fails here.
      if (auto* scan = qobject_cast<VScanGauge*>(panel)) {
        QCOMPARE(n % 4, 0);
        QCOMPARE(scan->m_scan.m_nScanSpeed, n);
        QCOMPARE(scan->m_scan.m_pids, (std::vector<uint16_t>{pid, 84}));
      } else if (auto* indicator = qobject_cast<VTransmissionGauge*>(panel)) {
        QCOMPARE(n % 4, 1);
        QCOMPARE(indicator->m_settings.m_nFontFormat, n);
      } else if (auto* bar = qobject_cast<VMultiBar*>(panel)) {
        QCOMPARE(n % 4, 2);
        QCOMPARE(bar->m_settings.m_pids, std::vector<uint16_t>{pid});
        QVERIFY(!bar->m_settings.m_bShowUnit);
      } else if (auto* histogram = qobject_cast<VHistogram*>(panel)) {
        QCOMPARE(n % 4, 3);
        QCOMPARE(histogram->m_settings.m_pids, std::vector<uint16_t>{pid});
        // n is cast to unsigned because QCOMPARE needs both sides to have the same type as
        // m_nScanRate.
        QCOMPARE(histogram->m_settings.m_nScanRate, static_cast<unsigned>(n));
      } else {
        QFAIL("a panel of another class");
      }
    }

    // Save writes each built panel through Writer over the same file. The byte comparison that
    // follows fails if any panel element, attribute order or frame differs from the original.
    QVERIFY(screen.Save("sixty.scr.xml", 0, built.Writer()));
    QCOMPARE(ReadFileBytes("sixty.scr.xml"), original);
  }
};

QTEST_MAIN(TestPanelScreenLoad)
#include "tst_PanelScreenLoad.moc"
