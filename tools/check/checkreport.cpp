/*
 * Turns a finished run into the strings that the program prints, without reading a file or writing
 * to a stream. The text report passes over a file that has no check and the error report tells why
 * it failed, so the two complete each other. The JSON report holds such failures itself, next to
 * the results. In all three, files keep the order they have in the run.
 */
#include "checkreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The text with every control character shown as "?", so that an identifier
// read from a damaged file cannot act on the terminal.
QString Printable(QString Text) {
  // Text is a copy, so the caller's string stays as it was. An escape character between A and B
  // shows as "A?B", and a line feed is replaced too, which keeps the message on one line.
  for (QChar& C : Text)
    if (C.category() == QChar::Other_Control)
      C = QLatin1Char('?');
  return Text;
}

// "FILE:LINE: IDENTIFIER: message".
QString CompilerLine(const TIdLine& Where, const QString& Message) {
  return Where.FileName + QLatin1Char(':') + QString::number(Where.Line) + QStringLiteral(": ") +
         Printable(Where.Id) + QStringLiteral(": ") + Message + QLatin1Char('\n');
}

// A count with the singular or the plural form of its noun.
QString Counted(int64_t Count, const char* Singular, const char* Plural) {
  // Only 1 takes the singular, so zero gives "0 problemi".
  return QString::number(Count) + QLatin1Char(' ') +
         QString::fromUtf8(Count == 1 ? Singular : Plural);
}

// With 8 of 10 translated, 2 untranslated, no extra identifier and 1 problem, the file name is
// followed by "8/10 tradotte, 2 non tradotte, 0 identificatori solo nel file di traduzione, 1
// problema". The count to review appears only above zero.
QString SummaryLine(const TFileCheck& Check) {
  return Check.FileName + QStringLiteral(": ") + QString::number(Check.Translated) +
         QLatin1Char('/') + QString::number(Check.Total) + QStringLiteral(" tradotte, ") +
         Counted(qsizetype(Check.Untranslated.size()), "non tradotta", "non tradotte") +
         QStringLiteral(", ") +
         Counted(qsizetype(Check.OnlyInTranslation.size()),
                 "identificatore solo nel file di traduzione",
                 "identificatori solo nel file di traduzione") +
         QStringLiteral(", ") + Counted(qsizetype(Check.Problems.size()), "problema", "problemi") +
         (Check.ToReview.empty() ? QString()
                                 : QStringLiteral(", ") + QString::number(Check.ToReview.size()) +
                                       QStringLiteral(" da rivedere")) +
         QLatin1Char('\n');
}

// "2 stringhe, 5 parole, 31 caratteri".
QString CountsText(int64_t Rows, const TTextCount& Count) {
  return Counted(Rows, "stringa", "stringhe") + QStringLiteral(", ") +
         Counted(Count.Words, "parola", "parole") + QStringLiteral(", ") +
         Counted(Count.Chars, "carattere", "caratteri");
}

QString StatisticsLine(const TFileCheck& Check) {
  const TTableStatistics& Statistics = Check.Statistics;
  return Check.FileName + QStringLiteral(": da tradurre ") +
         CountsText(Statistics.RowsUntranslated, Statistics.Untranslated) +
         QStringLiteral("; tradotte ") +
         CountsText(Statistics.RowsTranslated, Statistics.Translated) + QLatin1Char('\n');
}

// The lines of one file that come before the summaries.
QString FileLines(const TFileCheck& Check, const TCheckOptions& Options) {
  QString Text;
  for (const TValueProblem& Problem : Check.Problems)
    Text += CompilerLine(Problem.Where, Problem.Problem.Message);
  for (const TIdLine& Where : Check.ToReview)
    Text += CompilerLine(Where, QStringLiteral("riferimento cambiato dopo la traduzione"));
  if (Options.ListUntranslated)
    for (const TIdLine& Where : Check.Untranslated)
      Text += CompilerLine(Where, QStringLiteral("non tradotta"));
  // Quiet can hide these lines because ExitStatusOf ignores such identifiers; problems and rows to
  // review, which change the status, stay listed.
  if (!Options.Quiet)
    for (const TIdLine& Where : Check.OnlyInTranslation)
      Text += CompilerLine(Where, QStringLiteral("identificatore assente nel file di riferimento"));
  return Text;
}

// These names are values in the JSON report, so renaming one changes what its readers must match.
// Without a default case, a compiler that warns about enum switches can point out a new kind left
// without a name.
QString KindName(TCheckKind Kind) {
  switch (Kind) {
  case TCheckKind::Syntax:
    return QStringLiteral("syntax");
  case TCheckKind::Placeholders:
    return QStringLiteral("placeholders");
  case TCheckKind::LineBreaks:
    return QStringLiteral("lineBreaks");
  case TCheckKind::Blanks:
    return QStringLiteral("blanks");
  case TCheckKind::Punctuation:
    return QStringLiteral("punctuation");
  case TCheckKind::CodePage:
    return QStringLiteral("codePage");
  case TCheckKind::SameReference:
    return QStringLiteral("sameReference");
  case TCheckKind::Accelerator:
    return QStringLiteral("accelerator");
  case TCheckKind::Unchanged:
    return QStringLiteral("unchanged");
  case TCheckKind::Spelling:
    return QStringLiteral("spelling");
  }
  return QString();
}

