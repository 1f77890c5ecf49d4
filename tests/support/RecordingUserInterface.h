#pragma once
// A user interface for tests: records every message box and answers it as told (IDOK unless
// answers were queued); file and colour choosers take queued answers (cancelled when none is
// queued) and paths and addresses "opened" are recorded, nothing is started. Installed for its
// lifetime.

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

struct ShownMessage {
  std::string text;
  std::string caption;
  bool operator==(const ShownMessage&) const = default;
};

class RecordingUserInterface : public UserInterface {
public:
  RecordingUserInterface();
  ~RecordingUserInterface() override;

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  std::optional<std::string> ChooseFileToOpen(const FileChoice& choice) override;
  std::optional<std::string> ChooseFileToSave(const FileChoice& choice) override;
  std::optional<uint32_t> ChooseColor(uint32_t initialColorRef) override;
  bool OpenPath(const std::string& path) override;
  bool OpenWebAddress(const std::string& address) override;

  std::vector<ShownMessage> Messages() const;
  void Clear();
  void QueueAnswer(int answer);
  // The next chooser's answer (nullopt: cancelled).
  void QueueFileAnswer(std::optional<std::string> path);
  void QueueColorAnswer(std::optional<uint32_t> colorRef);
  // The choosers shown, and what was opened, in order.
  std::vector<FileChoice> FileChoices() const;
  std::vector<std::string> Opened() const;

private:
  mutable std::mutex m_mutex;
  std::vector<ShownMessage> m_messages;
  std::deque<int> m_answers;
  std::deque<std::optional<std::string>> m_fileAnswers;
  std::deque<std::optional<uint32_t>> m_colorAnswers;
  std::vector<FileChoice> m_fileChoices;
  std::vector<std::string> m_opened;
};
