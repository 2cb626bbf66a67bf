/*
 * Strips the outer marks before adding them, so that Ciao and 'Ciao'; both come out as 'Ciao';.
 */
#include "core/syntaxwrap.h"

QString WrapInLiteral(const QString& Text) {
  const QChar Quote = QLatin1Char('\'');
  QString T = Text;
  if (T.endsWith(QLatin1Char(';')))
    T.chop(1);
  if (T.startsWith(Quote))
    T.remove(0, 1);
  if (T.endsWith(Quote))
    T.chop(1);
  if (T.endsWith(QLatin1Char('+')))
    return Quote + T;
  return Quote + T + QStringLiteral("';");
}
