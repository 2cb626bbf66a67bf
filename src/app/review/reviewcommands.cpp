/*
 * Connects the translation session's review marks with the main window. The constructor creates
 * the menu items and the status label, then subscribes to the session and to the string list, so
 * that count, diff view and enabled state follow their signals. The commands work on the selected
 * row: they move the selection to another marked row, or have the session confirm a translation or
 * compare with an earlier reference file. Two free functions add the same marks to the file check
 * dialog.
 */
#include "app/review/reviewcommands.h"

#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/navigation.h"
#include "core/paths.h"

#include <QAction>
#include <algorithm>

namespace {

const QString NoneToReview = QStringLiteral("Nessuna stringa da rivedere nel file corrente.");
const QString NavigationContext = QStringLiteral("durante la ricerca della stringa da rivedere");

void ShowInformation(const QString& Text) {
  Global->ShowMessageBox(Text, TApplication::Title(), MB_ICONINFORMATION | MB_OK);
}

// Runs a command of the user bound to an item, unless an operation under way
// lets pending messages run.
void BindItem(QAction* Item, TReviewCommands* Commands, void (TReviewCommands::*Command)()) {
  // Commands is also the context object of the connection, which therefore ends with it, and the
  // captured pointer is not used afterwards.
  QObject::connect(Item, &QAction::triggered, Commands, [Commands, Command] {
    if (RunsCommands())
      (Commands->*Command)();
  });
}

} // namespace

void AddReviewEntries(const TTranslationSession& Session,
                      std::vector<TFormCheckFile::TEntry>& Entries) {
  std::vector<qsizetype> Rows = Session.Review().Rows();
  std::sort(Rows.begin(), Rows.end());
  for (const qsizetype Row : Rows)
    Entries.push_back({int(Row), Session.Table().Row(Row).Id, ReferenceChangedText});
  // The sort is stable and the review entries were appended last, so within one row the entries
  // already present stay first: rows 2 and 5 joined by marks on 3 and 5 give 2, 3, 5 (present), 5
  // (review).
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const TFormCheckFile::TEntry& A, const TFormCheckFile::TEntry& B) {
                     return A.Row < B.Row;
                   });
}

// With nothing marked the summary stays as it was, without a zero line.
void ShowReviewCount(const TTranslationSession& Session, TFormCheckFile* Dialog) {
  if (const qsizetype Count = Session.Review().Count(); Count > 0)
    Dialog->labSummary->setText(Dialog->labSummary->text() + QStringLiteral("\nDa rivedere: ") +
                                Global->FormatNumber(int32_t(Count)));
}

// The window becomes the QObject parent and so deletes this object. Its menus, status bar, string
// list and table model are used at once, so they must exist before this runs.
TReviewCommands::TReviewCommands(TFormMain* Window) : QObject(Window), Form(Window) {
  QMenu* Edit = Form->mnuEdit;
  QAction* BeforeFind = Form->mnuEditFind;
  mnuEditNextToReview = new QAction(QStringLiteral("Successi&va da rivedere"), Edit);
  mnuEditNextToReview->setShortcut(Qt::CTRL | Qt::Key_R);
  mnuEditPrevToReview = new QAction(QStringLiteral("Precedente da rive&dere"), Edit);
  mnuEditPrevToReview->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
  mnuEditConfirm = new QAction(QStringLiteral("Conferma tradu&zione"), Edit);
  mnuEditConfirm->setShortcuts(
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Return, Qt::CTRL | Qt::SHIFT | Qt::Key_Enter});
  Edit->insertActions(BeforeFind, {mnuEditNextToReview, mnuEditPrevToReview, mnuEditConfirm});
  // Both insertions go before the same action, so the separator ends up between the three new
  // items and the find item.
  Edit->insertSeparator(BeforeFind);

  QMenu* File = Form->mnuFile;
  mnuFileCompareEarlier =
      new QAction(QStringLiteral("Con&fronta con un riferimento precedente..."), File);
  File->insertAction(Form->mnuFileSave, mnuFileCompareEarlier);

  labToReview = new QLabel(Form->sbStatus);
  labToReview->setToolTip(QStringLiteral(
      "Stringhe tradotte il cui testo di riferimento è cambiato dopo la traduzione"));
  Form->sbStatus->addPermanentWidget(labToReview);
  labToReview->hide();

  BindItem(mnuEditNextToReview, this, &TReviewCommands::mnuEditNextToReviewClick);
  BindItem(mnuEditPrevToReview, this, &TReviewCommands::mnuEditPrevToReviewClick);
  BindItem(mnuEditConfirm, this, &TReviewCommands::mnuEditConfirmClick);
  BindItem(mnuFileCompareEarlier, this, &TReviewCommands::mnuFileCompareEarlierClick);

  TTranslationSession& Session = Form->Session;
  Form->StringTableModel->SetReview(&Session.Review());
  connect(&Session, &TTranslationSession::ReviewChanged, this, &TReviewCommands::ShowCount);
  // A change in another row cannot alter the diff on display, so only the selected row refreshes
  // it.
  connect(&Session, &TTranslationSession::RowChanged, this, [this](qsizetype Row) {
    if (Row == Form->lvStrings->SelectedIndex())
      ShowDiff();
  });
  connect(&Session, &TTranslationSession::HistoryChanged, this, &TReviewCommands::EnableCommands);
  connect(Form->lvStrings, &TStringView::SelectItem, this, &TReviewCommands::ShowDiff);
  // Sets the initial state of the compare item, which is otherwise updated only when
  // HistoryChanged arrives.
  EnableCommands();
}

