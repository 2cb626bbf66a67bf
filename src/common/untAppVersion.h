/*
 * Keeps the outcome of one look at a file, taken by the constructor; no method here reads the file
 * again.
 */
#pragma once
// The string values of a file's version block.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class TVersionInfo {
public:
  explicit TVersionInfo(const QString& FileName);

  QString QueryValue(const QString& Key) const;
  QString ValueByIndex(int32_t Index) const;
  QString MajorVersion() const;
  QString MinorVersion() const;
  QString ReleaseVersion() const;
  QString BuildNumber() const;

  static constexpr int KeyCount = 10;
  static const std::array<QString, KeyCount> Keys;

  // Set once a translation is found; single values may still be empty.
  bool blnValid = false;
  QByteArray strVersionData;
  QString strTranslation;
  std::array<QString, KeyCount> arrValues;

private:
  QString VersionPart(int32_t N) const;
};
