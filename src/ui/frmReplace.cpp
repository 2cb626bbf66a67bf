#include "ui/frmReplace.h"

#include "ui/controls.h"
#include "ui/focusframe.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int FoundRole = Qt::UserRole;

// A text of the preview on one line: its line breaks shown as a mark.
QString OnOneLine(QString Text) {
  return Text.replace(QStringLiteral("\r\n"), QStringLiteral(" \u21b5 "))
      .replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 "));
}

} // namespace

TFormReplace::TFormReplace(QWidget* Parent, const TStringTable& Strings)
    : QDialog(Parent), Table(Strings) {
  setAttribute(Qt::WA_DeleteOnClose);
  if (Parent)
    setFont(Parent->font());
  setWindowTitle(QStringLiteral("Cerca e sostituisci"));
  resize(720, 420);

  edtFind = new QLineEdit(this);
  edtReplacement = new QLineEdit(this);
  edtReplacement->setToolTip(
      QStringLiteral("Con un'espressione regolare, \\1, \\2, ... sono i gruppi trovati"));
  chkRegularExpression = new QCheckBox(QStringLiteral("&espressione regolare"), this);
  chkCaseSensitive = new QCheckBox(QStringLiteral("&maiuscole/minuscole"), this);
  chkFilteredRows = new QCheckBox(QStringLiteral("solo nelle righe &filtrate"), this);
  chkFilteredRows->setEnabled(false);
  chkOutsideLiterals = new QCheckBox(QStringLiteral("anche fuori dalle strin&ghe"), this);
  chkOutsideLiterals->setToolTip(
      QStringLiteral("Cerca anche nel codice fuori dagli apici: #13#10, +, commenti, ;"));
  btnPreview = new QPushButton(QStringLiteral("&Anteprima"), this);

  labStatus = new QLabel(this);
  labStatus->setTextFormat(Qt::PlainText);
  labStatus->setWordWrap(true);

  tvPreview = new QTreeWidget(this);
  tvPreview->setColumnCount(3);
  tvPreview->setHeaderLabels(
      {QStringLiteral("Id"), QStringLiteral("Stringa attuale"), QStringLiteral("Nuova stringa")});
  tvPreview->setRootIsDecorated(false);
  tvPreview->setUniformRowHeights(true);
  tvPreview->setAllColumnsShowFocus(true);
  tvPreview->header()->setStretchLastSection(true);
  tvPreview->setColumnWidth(0, 160);
  tvPreview->setColumnWidth(1, 240);
  ShowFocusFrame(tvPreview);

  auto* Buttons = new QDialogButtonBox(this);
  btnReplace = Buttons->addButton(QStringLiteral("&Sostituisci"), QDialogButtonBox::AcceptRole);
  Buttons->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btnReplace, &QPushButton::clicked, this, &TFormReplace::ChooseReplace);
  connect(btnPreview, &QPushButton::clicked, this, &TFormReplace::ShowPreview);
  connect(tvPreview, &QTreeWidget::itemChanged, this, &TFormReplace::ShowTickedCount);
  for (QLineEdit* Edit : {edtFind, edtReplacement})
    connect(Edit, &QLineEdit::textChanged, this, &TFormReplace::ClearPreview);
  for (QCheckBox* Option :
       {chkRegularExpression, chkCaseSensitive, chkFilteredRows, chkOutsideLiterals})
    connect(Option, &QCheckBox::toggled, this, &TFormReplace::ClearPreview);

  auto* Fields = new QFormLayout;
  Fields->addRow(QStringLiteral("&Cerca:"), edtFind);
  Fields->addRow(QStringLiteral("S&ostituisci con:"), edtReplacement);
  auto* Options = new QHBoxLayout;
  for (QWidget* Option : std::initializer_list<QWidget*>{chkRegularExpression, chkCaseSensitive,
                                                         chkFilteredRows, chkOutsideLiterals})
    Options->addWidget(Option);
  Options->addStretch();
  Options->addWidget(btnPreview);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Fields);
  Layout->addLayout(Options);
  Layout->addWidget(labStatus);
  Layout->addWidget(tvPreview);
  Layout->addWidget(Buttons);
  ClearPreview();
  edtFind->setFocus();
}

