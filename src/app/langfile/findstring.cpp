// Looking an identifier up in a language file on disk, with the window kept
// painted while the file is read.

#include "app/langfile/findstring.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untPlatform.h"
#include "core/langlookup.h"

QString FindStringById(const QString& FileName, const QString& Id) {
  try {
    const THourglass Hourglass;
    const TResult<QString> Found = FindStringInFile(FileName, Id, ProcessMessages);
    if (Found)
      return *Found;
    Global->ReportError(LookupFailureContext(FileName, Id), Found.Error());
    return QString();
  } catch (const std::exception& E) {
    Global->ReportError(LookupFailureContext(FileName, Id), ErrorMessage(E));
    return QString();
  }
}
