// Writing a text file whole, without ever leaving a half-written file behind.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/safesave.h"

// A failure comes back in the result or as a std::exception; either way it is reported here and
// the caller just gets false.
bool TGlobal::SaveTextFile(const QString& FileName, const QString& Text) {
  try {
    const TResult<> Written = WriteFileSafely(FileName, LanguageFileBytes(Text));
    if (!Written)
      ReportError(QStringLiteral("durante il salvataggio del file di testo ") + FileName,
                  Written.Error());
    return Written.Ok();
  } catch (const std::exception& E) {
    // An exception of another type passes on to the caller.
    ReportError(QStringLiteral("durante il salvataggio del file di testo ") + FileName,
                ErrorMessage(E));
    return false;
  }
}
