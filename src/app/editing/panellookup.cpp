#include "app/editing/panellookup.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"

QString LookupForPanel(TFileLookup& Lookup, const QString& FileName, const QString& Id,
                       const std::optional<QString>& Known) {
  if (Known) {
    // The table answers while the file is as the session read it: a copy of
    // the file read while it was not is let go.
    Lookup = TFileLookup();
    return *Known;
  }
  try {
    if (Lookup.FileName() != FileName)
      Lookup = TFileLookup(FileName);
    const TResult<QString> Found = Lookup.Find(Id);
    if (Found)
      return *Found;
    Global->ReportError(LookupFailureContext(FileName, Id), Found.Error());
  } catch (const std::exception& E) {
    Global->ReportError(LookupFailureContext(FileName, Id), ErrorMessage(E));
  }
  return QString();
}
