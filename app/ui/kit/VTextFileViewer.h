#pragma once
// The program's own window for a text file of its own (a fault history, a data log, a trip
// history) where the desktop has no program that shows text: the file as plain text, read-only,
// scrolled to its newest lines, with its path above it and a Close button. The text is UTF-8, or
// Windows-1252 where it is not valid UTF-8.
//
// The file is read and split into lines on a thread of the window's own, so the window shows at
// once and takes clicks while a large file is read, and closes at once at any moment of it (the
// thread stops within milliseconds). A file larger than WholeFile's bound shows its last part
// only, from its first whole line, and the window says so. Tabs line up to columns as long as
// the text stays within VTextLinesView::Lines::kMaxLaidOut; past that each tab is one space. A
// file that cannot be read after all is said with its path, and the window closes.
//
// A dialog: run modally (RunModalDialog) over the dialog that asked, so it takes the user's input
// while that one waits, and closes with it when the program ends.

#include <QDialog>
#include <QString>
#include <atomic>
#include <string>
#include <thread>

class QLabel;
class VTextLinesView;

class VTextFileViewer : public QDialog {
  Q_OBJECT

public:
  explicit VTextFileViewer(const std::string& path, QWidget* pParent = nullptr);
  ~VTextFileViewer() override;

  const std::string& Path() const { return m_path; }
  // The file has been read and shown.
  bool IsLoaded() const { return m_bLoaded; }
  VTextLinesView* View() const { return m_pView; }
  // What the window says above the text: the path, and that only the end is shown.
  QString Note() const;

signals:
  void Loaded();

private:
  struct Result;
  void ShowResult(Result& result);

  std::string m_path;
  QString m_shownPath;  // the full path, as the window names the file
  QLabel* m_pNote;
  VTextLinesView* m_pView;
  bool m_bLoaded = false;
  std::atomic<bool> m_bStop{false};
  std::thread m_reader;
};
