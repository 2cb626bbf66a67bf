/*
 * Keeps a reference index in step with a session's table by turning the session's signals into
 * index updates.
 */
#include "session/sessionreferences.h"

// The session becomes the parent and so deletes this object.
TSessionReferences::TSessionReferences(TTranslationSession& Session)
    : QObject(&Session), References(Session.Table()) {
  connect(&Session, &TTranslationSession::TableReset, this, [this] { References.Clear(); });
  connect(&Session, &TTranslationSession::RowsAppended, this,
          [this] { References.AddAppendedRows(); });
  connect(&Session, &TTranslationSession::RowChanged, this,
          [this](qsizetype Row) { References.RowChanged(Row); });
}
