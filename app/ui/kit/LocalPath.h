#pragma once
// File names between the program's strings (the bytes the file system takes) and Qt's.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

inline QString FromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
inline std::string ToLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }
