// Text services of the global services object: fields of a line, list rows,
// numbers and case-insensitive replacement.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/text.h"
#include "ui/listview.h"

#include <QLocale>

QString TGlobal::SplitLine(const QString& Text, int32_t N, QChar Separator, bool TrimField) {
  try {
    // N counts from 1. Two separators make three fields, so N = 4 returns an empty text. This
    // check also guarantees that each indexOf in the loop below finds a separator; a miss would
    // give -1 + 1 and start again at 0.
    if (Text.count(Separator) + 1 < N)
      return QString();
    qsizetype Start = 0;
    for (int32_t Field = 1; Field < N; ++Field)
      Start = Text.indexOf(Separator, Start) + 1;
    // For "a;b;c" and N = 2, Start is 2 and End is 3, which gives "b". The last field has no
    // separator after it and runs to the end of the text.
    qsizetype End = Text.indexOf(Separator, Start);
    if (End < 0)
      End = Text.size();
    const QString Field = Text.mid(Start, End - Start);
    return TrimField ? TrimBlanks(Field) : Field;
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante suddivisione della linea \"") + Text + QLatin1Char('"'),
                ErrorMessage(E));
    return QString();
  }
}

QTreeWidgetItem* TGlobal::AddListRow(TListView* ListView, const QString& Caption,
                                     const QStringList& SubItems, int32_t ImageIndex) {
  try {
    // Callers must expect a null row, which is what a reported failure returns.
    return ListView->AppendRow(Caption, SubItems, ImageIndex);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante l'inserimento nella lista dell'elemento ") + Caption,
                ErrorMessage(E));
    return nullptr;
  }
}

QString TGlobal::FormatNumber(int32_t Value) {
  try {
    // The digits are grouped as the default locale does it; the fallback below gives them
    // ungrouped.
    return QLocale().toString(qlonglong(Value));
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la formattazione di un numero in stringa\"") +
                    QString::number(Value) + QLatin1Char('"'),
                ErrorMessage(E));
    return QString::number(Value);
  }
}

QString TGlobal::ReplaceText(const QString& Text, const QString& OldPattern,
                             const QString& NewPattern) {
  try {
    // With an empty pattern QString::replace would insert NewPattern between the characters.
    if (OldPattern.isEmpty())
      return Text;
    QString Result = Text;
    // replace changes the string in place, hence the copy. Inserted text is not searched again, so
    // a NewPattern that contains OldPattern does not loop.
    return Result.replace(OldPattern, NewPattern, Qt::CaseInsensitive);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la sostituzione di stringhe dal testo \"") + Text +
                    QLatin1Char('"'),
                ErrorMessage(E));
    return Text;
  }
}
