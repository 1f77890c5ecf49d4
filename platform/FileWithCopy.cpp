/*
 * Reads the file and, only when it does not load, its copy, handing each to the same accept;
 * Settle then settles both once and, when the copy loaded and the file's name is free, writes the
 * copy's bytes there atomically, which ChangedFiles reports.
 */
#include "platform/FileWithCopy.h"

#include "platform/AtomicFile.h"

FileWithCopy::FileWithCopy(const std::string& path, const FileLoad::Accept& accept)
    : FileWithCopy(path, BackupPathFor(path), accept) {}

FileWithCopy::FileWithCopy(const std::string& path, const std::string& copyPath, const FileLoad::Accept& accept)
    : m_file(path, FileLoad::Role::File, accept) {
  if (!m_file.Loaded()) m_copy.emplace(copyPath, FileLoad::Role::Copy, accept);
}

FileWithCopy::Source FileWithCopy::GetSource() const {
  if (m_file.Loaded()) return Source::File;
  return m_copy && m_copy->Loaded() ? Source::Copy : Source::None;
}

FileWithCopy::Notes FileWithCopy::Settle(bool moveDamagedWhenNothingLoaded) {
  Notes notes;
  if (m_bSettled) return notes;
  m_bSettled = true;
  // A damaged file or copy is left in place only when the caller asks for that and nothing loaded.
  const bool bMove = moveDamagedWhenNothingLoaded || GetSource() != Source::None;
  notes.file = m_file.Settle(bMove);
  if (m_copy) notes.copy = m_copy->Settle(bMove);
  // The name is free when nothing was there or the damaged file went aside; a file kept in place
  // is never written over.
  const bool bPlaceFree = m_file.GetState() == FileLoad::State::Missing || !m_file.KeptAs().empty();
  if (GetSource() == Source::Copy && bPlaceFree) {
    m_bWrittenBack = WriteFileAtomically(m_file.Path(), m_copy->Bytes());
    notes.file += m_bWrittenBack ? "\nThe copy in backup/ has been written back as " + m_file.Path() + "."
                                 : "\nThe copy in backup/ could not be written back as " + m_file.Path() + ".";
  }
  return notes;
}

bool FileWithCopy::ChangedFiles() const {
  return m_bWrittenBack || !m_file.KeptAs().empty() || (m_copy && !m_copy->KeptAs().empty());
}
