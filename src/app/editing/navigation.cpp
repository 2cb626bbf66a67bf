// Moving through the string table from the keyboard and the menu: to the next
// or previous row to translate or with a problem, to the next or previous row
// that can be translated, Apply that goes on to the next row to translate, the
// search box, and the list of every problem of the open file.

#include "core/navigation.h"
#include "app/frmMain.h"
#include "app/review/reviewcommands.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/paths.h"
#include "core/statistics.h"
#include "core/text.h"
#include "ui/filteredrows.h"

namespace {

const QString NoneToTranslate = QStringLiteral("Nessuna stringa da tradurre nel file corrente.");
const QString NoneWithProblems = QStringLiteral("Nessuna stringa con problemi nel file corrente.");
const QString NoProblems = QStringLiteral("Nessun problema nel file corrente.");

void ShowInformation(const QString& Text) {
  Global->ShowMessageBox(Text, TApplication::Title(), MB_ICONINFORMATION | MB_OK);
}

const QString UntranslatedContext = QStringLiteral("durante la ricerca della stringa da tradurre");
const QString ProblemContext = QStringLiteral("durante la ricerca della stringa con problemi");
const QString TranslatableContext = QStringLiteral("durante il passaggio a un'altra stringa");

qsizetype NextProblemRow(const TStringView* View, qsizetype Start, bool Forward) {
  const TRowSet Shown = View->ShownSet();
  return FindRowWrapping(View->Model()->Table(), Start, Forward, [View, &Shown](qsizetype Row) {
    return (!Shown || Shown(Row)) && !View->Model()->RowProblems(int(Row)).isEmpty();
  });
}

} // namespace

void TFormMain::GoToFoundRow(const QString& Context, const QString& NoneText,
                             const std::function<qsizetype()>& Find) {
  try {
    if (const qsizetype Row = Find(); Row >= 0)
      GoToRow(int(Row));
    else if (!NoneText.isEmpty())
      ShowInformation(NoneText);
  } catch (const std::exception& E) {
    Global->ReportError(Context, ErrorMessage(E));
  }
}

// The search comes back to the row it starts from last, so it must find it as
// the table will hold it: the text typed into it is applied first.
qsizetype TFormMain::SearchStart() {
  ApplyTypedText(lvStrings->SelectedIndex());
  return lvStrings->SelectedIndex();
}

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
  GoToFoundRow(UntranslatedContext, NoneToTranslate, [this] {
    return NextRowWithStatus(StringTable, SearchStart(), StatusUntranslated, true,
                             lvStrings->ShownSet());
  });
}

void TFormMain::mnuEditPrevUntranslatedClick() {
  GoToFoundRow(UntranslatedContext, NoneToTranslate, [this] {
    return NextRowWithStatus(StringTable, SearchStart(), StatusUntranslated, false,
                             lvStrings->ShownSet());
  });
}

void TFormMain::mnuEditNextProblemClick() {
  GoToFoundRow(ProblemContext, NoneWithProblems,
               [this] { return NextProblemRow(lvStrings, SearchStart(), true); });
}

void TFormMain::mnuEditPrevProblemClick() {
  GoToFoundRow(ProblemContext, NoneWithProblems,
               [this] { return NextProblemRow(lvStrings, SearchStart(), false); });
}

void TFormMain::SelectNextTranslatable() {
  GoToFoundRow(TranslatableContext, QString(), [this] {
    return NextTranslatableRow(StringTable, lvStrings->SelectedIndex(), true,
                               lvStrings->ShownSet());
  });
}

void TFormMain::SelectPrevTranslatable() {
  GoToFoundRow(TranslatableContext, QString(), [this] {
    return NextTranslatableRow(StringTable, lvStrings->SelectedIndex(), false,
                               lvStrings->ShownSet());
  });
}

void TFormMain::ApplyAndNextUntranslated() {
  try {
    const int Index = lvStrings->SelectedIndex();
    if (Index < 0)
      return;
    if (btnApply->isEnabled())
      btnApplyClick();
    if (const qsizetype Row =
            NextRowWithStatus(StringTable, Index, StatusUntranslated, true, lvStrings->ShownSet());
        Row >= 0)
      GoToRow(int(Row));
    else
      ShowInformation(NoneToTranslate);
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
    std::vector<TFormCheckFile::TEntry> Entries =
        TFormCheckFile::EntriesOf(References.Index(), Spelling->Speller());
    AddReviewEntries(Session, Entries);
    if (dlgCheckFile)
      dlgCheckFile->close();
    if (Entries.empty())
      ShowInformation(NoProblems + QStringLiteral("\r\n\r\n") +
                      TFormCheckFile::StatisticsText(StatisticsOf(StringTable)));
    else {
      ShowCheckFile(Entries);
      ShowReviewCount(Session, dlgCheckFile);
    }
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la verifica del file"), ErrorMessage(E));
  }
}

void TFormMain::ShowCheckFile(const std::vector<TFormCheckFile::TEntry>& Entries) {
  dlgCheckFile =
      new TFormCheckFile(this, FileNamePart(strCurFile), Entries, StatisticsOf(StringTable));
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

void TFormMain::mnuEditFilterClick() {
  pnlFilter->FocusText();
}

// The selected row stays selected and in view, shown although the filter may
// not let it through until the selection leaves it.
void TFormMain::FilterRows(const TRowMatcher& Matcher) {
  try {
    const int Selected = lvStrings->SelectedIndex();
    lvStrings->Filtered()->SetFilter(Matcher, Selected);
    lvStrings->ScrollIntoView(Selected);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il filtro delle righe"), ErrorMessage(E));
  }
}
