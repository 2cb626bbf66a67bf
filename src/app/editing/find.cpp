// The search box under the string table.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/text.h"

// From here Enter runs the search; memEditStringEnter gives it back to Apply.
void TFormMain::labedtSearchEnter() {
  btnApply->setDefault(false);
  btnFind->setDefault(true);
}

void TFormMain::btnFindClick() {
  const QString Text = labedtSearch->text();
  // A blank text ends the click without a message, and a row found needs none: only a failed
  // search speaks.
  if (IsBlank(Text))
    return;
  if (!Global->FindInListView(lvStrings, Text))
    Global->ShowMessageBox(QStringLiteral("Nessuna occorrenza della stringa \"") + Text +
                               QStringLiteral("\" nel file corrente."),
                           TApplication::Title(), MB_ICONINFORMATION | MB_OK);
}
