// Applying the edited text to the selected row of the string table, with the
// optional wrapping into a literal, and undoing the last applied row.

#include "app/frmMain.h"
#include "common/untAnsi.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untText.h"
#include "editing/syntaxwrap.h"
#include "langfile/loading.h"

void TFormMain::btnApplyClick() {
  try {
    QTreeWidgetItem* Row = lvStrings->Selected();
    if (!Row)
      return;
    const int Index = lvStrings->IndexOf(Row);

    strUndo = memOldString->Text();
    intUndoIndex = strUndo.isEmpty() ? -1 : Index;

    const QString Edited = memEditString->Text();
    const bool WasEmpty = TListView::SubItem(Row, 1).isEmpty();
    QString NewText;
    if (!IsBlank(Edited)) {
      NewText = Edited;
      if (intTranslated < intTotal && WasEmpty)
        ++intTranslated;
      if (chkCheckSintax->isChecked() && Edited != memDefString->Text())
        NewText = WrapInLiteral(NewText);
    } else if (intTranslated > 0 && !WasEmpty) {
      --intTranslated;
    }
    // The cell shows the text as the file will hold it, and the image agrees
    // with the count: an emptied row is untranslated.
    TListView::SetSubItem(Row, 1, FitToAnsi(NewText));
    lvStrings->SetImageIndex(Row, NewText.isEmpty() ? StatusUntranslated : StatusTranslated);

    if (!IsBlank(strCurFile)) {
      blnSaved = false;
      btnSave->setEnabled(true);
    }
    btnUndo->setEnabled(true);
    btnApply->setEnabled(false);

    const int Last = lvStrings->RowCount() - 1;
    if (Index < Last) {
      int Next = Index + 1;
      while (Next < Last && TListView::ImageIndex(lvStrings->Row(Next)) == StatusNoDefault)
        ++Next;
      lvStrings->SelectRow(Next);
    }
    lvStrings->ScrollIntoView(lvStrings->SelectedIndex());

    if (memEditString->isEnabled()) {
      memEditString->SelectAll();
      memEditString->setFocus();
    }
    sbStatus->SetPanelText(3, QStringLiteral("Tradotte: ") +
                                  Global->FormatNumber(int32_t(intTranslated)) +
                                  QStringLiteral(" / ") + Global->FormatNumber(int32_t(intTotal)));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il salvataggio della nuova stringa modificata"),
                        ErrorMessage(E));
  }
}

void TFormMain::btnUndoClick() {
  // A record of an earlier table may point past the last row: nothing to undo then.
  if (intUndoIndex < 0 || intUndoIndex >= lvStrings->RowCount() || strUndo.isEmpty())
    return;
  lvStrings->SelectRow(intUndoIndex);
  memEditString->SetText(strUndo);
  // The row keeps its cell until Apply writes it, so Apply's count sees whether
  // the row holds a text now: a row that the last Apply emptied counts again.
  btnApplyClick();
  btnUndo->setEnabled(false);
  intUndoIndex = -1;
  strUndo.clear();
}
