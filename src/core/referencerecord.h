#pragma once
// The record of what the translations of a file were made against: for every
// identifier of the translation file, the reference text it had when the
// translation was last saved. It lies in a folder of its own in the backup
// folder, beside the journal: Backup/references/<name>.references (a derived
// name, derivednames.h), so that the backup folder itself holds the backup
// copies alone once no file is open. It is the program's own: the language
// files never hold any of it.
//
// It is 7-bit text of framed lines (framedlines.h):
//
//   orvane-references <length> <check> 1
//   t <length> <check> <id> <text>
//
// the header with the version of the format (1), then one line per identifier
// with its reference text. A damaged line is skipped and counted; every whole
// line around it still reads. A record of a million identifiers is read and
// written a line at a time: neither side holds all its texts at once.

#include "core/error.h"

#include <QHash>
#include <QString>
#include <functional>

// The reference text of each identifier.
using TReferenceTexts = QHash<QString, QString>;

// The record of a translation file, named by its full path.
QString ReferenceRecordPathOf(const QString& FileName);

// Takes one identifier of a record with its text.
using TTakeRecorded = std::function<void(const QString& Id, const QString& Text)>;
// Gives every identifier of a record with its text to Take, in the order of the record.
using TRecordedTexts = std::function<void(const TTakeRecorded& Take)>;

// What a reading of a record found besides its texts.
struct TRecordReading {
  bool Exists = false;   // false when the file has no record yet
  qsizetype Skipped = 0; // damaged lines, and a last line cut off
};

// A record read whole.
struct TReferenceRecord : TRecordReading {
  TReferenceTexts Texts;
};

// Reads a record, giving every identifier of each whole line with its text to
// Take, in the order of the record. A missing record gives one that does not
// exist; damaged lines, a damaged header or one of an unknown version are
// skipped, never an error. Fails, naming the record, only when it cannot be
// read or is anything but a regular file (a link is not followed, a pipe never
// waited on).
TResult<TRecordReading> ReadReferenceRecord(const QString& RecordPath, const TTakeRecorded& Take);
// The same, gathered: a later line of one identifier takes the place of an earlier one.
TResult<TReferenceRecord> ReadReferenceRecord(const QString& RecordPath);

// Writes a record whole into a new file beside it, which then takes its place
// in one step, durably: an earlier record is whole until the new one is.
// Texts gives each identifier once. Fails naming the record.
TResult<> WriteReferenceRecord(const QString& RecordPath, const TRecordedTexts& Texts);
// The same, in the order of the identifiers.
TResult<> WriteReferenceRecord(const QString& RecordPath, const TReferenceTexts& Texts);
