/*
 * Warns about files whose names cannot be decoded, and counts a file's lines without freezing the
 * window. The warning's result tells the list whether the user has already been told why files are
 * absent. The count hands its reader a callback that lets the window process messages between
 * pieces.
 */
#include "app/files/filelistinfo.h"

#include "common/untGlobal.h"
#include "core/langfolder.h"

#include <QElapsedTimer>

namespace {

// While a file is counted, pending messages are processed before its first
// piece is read and then at most this often.
constexpr qint64 MessageIntervalMs = 10;

} // namespace

bool ShowUndecodableFileNames(const QString& Folder, const QString& Pattern) {
  const QStringList Names = FindUndecodableFileNames(Folder, Pattern);
  if (Names.isEmpty())
    return false;
  const QString Where = QStringLiteral(" nella cartella \"") + Folder + QStringLiteral("\" ");
  const QString Encoding = QStringLiteral("nella codifica dei nomi di file del sistema (UTF-8)");
  if (Names.size() == 1) {
    Global->ShowWarning(
        QStringLiteral("Il nome del file \"") + Names.first() + QLatin1Char('"') + Where +
        QStringLiteral("non è valido ") + Encoding +
        QStringLiteral(": il file non può essere elencato né aperto. Rinominarlo con un "
                       "nome valido per usarlo."));
    return true;
  }
  QString Text = QStringLiteral("I nomi di questi file") + Where +
                 QStringLiteral("non sono validi ") + Encoding +
                 QStringLiteral(": i file non possono essere elencati né aperti. Rinominarli con "
                                "nomi validi per usarli:");
  for (const QString& Name : Names)
    Text += QStringLiteral("\r\n\"") + Name + QLatin1Char('"');
  Global->ShowWarning(Text);
  return true;
}

TResult<TLineCount> CountLinesResponsively(const QString& FileName) {
  const THourglass Hourglass;
  QElapsedTimer Pace;
  // The timer is invalid until first started, so the first call always processes messages. If
  // later calls come 4 and 12 ms after that start, only the second does so again. Restarting after
  // ProcessMessages keeps the time spent there out of the interval.
  return CountFileLines(FileName, [&Pace] {
    if (!Pace.isValid() || Pace.hasExpired(MessageIntervalMs)) {
      ProcessMessages();
      Pace.start();
    }
  });
}
