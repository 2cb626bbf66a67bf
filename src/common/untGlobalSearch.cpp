// The search of the string table: the next row, after the one found last time, whose
// caption or sub-items contain a text, ignoring the case of the letters a to z.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/text.h"
#include "ui/stringview.h"

bool TGlobal::FindInListView(TStringView* ListView, const QString& Text) {
  try {
    if (IsBlank(Text))
      return true;
    const bool FromTop = intFindIndex == 0;
    // Texts that differ only in the case of a to z go on with the same search.
    const QString UpperText = UpperAscii(Text);
    if (strFindText != UpperText)
      intFindIndex = 0;
    strFindText = UpperText;
    // A search that did not start at the top goes round once more from the first row.
    for (bool LastPass = FromTop;; LastPass = true) {
      for (int Index = intFindIndex; Index < ListView->RowCount(); ++Index)
        if (ListView->Model()->Table().RowContains(Index, strFindText)) {
          intFindIndex = Index + 1;
          ListView->SelectRow(Index);
          ListView->ScrollIntoView(Index);
          return true;
        }
      intFindIndex = 0;
      if (LastPass)
        return false;
    }
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la ricerca nella lista della stringa \"") + Text +
                    QLatin1Char('"'),
                ErrorMessage(E));
    return false;
  }
}
