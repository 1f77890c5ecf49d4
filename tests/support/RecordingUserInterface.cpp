#include "tests/support/RecordingUserInterface.h"

RecordingUserInterface::RecordingUserInterface() { SetUserInterface(this); }

RecordingUserInterface::~RecordingUserInterface() { SetUserInterface(nullptr); }

int RecordingUserInterface::MessageBox(const std::string& text, const std::string& caption, unsigned) {
  std::lock_guard lock(m_mutex);
  m_messages.push_back({text, caption});
  if (m_answers.empty()) return IDOK;
  const int answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

std::vector<ShownMessage> RecordingUserInterface::Messages() const {
  std::lock_guard lock(m_mutex);
  return m_messages;
}

void RecordingUserInterface::Clear() {
  std::lock_guard lock(m_mutex);
  m_messages.clear();
}

void RecordingUserInterface::QueueAnswer(int answer) {
  std::lock_guard lock(m_mutex);
  m_answers.push_back(answer);
}
