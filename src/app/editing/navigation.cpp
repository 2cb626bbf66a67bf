// Moving through the string table from the keyboard and the menu: to the next
// or previous row to translate or with a problem, to the next or previous row
// that can be translated, Apply that goes on to the next row to translate, the
// search box, and the list of every problem of the open file.

#include "core/navigation.h"
#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/paths.h"
#include "core/text.h"

namespace {

const QString NoneToTranslate = QStringLiteral("Nessuna stringa da tradurre nel file corrente.");
const QString NoneWithProblems = QStringLiteral("Nessuna stringa con problemi nel file corrente.");
const QString NoProblems = QStringLiteral("Nessun problema nel file corrente.");

void ShowInformation(const QString& Text) {
  Global->ShowMessageBox(Text, TApplication::Title(), MB_ICONINFORMATION | MB_OK);
}

// Goes to the row found, or tells that there is none.
void GoToFound(TFormMain& Form, qsizetype Row, const QString& NoneText) {
  if (Row < 0)
    ShowInformation(NoneText);
  else
    Form.GoToRow(int(Row));
}

// The row a search of the whole table starts from: the selected row, with the
// text typed into it applied first. The search comes back to that row last, so
// it must find it as the table will hold it.
qsizetype SearchStart(TFormMain& Form) {
  Form.ApplyTypedText(Form.lvStrings->SelectedIndex());
  return Form.lvStrings->SelectedIndex();
}

void GoToUntranslated(TFormMain& Form, bool Forward) {
  try {
    GoToFound(Form,
              NextRowWithStatus(Form.StringTable, SearchStart(Form), StatusUntranslated, Forward),
              NoneToTranslate);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la ricerca della stringa da tradurre"),
                        ErrorMessage(E));
  }
}

void GoToProblem(TFormMain& Form, bool Forward) {
  try {
    const TStringTableModel* Model = Form.StringTableModel;
    GoToFound(
        Form,
        FindRowWrapping(Form.StringTable, SearchStart(Form), Forward,
                        [Model](qsizetype Row) { return !Model->RowProblems(int(Row)).isEmpty(); }),
        NoneWithProblems);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la ricerca della stringa con problemi"),
                        ErrorMessage(E));
  }
}

void GoToTranslatable(TFormMain& Form, bool Forward) {
  try {
    const qsizetype Row =
        NextTranslatableRow(Form.StringTable, Form.lvStrings->SelectedIndex(), Forward);
    if (Row >= 0)
      Form.GoToRow(int(Row));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il passaggio a un'altra stringa"), ErrorMessage(E));
  }
}

} // namespace

void TFormMain::GoToRow(int Index) {
  if (Index < 0 || Index >= lvStrings->RowCount())
    return;
  lvStrings->SelectRow(Index);
  lvStrings->ScrollIntoView(Index);
  if (memEditString->isEnabled()) {
    memEditString->setFocus();
    memEditString->SelectAll();
  }
}

void TFormMain::mnuEditNextUntranslatedClick() {
  GoToUntranslated(*this, true);
}

void TFormMain::mnuEditPrevUntranslatedClick() {
  GoToUntranslated(*this, false);
}

void TFormMain::mnuEditNextProblemClick() {
  GoToProblem(*this, true);
}

void TFormMain::mnuEditPrevProblemClick() {
  GoToProblem(*this, false);
}

void TFormMain::SelectNextTranslatable() {
  GoToTranslatable(*this, true);
}

void TFormMain::SelectPrevTranslatable() {
  GoToTranslatable(*this, false);
}

void TFormMain::ApplyAndNextUntranslated() {
  try {
    const int Index = lvStrings->SelectedIndex();
    if (Index < 0)
      return;
    if (btnApply->isEnabled())
      btnApplyClick();
    GoToFound(*this, NextRowWithStatus(StringTable, Index, StatusUntranslated, true),
              NoneToTranslate);
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante il salvataggio della stringa e il passaggio alla successiva"),
        ErrorMessage(E));
  }
}

void TFormMain::mnuEditFindClick() {
  if (!labedtSearch->isEnabled())
    return;
  labedtSearch->setFocus(Qt::ShortcutFocusReason);
  labedtSearch->selectAll();
}

void TFormMain::mnuEditFindNextClick() {
  if (IsBlank(labedtSearch->text()))
    mnuEditFindClick();
  else
    btnFindClick();
}

void TFormMain::mnuEditCheckFileClick() {
  try {
    const std::vector<TFormCheckFile::TEntry> Entries = TFormCheckFile::EntriesOf(StringTable);
    if (dlgCheckFile)
      dlgCheckFile->close();
    if (Entries.empty())
      ShowInformation(NoProblems);
    else
      ShowCheckFile(Entries);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la verifica del file"), ErrorMessage(E));
  }
}

void TFormMain::ShowCheckFile(const std::vector<TFormCheckFile::TEntry>& Entries) {
  dlgCheckFile = new TFormCheckFile(this, FileNamePart(strCurFile), Entries);
  connect(dlgCheckFile, &TFormCheckFile::RowChosen, this, [this](int Row) {
    if (!RunsCommands())
      return;
    activateWindow();
    GoToRow(Row);
  });
  // Its rows are those of this table: it goes when the table is emptied or replaced.
  connect(StringTableModel, &QAbstractItemModel::modelReset, dlgCheckFile, &QWidget::close);
  dlgCheckFile->show();
}
