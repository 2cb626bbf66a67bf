// The checks of the edited text while it is typed: its problems against the
// reference text, between Save and the check box, and the offer to double the
// single apostrophes that would break the literal it becomes.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/checks.h"

#include <QTextCursor>

void TFormMain::ShowEditProblems() {
  try {
    const QString Typed = memEditString->Text();
    const bool Wrap = chkCheckSintax->isChecked();
    pnlEditing->ShowProblems(memEditString->isEnabled()
                                 ? CheckTypedText(Typed, memDefString->Text(), Wrap)
                                 : std::vector<TProblem>(),
                             Wrap && DoubleApostrophes(Typed) != Typed);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la verifica della stringa modificata"),
                        ErrorMessage(E));
  }
}

void TFormMain::lnkDoubleApostrophesClick() {
  try {
    memEditString->SetText(DoubleApostrophes(memEditString->Text()));
    memEditString->moveCursor(QTextCursor::End);
    memEditString->setFocus();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il raddoppio degli apostrofi"), ErrorMessage(E));
  }
}
