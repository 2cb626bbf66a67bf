// Writing a text file whole, without ever leaving a half-written file behind.

#include "common/untGlobal.h"
#include "core/safesave.h"
#include "core/untErrors.h"

bool TGlobal::SaveTextFile(const QString& FileName, const QString& Text) {
  try {
    WriteFileSafely(FileName, LanguageFileBytes(Text));
    return true;
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante il salvataggio del file di testo ") + FileName,
                ErrorMessage(E));
    return false;
  }
}