// The identifier is not passed through Printable: the JSON writer escapes line feeds and escape
// characters itself, and the reader gets the identifier as it is in the run.
QJsonObject JsonOf(const TIdLine& Where) {
  return {{QStringLiteral("id"), Where.Id},
          {QStringLiteral("file"), Where.FileName},
          {QStringLiteral("line"), Where.Line}};
}

QJsonObject JsonOf(const TValueProblem& Problem) {
  QJsonObject Object = JsonOf(Problem.Where);
  Object.insert(QStringLiteral("kind"), KindName(Problem.Problem.Kind));
  Object.insert(QStringLiteral("message"), Problem.Problem.Message);
  return Object;
}

// The JsonOf overloads for the item types must stand above this template: lookup by argument type
// does not search this unnamed namespace, so a later one would not be found. An empty vector gives
// an empty array.
template <class TItem> QJsonArray JsonArrayOf(const std::vector<TItem>& Items) {
  QJsonArray Array;
  for (const TItem& Item : Items)
    Array.append(JsonOf(Item));
  return Array;
}

QJsonObject JsonOf(const TFileOutcome& File) {
  QJsonObject Object{{QStringLiteral("file"), File.FileName}};
  // A file that failed has just "file" and "error", so readers must test for "error" before they
  // use the counts.
  if (!File.Check) {
    Object.insert(QStringLiteral("error"), File.Error);
    return Object;
  }
  const TFileCheck& Check = *File.Check;
  // QJsonValue has constructors for several number types, and a plain long would be ambiguous
  // between them; the cast picks the 64-bit one.
  Object.insert(QStringLiteral("translated"), qint64(Check.Translated));
  Object.insert(QStringLiteral("total"), qint64(Check.Total));
  const TTableStatistics& Statistics = Check.Statistics;
  Object.insert(QStringLiteral("wordsUntranslated"), qint64(Statistics.Untranslated.Words));
  Object.insert(QStringLiteral("charsUntranslated"), qint64(Statistics.Untranslated.Chars));
  Object.insert(QStringLiteral("wordsTranslated"), qint64(Statistics.Translated.Words));
  Object.insert(QStringLiteral("charsTranslated"), qint64(Statistics.Translated.Chars));
  Object.insert(QStringLiteral("untranslated"), JsonArrayOf(Check.Untranslated));
  Object.insert(QStringLiteral("onlyInTranslation"), JsonArrayOf(Check.OnlyInTranslation));
  Object.insert(QStringLiteral("problems"), JsonArrayOf(Check.Problems));
  // Unlike the other lists, this key is absent when there is nothing to review.
  if (!Check.ToReview.empty())
    Object.insert(QStringLiteral("toReview"), JsonArrayOf(Check.ToReview));
  return Object;
}

} // namespace

QString TextReport(const TCheckRun& Run, const TCheckOptions& Options) {
  QString Text;
  for (const TFileOutcome& File : Run.Files)
    if (File.Check)
      Text += FileLines(*File.Check, Options);
  // A second pass puts the summaries after the lines of all files: for A and B the order is lines
  // of A, lines of B, summary of A, summary of B.
  for (const TFileOutcome& File : Run.Files) {
    if (!File.Check)
      continue;
    if (!Options.Quiet)
      Text += SummaryLine(*File.Check);
    if (Options.Stats)
      Text += StatisticsLine(*File.Check);
  }
  return Text;
}

QByteArray JsonReport(const TCheckRun& Run, TExitStatus Status) {
  QJsonObject Document{{QStringLiteral("folder"), Run.Folder}};
  // The reference is missing when the run stopped before finding one, while "files" is present
  // even then, as an empty array.
  if (!Run.ReferenceFile.isEmpty())
    Document.insert(QStringLiteral("reference"), Run.ReferenceFile);
  if (!Run.Error.isEmpty())
    Document.insert(QStringLiteral("error"), Run.Error);
  QJsonArray Files;
  for (const TFileOutcome& File : Run.Files)
    Files.append(JsonOf(File));
  Document.insert(QStringLiteral("files"), Files);
  Document.insert(QStringLiteral("exitStatus"), int(Status));
  return QJsonDocument(Document).toJson(QJsonDocument::Indented);
}

QString ErrorReport(const TCheckRun& Run) {
  QString Text;
  if (!Run.Error.isEmpty())
    Text += ErrorLine(Run.Error);
  for (const TFileOutcome& File : Run.Files) {
    // A file gives at most one line here: its error, or the note on its spelling when the check
    // itself succeeded.
    if (!File.Check)
      Text += ErrorLine(File.Error);
    else if (!File.Note.isEmpty())
      Text += ErrorLine(File.Note);
  }
  return Text;
}

QString ErrorLine(const QString& Reason) {
  return QStringLiteral("orvane-check: ") + Reason + QLatin1Char('\n');
}