void TFormReplace::SetFilteredRows(std::vector<qsizetype> Rows) {
  FilteredRows = std::move(Rows);
  chkFilteredRows->setEnabled(true);
}

TReplaceQuery TFormReplace::Query() const {
  return {edtFind->text(), edtReplacement->text(), chkRegularExpression->isChecked(),
          chkCaseSensitive->isChecked(), chkOutsideLiterals->isChecked()};
}

void TFormReplace::ShowPreview() {
  ClearPreview();
  TResult<std::vector<TRowReplacement>> Result =
      chkFilteredRows->isChecked() ? FindReplacements(Table, Query(), FilteredRows)
                                   : FindReplacements(Table, Query());
  if (!Result) {
    labStatus->setText(Result.Error().Text.left(1).toUpper() + Result.Error().Text.mid(1) +
                       QLatin1Char('.'));
    edtFind->setFocus();
    return;
  }
  Found = std::move(*Result);
  QList<QTreeWidgetItem*> Items;
  Items.reserve(qsizetype(Found.size()));
  for (size_t Index = 0; Index < Found.size(); ++Index) {
    const TRowReplacement& Row = Found[Index];
    const TStringRow& Old = Table.Row(Row.Row);
    auto* Item = new QTreeWidgetItem({Old.Id, OnOneLine(Old.Current), OnOneLine(Row.New)});
    Item->setData(0, FoundRole, qulonglong(Index));
    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    Item->setCheckState(0, Qt::Checked);
    Item->setToolTip(1, Old.Current);
    Item->setToolTip(2, Row.New);
    Items.append(Item);
  }
  const QSignalBlocker Quiet(tvPreview);
  tvPreview->addTopLevelItems(Items);
  if (Items.isEmpty()) {
    labStatus->setText(QStringLiteral("Nessuna riga da sostituire."));
    return;
  }
  tvPreview->setCurrentItem(Items.first(), 0);
  ShowTickedCount();
  btnReplace->setDefault(true);
  tvPreview->setFocus();
}

void TFormReplace::ClearPreview() {
  Found.clear();
  {
    const QSignalBlocker Quiet(tvPreview);
    tvPreview->clear();
  }
  labStatus->setText(QStringLiteral("Invio o Anteprima per vedere le righe da sostituire."));
  btnReplace->setEnabled(false);
  btnPreview->setDefault(true);
}

void TFormReplace::ShowTickedCount() {
  qsizetype Ticked = 0;
  for (int Item = 0; Item < tvPreview->topLevelItemCount(); ++Item)
    Ticked += IsTicked(Item);
  labStatus->setText(QStringLiteral("Trovate: %1; da sostituire: %2 (Spazio toglie o "
                                    "rimette la spunta).")
                         .arg(RowCountText(qsizetype(Found.size())), RowCountText(Ticked)));
  btnReplace->setEnabled(Ticked > 0);
}

bool TFormReplace::IsTicked(int Item) const {
  return tvPreview->topLevelItem(Item)->checkState(0) == Qt::Checked;
}

std::vector<TRowReplacement> TFormReplace::TickedReplacements() const {
  std::vector<TRowReplacement> Ticked;
  for (int Item = 0; Item < tvPreview->topLevelItemCount(); ++Item)
    if (IsTicked(Item))
      Ticked.push_back(
          Found[size_t(tvPreview->topLevelItem(Item)->data(0, FoundRole).toULongLong())]);
  return Ticked;
}

void TFormReplace::ChooseReplace() {
  const std::vector<TRowReplacement> Ticked = TickedReplacements();
  if (Ticked.empty())
    return;
  // The preview goes before the rows are applied: over a million rows, its
  // lines and what it found would stay beside the new step until the dialog
  // is gone.
  ClearPreview();
  // Closed first, so that the window that applies them has the keyboard again.
  accept();
  emit ReplaceChosen(Ticked);
}
