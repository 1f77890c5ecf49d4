#pragma once
// A user interface for tests: records every message box and answers it as told (IDOK unless
// answers were queued). Installed for its lifetime.

#include <deque>
#include <mutex>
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

  std::vector<ShownMessage> Messages() const;
  void Clear();
  void QueueAnswer(int answer);

private:
  mutable std::mutex m_mutex;
  std::vector<ShownMessage> m_messages;
  std::deque<int> m_answers;
};