void TReviewCommands::mnuEditNextToReviewClick() {
  GoToRowToReview(true);
}

void TReviewCommands::mnuEditPrevToReviewClick() {
  GoToRowToReview(false);
}

// Searches from the selected row in the given direction, wrapping round the table, and selects the
// first match. A negative result means that no row qualifies, which is told to the user.
void TReviewCommands::GoToRowToReview(bool Forward) {
  try {
    // The search comes back to the row it starts from last: the text typed
    // into it is applied first, which may take its mark away.
    Form->ApplyTypedText(Form->lvStrings->SelectedIndex());
    const TReviewMarks& Marks = Form->Session.Review();
    const TRowSet Shown = Form->lvStrings->ShownSet();
    const qsizetype Row = FindRowWrapping(
        Form->StringTable, Form->lvStrings->SelectedIndex(), Forward, [&](qsizetype Candidate) {
          // Without a set of shown rows every marked row qualifies; with one, marked rows outside
          // it are skipped, so the message that nothing is left can appear while hidden rows are
          // still marked.
          return (!Shown || Shown(Candidate)) && Marks.IsMarked(Candidate);
        });
    if (Row >= 0)
      Form->GoToRow(int(Row));
    else
      ShowInformation(NoneToReview);
  } catch (const std::exception& E) {
    Global->ReportError(NavigationContext, ErrorMessage(E));
  }
}

void TReviewCommands::mnuEditConfirmClick() {
  try {
    const int Row = Form->lvStrings->SelectedIndex();
    // The shortcut can be pressed on any row, so no selection or an unmarked row ends the command
    // silently.
    if (Row < 0 || !Form->Session.Review().IsMarked(Row))
      return;
    // A text typed into the row is its new translation: applying it is the
    // confirmation.
    if (Form->HasTypedText())
      Form->ApplyTypedText(Row);
    else
      ReportSessionErrors(Form->Session.Confirm(Row), Form->strDefFile);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la conferma della traduzione"), ErrorMessage(E));
  }
}

void TReviewCommands::mnuFileCompareEarlierClick() {
  try {
    if (Form->strCurFile.isEmpty() || Form->blnReadOnly)
      return;
    // Earlier serves both ways: it goes in as the folder of the current reference file, where the
    // dialog starts, and holds the chosen file afterwards.
    QString Earlier = FolderPart(Form->strDefFile);
    if (!PlatformChooseFile(QStringLiteral("Scegliere il file di riferimento precedente"),
                            QStringLiteral("File di riferimento (*.deflng);;Tutti i file (*)"),
                            Earlier))
      return;
    const TTranslationSession::TCompareOutcome Outcome = Form->Session.CompareWithEarlier(Earlier);
    ReportSessionErrors(Outcome.Errors, Form->strDefFile);
    // After any error the outcome is not announced, since its count would read as the result of a
    // full comparison.
    if (!Outcome.Errors.empty())
      return;
    ShowInformation(
        Outcome.Marked == 0
            ? QStringLiteral("Nessuna nuova stringa da rivedere: i testi di riferimento delle "
                             "stringhe tradotte sono uguali a quelli di %1.")
                  .arg(FileNamePart(Earlier))
            : QStringLiteral("Stringhe da rivedere in più: %1 (il testo di riferimento è "
                             "diverso da quello di %2).")
                  .arg(Global->FormatNumber(int32_t(Outcome.Marked)), FileNamePart(Earlier)));
    // Tests all marks, not just the new ones: with Marked at 0 and three rows marked before, the
    // message says nothing new was found and the selection still moves to one of those three.
    if (Form->Session.Review().Count() > 0)
      GoToRowToReview(true);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il confronto con un riferimento precedente"),
                        ErrorMessage(E));
  }
}

void TReviewCommands::ShowCount() {
  const qsizetype Count = Form->Session.Review().Count();
  labToReview->setText(QStringLiteral("Da rivedere: ") + Global->FormatNumber(int32_t(Count)));
  labToReview->setVisible(Count > 0);
}

// Runs on each selection change and on changes to the selected row. EarlierText having a value is
// what decides whether the view is shown; no selection counts as no value.
void TReviewCommands::ShowDiff() {
  const int Row = Form->lvStrings->SelectedIndex();
  const std::optional<QString> Earlier =
      Row < 0 ? std::nullopt : Form->Session.Review().EarlierText(Row);
  TReviewDiffView* View = Form->txtReviewDiff;
  if (Earlier)
    View->ShowDiff(*Earlier, Form->Session.ReferenceText(Row));
  // isVisibleTo ignores whether the panel itself is on screen, so the comparison also holds while
  // the window is hidden. The memos are arranged again only when the view appears or disappears,
  // not at every row.
  if (View->isVisibleTo(Form->pnlEditingMemos) != Earlier.has_value()) {
    View->setVisible(Earlier.has_value());
    Form->pnlEditing->ArrangeMemos();
  }
}

// Uses the same condition that mnuFileCompareEarlierClick checks again before it acts.
void TReviewCommands::EnableCommands() {
  mnuFileCompareEarlier->setEnabled(!Form->strCurFile.isEmpty() && !Form->blnReadOnly);
}
