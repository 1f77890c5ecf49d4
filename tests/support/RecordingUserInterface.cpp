/*
 * Records what the program shows or opens and answers from a queue for each kind, always taking
 * the front answer first. One mutex guards every list, so calls may come from any thread.
 */
#include "tests/support/RecordingUserInterface.h"

RecordingUserInterface::RecordingUserInterface() { SetUserInterface(this); }

// Clears the installed interface instead of restoring an earlier one.
RecordingUserInterface::~RecordingUserInterface() { SetUserInterface(nullptr); }

// The box type is ignored; the answer depends only on the queue.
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
  // Queued answers are kept.
  m_messages.clear();
}

void RecordingUserInterface::QueueAnswer(int answer) {
  std::lock_guard lock(m_mutex);
  m_answers.push_back(answer);
}

namespace {

template <typename T>
std::optional<T> TakeAnswer(std::deque<std::optional<T>>& answers) {
  // An empty queue and a queued nullopt both mean cancelled.
  if (answers.empty()) return std::nullopt;
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

std::optional<std::string> RecordingUserInterface::ChooseFileToOpen(const FileChoice& choice) {
  std::lock_guard lock(m_mutex);
  m_fileChoices.push_back(choice);
  return TakeAnswer(m_fileAnswers);
}

std::optional<std::string> RecordingUserInterface::ChooseFileToSave(const FileChoice& choice) {
  // Save shares Open's queue and record, so FileChoices cannot tell the two apart and one queued
  // path answers whichever chooser comes next.
  return ChooseFileToOpen(choice);
}

// The initial colour is ignored, and this chooser is not recorded.
std::optional<uint32_t> RecordingUserInterface::ChooseColor(uint32_t) {
  std::lock_guard lock(m_mutex);
  return TakeAnswer(m_colorAnswers);
}

bool RecordingUserInterface::OpenPath(const std::string& path) {
  std::lock_guard lock(m_mutex);
  m_opened.push_back(path);
  return true;
}

// Addresses go into the same list as paths.
bool RecordingUserInterface::OpenWebAddress(const std::string& address) { return OpenPath(address); }

void RecordingUserInterface::QueueFileAnswer(std::optional<std::string> path) {
  std::lock_guard lock(m_mutex);
  m_fileAnswers.push_back(std::move(path));
}

void RecordingUserInterface::QueueColorAnswer(std::optional<uint32_t> colorRef) {
  std::lock_guard lock(m_mutex);
  m_colorAnswers.push_back(colorRef);
}

std::vector<FileChoice> RecordingUserInterface::FileChoices() const {
  std::lock_guard lock(m_mutex);
  return m_fileChoices;
}

std::vector<std::string> RecordingUserInterface::Opened() const {
  std::lock_guard lock(m_mutex);
  return m_opened;
}
