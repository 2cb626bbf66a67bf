#pragma once
// The reference index of a translation session's table, kept as the table
// changes: emptied with it, growing with its rows during a load, and told of
// every row whose translation changed. Made before anything else listens to
// the session, so that it is up to date when they are told.

#include "core/referenceindex.h"
#include "session/translationsession.h"

#include <QObject>

class TSessionReferences : public QObject {
  Q_OBJECT
public:
  explicit TSessionReferences(TTranslationSession& Session);
  const TReferenceIndex& Index() const { return References; }

private:
  TReferenceIndex References;
};
