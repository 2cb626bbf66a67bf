/*
 * Offers texts for reuse: a numbered list of suggestions, and a link to apply a text to further
 * rows. The pane changes no text itself; keys, double clicks and the link end in the signals
 * SuggestionChosen and ApplyAlikeChosen. ShowSuggestions fills the list and Texts together, so
 * that a row number, an index in Texts and the number in the signal agree. Offer and Withdraw
 * switch the link and its key as a pair.
 */
#include "ui/reusepane.h"

#include "ui/panecontrols.h"

#include <QVBoxLayout>

namespace {

const QKeySequence ApplyAlikeKey(Qt::CTRL | Qt::SHIFT | Qt::Key_A);

// A reference text with its words that differ in brackets.
QString MarkedReference(const TSuggestion& Suggestion) {
  // Done is the end of the part already copied, so the words must come in ascending order without
  // overlap. "Open the file" with a word at 5 of length 3 gives "Open [the] file"; with no words
  // the reference comes back unchanged.
  QString Marked;
  qsizetype Done = 0;
  for (const TWord& Word : Suggestion.Differing) {
    Marked += Suggestion.Reference.mid(Done, Word.Start - Done) + QLatin1Char('[') +
              Suggestion.Reference.mid(Word.Start, Word.Length) + QLatin1Char(']');
    Done = Word.Start + Word.Length;
  }
  return Marked + Suggestion.Reference.mid(Done);
}

// What a suggestion's row shows: its number, its text and its uses; and the
// reference text it was given to, unless it is the row's own.
QString SuggestionCaption(int Number, const TSuggestion& Suggestion) {
  const QString Caption =
      QStringLiteral("%1 %2 (%3×)").arg(Number).arg(Suggestion.Text).arg(Suggestion.Uses);
  if (Suggestion.Level == TSuggestionLevel::Same)
    return Caption;
  // A folded match is called "simile" and any other level shows its percentage, so a second line
  // may read "85% per «Open [the] file»".
  const QString Likeness = Suggestion.Level == TSuggestionLevel::Folded
                               ? QStringLiteral("simile")
                               : QStringLiteral("%1%").arg(Suggestion.Percent);
  return Caption + QStringLiteral("\n%1 per «%2»").arg(Likeness, MarkedReference(Suggestion));
}

} // namespace

TReusePane::TReusePane(QWidget* Parent) : QFrame(Parent) {
  labSuggestions = NewLabel(this);
  labSuggestions->setText(QStringLiteral("Suggerimenti:"));
  lstSuggestions = new QListWidget(this);
  // The keys choose a suggestion; Tab passes the list by.
  lstSuggestions->setFocusPolicy(Qt::NoFocus);
  lstSuggestions->setWordWrap(true);
  lstSuggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lnkApplyAlike = new QLabel(this);
  lnkApplyAlike->setWordWrap(true);
  lnkApplyAlike->setTextFormat(Qt::RichText);
  lnkApplyAlike->setToolTip(
      QStringLiteral("Applica il testo appena applicato anche alle righe non tradotte con lo "
                     "stesso riferimento, in un solo passo annullabile (%1)")
          .arg(ApplyAlikeKey.toString(QKeySequence::NativeText)));
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(3);
  Layout->addWidget(labSuggestions);
  Layout->addWidget(lstSuggestions, 1);
  Layout->addWidget(lnkApplyAlike);

  // Indexes count from 0 but keys and captions from 1: Ctrl+1 emits SuggestionChosen(0), for the
  // row numbered 1. Adding the actions to the pane makes their keys work without a menu.
  for (int I = 0; I < int(actTakeSuggestion.size()); ++I) {
    QAction* Take = actTakeSuggestion[size_t(I)] = new QAction(this);
    Take->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + I)));
    Take->setEnabled(false);
    addAction(Take);
    connect(Take, &QAction::triggered, this, [this, I] { emit SuggestionChosen(I); });
  }
  actApplyAlike = new QAction(this);
  actApplyAlike->setShortcut(ApplyAlikeKey);
  addAction(actApplyAlike);
  connect(actApplyAlike, &QAction::triggered, this, &TReusePane::ApplyAlikeChosen);
  connect(lnkApplyAlike, &QLabel::linkActivated, this, &TReusePane::ApplyAlikeChosen);
  // A double click sends the row's index, the same number its key would send.
  connect(lstSuggestions, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* Item) { emit SuggestionChosen(lstSuggestions->row(Item)); });
  // The pane starts with nothing to offer; this needs both the link and its action to exist.
  Withdraw();
}

void TReusePane::ShowSuggestions(const std::vector<TSuggestion>& Suggestions) {
  lstSuggestions->clear();
  Texts.clear();
  for (const TSuggestion& Suggestion : Suggestions) {
    Texts.push_back(Suggestion.Text);
    auto* Item =
        new QListWidgetItem(SuggestionCaption(int(Texts.size()), Suggestion), lstSuggestions);
    Item->setToolTip(Suggestion.Text);
  }
  // A key is enabled only if its row exists; with two suggestions Ctrl+3 does nothing. Rows beyond
  // the last key can still be double-clicked.
  for (size_t I = 0; I < actTakeSuggestion.size(); ++I)
    actTakeSuggestion[I]->setEnabled(I < Texts.size());
}

// This affects the label and the list; the keys keep the state ShowSuggestions gave them.
void TReusePane::EnableSuggestions(bool Enable) {
  labSuggestions->setEnabled(Enable);
  lstSuggestions->setEnabled(Enable);
}

// Number counts from 0, as in SuggestionChosen; one outside the list gives an empty string.
QString TReusePane::Suggestion(int Number) const {
  return Number >= 0 && size_t(Number) < Texts.size() ? Texts[size_t(Number)] : QString();
}

// One row has its own wording; 3 rows give "Applica anche alle 3 righe...". A later call replaces
// the earlier offer.
void TReusePane::Offer(qsizetype Rows) {
  const QString Offered =
      Rows == 1 ? QStringLiteral("Applica anche alla riga con lo stesso riferimento")
                : QStringLiteral("Applica anche alle %1 righe con lo stesso riferimento").arg(Rows);
  // The anchor makes the label clickable and so lets linkActivated fire; its target is just a
  // name.
  lnkApplyAlike->setText(QStringLiteral("<a href=\"alike\">%1</a>").arg(Offered));
  lnkApplyAlike->show();
  actApplyAlike->setEnabled(true);
}

// Disabling the action matters as much as hiding the link, since its key would otherwise still
// emit ApplyAlikeChosen. Calling this with nothing on offer does no harm.
void TReusePane::Withdraw() {
  lnkApplyAlike->hide();
  lnkApplyAlike->clear();
  actApplyAlike->setEnabled(false);
}
