/*
 * Both view overloads of TrimBlanks run one template, which reads characters and bytes alike
 * through CodeOf; the QString overload goes through the view.
 */
#include "core/text.h"

bool IsBlankChar(QChar C) {
  return C.unicode() <= 32;
}

QString TrimBlanks(const QString& Text) {
  const QStringView Trimmed = TrimBlanks(QStringView(Text));
  // With nothing to trim, the QString itself is returned and shares its data; otherwise the
  // remainder is copied.
  return Trimmed.size() == Text.size() ? Text : Trimmed.toString();
}

namespace {

template <class TView> TView Trimmed(TView Text) {
  qsizetype First = 0;
  qsizetype Last = Text.size();
  while (First < Last && CodeOf(Text[First]) <= 32)
    ++First;
  // Stopping at First makes a text of blanks alone an empty view.
  while (Last > First && CodeOf(Text[Last - 1]) <= 32)
    --Last;
  return Text.sliced(First, Last - First);
}

} // namespace

QStringView TrimBlanks(QStringView Text) {
  return Trimmed(Text);
}

QByteArrayView TrimBlanks(QByteArrayView Text) {
  return Trimmed(Text);
}

bool IsBlank(const QString& Text) {
  for (QChar C : Text)
    if (!IsBlankChar(C))
      return false;
  return true;
}

QString UpperAscii(const QString& Text) {
  QString Result = Text;
  for (QChar& C : Result)
    if (C >= QLatin1Char('a') && C <= QLatin1Char('z'))
      C = QChar(C.unicode() - 32);
  return Result;
}
