// The windowed program's user interface: message boxes with their buttons and answers, boxes held
// back while a timer handler runs or raised on another thread, the file and colour choosers, and
// what the desktop is asked to open. Every dialog is answered by a dialog runner, as a user would.

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/kit/QtUserInterface.h"
#include "tests/support/TempWorkDir.h"

// Each test gets a fresh QtUserInterface from init. Every dialog runs through the installed
// runner, which records each message box and answers with m_answer.
class TestQtUserInterface : public QObject {
  Q_OBJECT

private slots:
  void init() {
    // SetUserInterface makes this object the one that ShowMessageBox and RunModalDialog reach.
    m_ui = std::make_unique<QtUserInterface>();
    SetUserInterface(m_ui.get());
    // By default every dialog is rejected, as when the user closes it without choosing a button.
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    m_ui->SetDialogRunner([this](QDialog& dialog) {
      ++m_nDepth;
      // m_nMaxDepth keeps the deepest nesting of runner calls. A value of 1 means no dialog was
      // ever run from inside another's runner.
      m_nMaxDepth = std::max(m_nMaxDepth, m_nDepth);
      // Only message boxes are recorded; file and colour choosers go straight to m_answer.
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        m_shown.push_back(box->windowTitle() + "|" + box->text());
        m_textFormat = box->textFormat();
        m_buttons = box->standardButtons();
        // defaultButton can be null, and standardButton turns the button into its enum for
        // comparing.
        m_default = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
      }
      const int result = m_answer(dialog);
      --m_nDepth;
      return result;
    });
    m_opened.clear();
    // The opener records each URL instead of handing it to the desktop, and reports success.
    m_ui->SetUrlOpener([this](const QUrl& url) {
      m_opened.push_back(url);
      return true;
    });
    m_shown.clear();
    m_nMaxDepth = m_nDepth = 0;
  }
  void cleanup() {
    // The interface is uninstalled before it is destroyed, so the global pointer never refers to a
    // deleted object.
    SetUserInterface(nullptr);
    m_ui.reset();
  }

  // Each box type has its buttons, and each button its answer; a box closed without a button
  // gives the answer that does nothing. Return chooses the first button, or the one the type picks.
  void MessageBoxesShowTheirButtonsAndReturnTheAnswer_data() {
    // type holds the MB_ flags, pressed is the button the runner returns (0 when the box is
    // closed), buttons is the expected set, answer is the expected ID, and defaultButton is the
    // expected default.
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("defaultButton");
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("ok") << unsigned(MB_OK) << ok << ok << int(IDOK) << ok;
    // A box with only OK gives IDOK even when it is closed.
    QTest::newRow("ok, closed") << unsigned(MB_OK | MB_ICONERROR) << 0 << ok << int(IDOK) << ok;
    QTest::newRow("ok/cancel, cancel") << unsigned(MB_OKCANCEL) << cancel << (ok | cancel) << int(IDCANCEL) << ok;
    QTest::newRow("ok/cancel, closed") << unsigned(MB_OKCANCEL) << 0 << (ok | cancel) << int(IDCANCEL) << ok;
    QTest::newRow("yes/no, yes") << unsigned(MB_YESNO | MB_ICONQUESTION) << yes << (yes | no) << int(IDYES) << yes;
    QTest::newRow("yes/no, closed") << unsigned(MB_YESNO) << 0 << (yes | no) << int(IDNO) << yes;
    // MB_DEFBUTTON2 makes the second button, No, the default.
    QTest::newRow("yes/no, no by default")
        << unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) << no << (yes | no) << int(IDNO) << no;
    QTest::newRow("yes/no/cancel, no") << unsigned(MB_YESNOCANCEL) << no << (yes | no | cancel) << int(IDNO) << yes;
    // Discard is the "don't save" button; its label is checked in the test body.
    const int save = QMessageBox::Save, dontSave = QMessageBox::Discard;
    // Save answers IDYES and Discard answers IDNO, the same IDs a yes/no/cancel box gives.
    QTest::newRow("save changes, save") << unsigned(MB_SAVECHANGES) << save << (save | dontSave | cancel) << int(IDYES)
                                        << save;
    QTest::newRow("save changes, don't save")
        << unsigned(MB_SAVECHANGES) << dontSave << (save | dontSave | cancel) << int(IDNO) << save;
    QTest::newRow("save changes, closed")
        << unsigned(MB_SAVECHANGES) << 0 << (save | dontSave | cancel) << int(IDCANCEL) << save;
    QTest::newRow("save changes, cancel by default") << unsigned(MB_SAVECHANGES | MB_ICONQUESTION | MB_DEFBUTTON3)
                                                     << cancel << (save | dontSave | cancel) << int(IDCANCEL) << cancel;
  }
  void MessageBoxesShowTheirButtonsAndReturnTheAnswer() {
    QFETCH(unsigned, type);
    QFETCH(int, pressed);
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QFETCH(int, defaultButton);
    QString discardText;
    m_answer = [&](QDialog& dialog) {
      // This test shows only message boxes, so the cast always has a QMessageBox to work on.
      if (QAbstractButton* discard = static_cast<QMessageBox&>(dialog).button(QMessageBox::Discard))
        discardText = discard->text();
      return pressed;
    };
    // The text holds markup on purpose, to show below that it is taken as plain text.
    QCOMPARE(ShowMessageBox("<b>Engine</b> 3126", "Tyrna Error", type), answer);
    QCOMPARE(m_shown, QStringList{"Tyrna Error|<b>Engine</b> 3126"});
    QCOMPARE(int(m_buttons), buttons);
    QCOMPARE(int(m_default), defaultButton);
    // Names from files are never taken as markup.
    QCOMPARE(m_textFormat, Qt::PlainText);
    // The low four bits of type hold the button set, apart from the icon and default-button flags
    // ORed in.
    if ((type & 0xF) == MB_SAVECHANGES) QCOMPARE(discardText, QStringLiteral("Don't Save"));
  }

  // What is to come after the messages (a question that follows them) waits for the boxes queued
  // before it and runs in its turn; with no box waiting it runs at once.
  void WhatComesAfterTheMessagesWaitsForThem() {
    QStringList order;
    m_answer = [&](QDialog& dialog) {
      order << static_cast<QMessageBox&>(dialog).text();
      return int(QMessageBox::Ok);
    };
    // With no box waiting, the callback runs inside AfterMessages itself.
    m_ui->AfterMessages([&] { order << "at once"; });
    QCOMPARE(order, QStringList{"at once"});
    order.clear();
    {
      // While atStartUp is in scope, each box is queued and not shown, and ShowMessageBox returns
      // at once.
      const QtUserInterface::DeferMessages atStartUp;
      ShowMessageBox("settings from the copy");
      ShowMessageBox("engine missing");
    }
    // Queued behind the two boxes. The box it raises is shown after it, not nested inside it.
    m_ui->AfterMessages([&] {
      order << "chooser";
      ShowMessageBox("engine chosen");
    });
    QVERIFY(order.isEmpty());
    // QTRY_COMPARE runs the event loop, which is where the queued work runs.
    QTRY_COMPARE(order.size(), 4);
    QCOMPARE(order, (QStringList{"settings from the copy", "engine missing", "chooser", "engine chosen"}));
    // A depth of 1 means each box was shown only after the one before it had returned.
    QCOMPARE(m_nMaxDepth, 1);

    // Once the program ends, nothing that would ask runs.
    order.clear();
    {
      const QtUserInterface::DeferMessages atStartUp;
      ShowMessageBox("waits");
    }
    m_ui->AfterMessages([&] { order << "chooser"; });
    // In its ending state the interface empties the queue, and the chooser never runs.
    m_ui->SetEnding(true);
    QTRY_COMPARE(m_ui->PendingMessageCount(), size_t{0});
    m_ui->SetEnding(false);
    QVERIFY(order.isEmpty());
  }

  // Inside a timer handler the box waits for the handler to end; boxes raised while one shows
  // follow it, one at a time, in order.
  void BoxesRaisedInATimerHandlerFollowItInOrder() {
    // While "first" is showing, the runner raises "third" under its own DeferMessages, so it
    // queues behind "second" instead of nesting.
    m_answer = [&](QDialog&) {
      if (m_shown.size() == 1) {
        const QtUserInterface::DeferMessages inTick;
        ShowMessageBox("third");
      }
      return int(QMessageBox::Yes);
    };
    {
      const QtUserInterface::DeferMessages inTick;
      // A deferred box returns at once with the answer that does nothing: IDNO for yes/no and
      // IDCANCEL for ok/cancel, the same as the closed rows above.
      QCOMPARE(ShowMessageBox("first", "Tyrna", MB_YESNO), int(IDNO));
      QCOMPARE(ShowMessageBox("second", "Tyrna", MB_OKCANCEL), int(IDCANCEL));
      QVERIFY(m_shown.isEmpty());
      QCOMPARE(m_ui->PendingMessageCount(), size_t{2});
    }
    QTRY_COMPARE(m_shown.size(), 3);
    QCOMPARE(m_shown, (QStringList{"Tyrna|first", "Tyrna|second", "Tyrna|third"}));
    QCOMPARE(m_nMaxDepth, 1);
    QCOMPARE(m_ui->PendingMessageCount(), size_t{0});
  }

  void BoxesFromAnotherThreadAreShownOnTheUserInterfaceThread() {
    QThread* shownOn = nullptr;
    m_answer = [&](QDialog&) {
      shownOn = QThread::currentThread();
      return int(QMessageBox::Ok);
    };
    int answer = 0;
    // The thread is joined before the event loop runs, so the box cannot have been shown yet. Its
    // caller gets IDCANCEL, and the box appears later.
    std::thread([&] { answer = ShowMessageBox("from the link", "Tyrna", MB_OKCANCEL); }).join();
    QCOMPARE(answer, int(IDCANCEL));
    QTRY_COMPARE(m_shown, QStringList{"Tyrna|from the link"});
    // The runner ran on the test's own thread, not on the thread that asked.
    QCOMPARE(shownOn, QThread::currentThread());
  }

  void FileChoosersGiveTheChosenPathOrNothing() {
    TempWorkDir dir;
    WriteFileBytes("a.eng", "x");
    const QString folder = QString::fromStdString(dir.Path());
    // From how it is used: a title, a starting path whose folder the chooser opens in, filters
    // separated by ";;", and a default suffix.
    FileChoice choice{"Select Engine File", dir.Path() + "/a.eng", "Engine Files (*.eng);;All Files (*)", "eng"};

    QString startedIn;
    QStringList filters;
    m_answer = [&](QDialog& dialog) {
      // A dynamic_cast to a reference throws std::bad_cast if some other kind of dialog arrives.
      auto& chooser = dynamic_cast<QFileDialog&>(dialog);
      startedIn = chooser.directory().absolutePath();
      filters = chooser.nameFilters();
      // selectFile stands for the user picking the file before accepting.
      chooser.selectFile(folder + "/a.eng");
      return int(QDialog::Accepted);
    };
    QCOMPARE(m_ui->ChooseFileToOpen(choice), std::optional<std::string>(dir.Path() + "/a.eng"));
    QCOMPARE(startedIn, folder);
    // The ";;" string is split into separate name filters.
    QCOMPARE(filters, (QStringList{"Engine Files (*.eng)", "All Files (*)"}));

    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString suffix;
    m_answer = [&](QDialog& dialog) {
      auto& chooser = dynamic_cast<QFileDialog&>(dialog);
      mode = chooser.acceptMode();
      suffix = chooser.defaultSuffix();
      startedIn = chooser.directory().absolutePath();
      // A name with a space, which must come back whole.
      chooser.selectFile(folder + "/Week 2.txt");
      return int(QDialog::Accepted);
    };
    // This time the starting path is a folder and the title is empty.
    QCOMPARE(m_ui->ChooseFileToSave({"", dir.Path(), "Text Files (*.txt)", "txt"}),
             std::optional<std::string>(dir.Path() + "/Week 2.txt"));
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(suffix, QStringLiteral("txt"));
    QCOMPARE(startedIn, folder);

    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    // A rejected chooser gives nullopt, not an empty path.
    QCOMPARE(m_ui->ChooseFileToOpen(choice), std::nullopt);
  }

  // The chosen colour comes back as a COLORREF: red in the low byte.
  void TheColourChooserAnswersInColorRef() {
    QColor initial;
    m_answer = [&](QDialog& dialog) {
      auto& chooser = dynamic_cast<QColorDialog&>(dialog);
      initial = chooser.currentColor();
      // QColor(0x12, 0x34, 0x56) becomes 0x563412: blue in the high byte, green in the middle byte
      // and red in the low byte.
      chooser.setCurrentColor(QColor(0x12, 0x34, 0x56));
      return int(QDialog::Accepted);
    };
    QCOMPARE(m_ui->ChooseColor(0x0000FF), std::optional<uint32_t>(0x563412));
    // The starting COLORREF 0x0000FF has only its low byte, red, set, so the chooser opens on
    // QColor(255, 0, 0).
    QCOMPARE(initial, QColor(255, 0, 0));
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    QCOMPARE(m_ui->ChooseColor(0x0000FF), std::nullopt);
  }

  // Only what exists is opened, as a local file; only web addresses go to the browser.
  void OnlyExistingFilesAndWebAddressesAreOpened() {
    TempWorkDir dir;
    WriteFileBytes("Tyrna_Owners.pdf", "%PDF");
    // A relative name is accepted and opened as the absolute local URL checked below.
    QVERIFY(m_ui->OpenPath("Tyrna_Owners.pdf"));
    QVERIFY(m_ui->OpenPath(dir.Path()));
    // Missing files and the empty path are refused and never reach the opener.
    QVERIFY(!m_ui->OpenPath("FAQ.pdf"));
    QVERIFY(!m_ui->OpenPath(""));
    QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(dir.Path() + "/Tyrna_Owners.pdf")),
                                    QUrl::fromLocalFile(QString::fromStdString(dir.Path()))}));

    m_opened.clear();
    // Refused: a file scheme, a script scheme, ftp, an address with no scheme, a scheme with no
    // host, and a host containing a space.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "www.example.com",
                                "https://", "http://exa mple.com/"})
      QVERIFY2(!m_ui->OpenWebAddress(refused), refused);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_ui->OpenWebAddress("https://www.example.com/tyrna"));
    // The scheme is matched without regard to case.
    QVERIFY(m_ui->OpenWebAddress("HTTP://example.com"));
    QCOMPARE(m_opened.size(), 2);
  }

  // Dialogs of the program run through the installed interface's runner.
  void ModalDialogsRunThroughTheInstalledInterface() {
    QDialog dialog;
    m_answer = [](QDialog&) { return 42; };
    // The runner's value, 42, comes back unchanged as RunModalDialog's result.
    QCOMPARE(RunModalDialog(dialog), 42);
  }

private:
  std::unique_ptr<QtUserInterface> m_ui;
  // Each test sets this to decide what the runner answers for every dialog it is given.
  std::function<int(QDialog&)> m_answer;
  QStringList m_shown;
  Qt::TextFormat m_textFormat = Qt::AutoText;
  QMessageBox::StandardButtons m_buttons;
  QMessageBox::StandardButton m_default = QMessageBox::NoButton;
  QList<QUrl> m_opened;
  // m_nDepth counts the runner calls currently in progress.
  int m_nDepth = 0;
  int m_nMaxDepth = 0;
};

QTEST_MAIN(TestQtUserInterface)
#include "tst_QtUserInterface.moc"
