// Looking an identifier up in a language file on disk, with the window kept
// painted while the file is read.

#include "langfile/findstring.h"
#include "common/untGlobal.h"
#include "common/untPlatform.h"
#include "core/langlookup.h"
#include "core/untErrors.h"

QString FindStringById(const QString& FileName, const QString& Id) {
  try {
    const THourglass Hourglass;
    return FindStringInFile(FileName, Id, ProcessMessages);
  } catch (const std::exception& E) {
    Global->ReportError(LookupFailureContext(FileName, Id), ErrorMessage(E));
    return QString();
  }
}
