/*
 * Lays out the language file list, the details panel and the file buttons, and fills them when
 * told to. Rows are identified by their caption, the file name without its folder: AddFiles writes
 * it, and RowOf and SelectFile search by it. Only Enter and Delete are wired here, to buttons; the
 * pane does not react to a selection itself, so its user must call ShowSelection and the methods
 * that fill the details when the selection changes.
 */
#include "ui/langfilespane.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/paths.h"
#include "ui/anchors.h"
#include "ui/focusframe.h"
#include "ui/panecontrols.h"

namespace {

// The size text of a listed file. A file that cannot be opened is reported (the
// error names it) and gets no size text; the list goes on.
QString SizeTextOf(const QString& File) {
  try {
    return Global->FormatFileSize(double(Global->FileSizeOf(File)));
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante l'aggiornamento della lista dei file linguaggio disponibili"),
        ErrorMessage(E));
    return QString();
  }
}

} // namespace

TLangFilesPane::TLangFilesPane(QWidget* Parent) : QFrame(Parent) {
  LowerPanel(this);
  // The design size, so that the anchors measure from it.
  resize(210, 273);
  // Made first, so that the title, the list and the details panel, which overlap it, are stacked
  // above it.
  Shape1 = NewWhitePanel(this);
  PlaceControl(Shape1, 1, 1, 208, 207, akAll);
  labLangFilesTitle = NewLabel(this, true);
  PlaceControl(labLangFilesTitle, 6, 12, 171, 13, akLeft | akTop);
  lvLangFiles = new TListView(this);
  lvLangFiles->setColumnCount(2);
  lvLangFiles->setHeaderHidden(true);
  lvLangFiles->setColumnWidth(0, 120);
  lvLangFiles->setColumnWidth(1, 76);
  // Set before rows exist, because TListView applies column alignments as it appends a row.
  lvLangFiles->SetColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  lvLangFiles->setFrameShape(QFrame::NoFrame);
  ShowFocusFrame(lvLangFiles);
  KeepSelectionVisible(lvLangFiles);
  // At the design size the list ends at 35 + 84 = 119, just above the details panel at 123.
  PlaceControl(lvLangFiles, 5, 35, 200, 84, akAll);
  pnlSelFileInfo = NewWhitePanel(this);
  pnlSelFileInfo->hide();
  PlaceControl(pnlSelFileInfo, 2, 123, 183, 81, akLeft | akBottom);
  // The labels are children of the panel: they hide and show with it, and their positions count
  // from its corner.
  labSelLangFile = NewLabel(pnlSelFileInfo, true);
  PlaceControl(labSelLangFile, 4, 4, 171, 13, akLeft | akTop);
  labFileSize = NewLabel(pnlSelFileInfo);
  PlaceControl(labFileSize, 16, 28, 161, 13, akLeft | akTop);
  labNumStrings = NewLabel(pnlSelFileInfo);
  PlaceControl(labNumStrings, 16, 44, 161, 13, akLeft | akTop);
  labDateTime = NewLabel(pnlSelFileInfo);
  PlaceControl(labDateTime, 16, 60, 161, 13, akLeft | akTop);
  btnBackup = NewButton(this, 45, 212, akRight | akBottom);
  btnDelete = NewButton(this, 128, 212, akRight | akBottom);
  btnNew = NewButton(this, 45, 243, akRight | akBottom);
  btnOpen = NewButton(this, 128, 243, akRight | akBottom);
  // Enter on a row presses Apri, Delete presses Cancella; neither does anything
  // while its button is disabled.
  connect(lvLangFiles, &TListView::EnterPressed, btnOpen, &QAbstractButton::click);
  connect(lvLangFiles, &TListView::DeletePressed, btnDelete, &QAbstractButton::click);

  labLangFilesTitle->setText(QStringLiteral("Elenco file linguaggio:"));
  btnBackup->setText(QStringLiteral("Backup"));
  btnDelete->setText(QStringLiteral("Cancella"));
  btnNew->setText(QStringLiteral("Nuovo..."));
  btnOpen->setText(QStringLiteral("Apri"));
}

void TLangFilesPane::ShowSelection(bool Selected) {
  pnlSelFileInfo->setVisible(Selected);
  // Nuovo follows the selection like the other three buttons.
  for (TButton* Button : {btnNew, btnOpen, btnBackup, btnDelete})
    Button->setEnabled(Selected);
}

void TLangFilesPane::ShowFileHeading(const QString& Name, const QString& SizeText) {
  labSelLangFile->setText(Name);
  labFileSize->setText(SizeText);
}

void TLangFilesPane::ShowFileDetails(int64_t Strings, const QString& DateTime) {
  labNumStrings->setText(Global->FormatNumber(int32_t(Strings)) +
                         QStringLiteral(" stringhe totali"));
  labDateTime->setText(DateTime);
}

void TLangFilesPane::AddFiles(const QStringList& Files) {
  // The size is read through File as given, while the caption keeps only the name, so a lookup
  // with a folder in it finds nothing.
  for (const QString& File : Files)
    Global->AddListRow(lvLangFiles, FileNamePart(File), {SizeTextOf(File)}, 0);
}

void TLangFilesPane::ShowFileSize(QTreeWidgetItem* Row, const QString& File) {
  // Sub-item 0 is column 1, the first after the caption. The size in the details panel is a
  // separate label and does not change here.
  TListView::SetSubItem(Row, 0, SizeTextOf(File));
}

QTreeWidgetItem* TLangFilesPane::RowOf(const QString& Name) const {
  // The comparison is exact, upper and lower case included, and the first match wins.
  for (int Index = 0; Index < lvLangFiles->RowCount(); ++Index)
    if (TListView::Caption(lvLangFiles->Row(Index)) == Name)
      return lvLangFiles->Row(Index);
  return nullptr;
}

const QTreeWidgetItem* TLangFilesPane::SelectFile(const QString& Name) {
  QTreeWidgetItem* Row = RowOf(Name);
  // An unlisted name leaves the current selection as it was. Selecting a row that was not yet
  // selected emits SelectItem before this method returns, so directly connected receivers have
  // already run.
  if (Row)
    lvLangFiles->SelectRow(lvLangFiles->indexOfTopLevelItem(Row));
  return Row;
}
