/*
 * Turns the state of five filter fields into a TRowMatcher for the receivers of FilterChanged. A
 * change in a field only restarts a timer; Announce, reached from the timer, from Enter or from
 * Clear, reads the fields through Filter, compiles them and emits the signal if they compile.
 * Fields sets the order in which eventFilter moves the focus on Tab.
 */
#include "ui/filterbar.h"

#include "ui/controls.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <algorithm>

namespace {

// How long the fields stay unchanged before the filter follows them.
constexpr int PauseMs = 100;

// The selector confines the colour to the line edit; a bare declaration would also tint the
// tooltip that carries the error.
const QString InvalidStyle = QStringLiteral("QLineEdit { background: #ffd6d6; }");

} // namespace

TFilterBar::TFilterBar(QWidget* Parent) : QFrame(Parent) {
  auto* Grid = new QGridLayout(this);
  Grid->setContentsMargins(0, 0, 0, 0);
  Grid->setHorizontalSpacing(6);
  Grid->setVerticalSpacing(3);
  auto* TextLabel = new QLabel(QStringLiteral("Filtro:"), this);
  edtFilter = new QLineEdit(this);
  edtFilter->setPlaceholderText(QStringLiteral("testo da cercare nelle righe"));
  edtFilter->setClearButtonEnabled(true);
  chkRegex = new QCheckBox(QStringLiteral("regex"), this);
  chkRegex->setToolTip(QStringLiteral("Il testo è un'espressione regolare"));
  labCount = new QLabel(this);
  labCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* ColumnLabel = new QLabel(QStringLiteral("in:"), this);
  cmbColumn = new QComboBox(this);
  cmbColumn->addItems({QStringLiteral("tutte le colonne"), QStringLiteral("identificativo"),
                       QStringLiteral("riferimento"), QStringLiteral("traduzione")});
  cmbKind = new QComboBox(this);
  cmbKind->addItems({QStringLiteral("tutte"), QStringLiteral("da tradurre"),
                     QStringLiteral("tradotte"), QStringLiteral("con problemi"),
                     QStringLiteral("da rivedere")});
  chkStringsOnly = new QCheckBox(QStringLiteral("solo stringhe"), this);
  chkStringsOnly->setToolTip(
      QStringLiteral("Nasconde le righe vuote, i commenti e le righe di struttura"));

  Grid->addWidget(TextLabel, 0, 0);
  Grid->addWidget(edtFilter, 0, 1, 1, 3);
  Grid->addWidget(chkRegex, 0, 4);
  Grid->addWidget(ColumnLabel, 1, 0);
  Grid->addWidget(cmbColumn, 1, 1);
  Grid->addWidget(cmbKind, 1, 2);
  Grid->addWidget(chkStringsOnly, 1, 3);
  Grid->addWidget(labCount, 1, 4);
  Grid->setColumnStretch(3, 1);

  for (QWidget* Field : Fields()) {
    // ClickFocus takes the field out of Qt's own Tab chain, so the event filter has to move the
    // focus between the fields.
    Field->setFocusPolicy(Qt::ClickFocus);
    Field->installEventFilter(this);
  }

  Pause.setSingleShot(true);
  Pause.setInterval(PauseMs);
  connect(&Pause, &QTimer::timeout, this, &TFilterBar::Announce);
  // Starting a running timer begins its wait again: changes at 0, 60 and 120 ms give one
  // announcement at about 220 ms. The connections come after the combo boxes are filled, since the
  // first items move the index from -1 to 0 and would start the timer.
  const auto Restart = [this] { Pause.start(); };
  connect(edtFilter, &QLineEdit::textChanged, this, Restart);
  connect(chkRegex, &QCheckBox::toggled, this, Restart);
  connect(cmbColumn, &QComboBox::currentIndexChanged, this, Restart);
  connect(cmbKind, &QComboBox::currentIndexChanged, this, Restart);
  connect(chkStringsOnly, &QCheckBox::toggled, this, Restart);
}

TRowFilter TFilterBar::Filter() const {
  TRowFilter Filter;
  Filter.Text = edtFilter->text();
  Filter.Regex = chkRegex->isChecked();
  // The column items are in the order of the table's columns, "all" first.
  static constexpr TFilterColumn Columns[] = {TFilterColumn::All, TFilterColumn::Id,
                                              TFilterColumn::Reference, TFilterColumn::Translation};
  // A combo box without a current item reports -1, which counts here as 0, the "all" entry.
  Filter.Column = Columns[std::max(0, cmbColumn->currentIndex())];
  // The index is cast as it is, so the items of cmbKind must stay in the order of the values of
  // TFilterKind.
  Filter.Kind = TFilterKind(std::max(0, cmbKind->currentIndex()));
  Filter.StringsOnly = chkStringsOnly->isChecked();
  return Filter;
}

void TFilterBar::Clear() {
  edtFilter->clear();
  chkRegex->setChecked(false);
  cmbColumn->setCurrentIndex(0);
  cmbKind->setCurrentIndex(0);
  chkStringsOnly->setChecked(false);
  // The setters above start the timer for each field they change; announcing now stops it, so
  // clearing several fields gives one signal.
  Announce();
}

void TFilterBar::FocusText() {
  edtFilter->setFocus(Qt::ShortcutFocusReason);
  edtFilter->selectAll();
}

void TFilterBar::ShowCount(int Rows) {
  labCount->setText(RowCountText(Rows));
}

void TFilterBar::Announce() {
  // Without this, Enter pressed during the wait would be followed by a second announcement of the
  // same fields.
  Pause.stop();
  const TRowMatcher Matcher(Filter());
  edtFilter->setStyleSheet(Matcher.IsValid() ? QString() : InvalidStyle);
  edtFilter->setToolTip(Matcher.IsValid() ? QString()
                                          : QStringLiteral("Espressione regolare non valida: ") +
                                                Matcher.Error());
  if (Matcher.IsValid())
    emit FilterChanged(Matcher);
}

std::vector<QWidget*> TFilterBar::Fields() const {
  return {edtFilter, chkRegex, cmbColumn, cmbKind, chkStringsOnly};
}

// Tab and Shift+Tab go from field to field; past the last field (before the
// first) they go on as the window has them.
bool TFilterBar::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress)
    return false;
  const auto* Key = static_cast<QKeyEvent*>(Event);
  const bool Back = Key->key() == Qt::Key_Backtab ||
                    (Key->key() == Qt::Key_Tab && (Key->modifiers() & Qt::ShiftModifier));
  if (!Back && Key->key() != Qt::Key_Tab)
    return false;
  const std::vector<QWidget*> Order = Fields();
  // With five fields, Tab on the first gives 0 + 1 = 1, the regex box; Tab on the last gives 5 and
  // Shift+Tab on the first gives -1, both outside the range and left to Qt.
  const auto Place =
      std::find(Order.begin(), Order.end(), Watched) - Order.begin() + (Back ? -1 : 1);
  if (Place < 0 || Place >= qsizetype(Order.size()))
    return false;
  Order[size_t(Place)]->setFocus(Qt::TabFocusReason);
  return true;
}

void TFilterBar::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
  case Qt::Key_Escape:
    Clear();
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    Announce();
    break;
  default:
    // The base class ignores the key, so it travels on to the parent widget; Enter and Escape are
    // accepted and end here.
    QFrame::keyPressEvent(Event);
    return;
  }
  Event->accept();
}
