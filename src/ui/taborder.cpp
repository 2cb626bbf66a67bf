/*
 * Joins the controls of three panes into one Tab chain, in the order of a single list.
 */
#include "ui/taborder.h"

#include <vector>

void SetMainTabOrder(const TLangFilesControls& Files, const TStringsControls& Strings,
                     const TEditingControls& Editing) {
  const std::vector<QWidget*> Order = {Files.lvLangFiles,      Files.btnOpen,
                                       Files.btnNew,           Files.btnBackup,
                                       Files.btnDelete,        Strings.lvStrings,
                                       Strings.labedtSearch,   Strings.btnFind,
                                       Editing.memEditString,  Editing.btnApply,
                                       Editing.btnUndo,        Editing.btnSave,
                                       Editing.chkCheckSintax, Editing.lnkDoubleApostrophes};
  // Links go from first to last, since each call puts its second control right after its first: A
  // to B, then B to C, gives A, B, C.
  for (size_t I = 1; I < Order.size(); ++I)
    QWidget::setTabOrder(Order[I - 1], Order[I]);
}
