// Reusing what the file already holds: the reference text copied into the
// edit box, the suggestions for the selected row taken into it, and the offer,
// after an apply, to apply the same text to the untranslated rows with the same
// reference text, as one step of the history.

#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/consistency.h"
#include "core/suggestions.h"

#include <QTextCursor>

namespace {

// The suggestions the list shows.
constexpr qsizetype ShownSuggestions = 5;

} // namespace

// A text put into the edit box to be edited there: nothing is applied.
void TFormMain::PutIntoEditBox(const QString& Text) {
  if (lvStrings->SelectedIndex() < 0 || !memEditString->isEnabled())
    return;
  memEditString->SetText(Text);
  memEditString->setFocus();
  memEditString->moveCursor(QTextCursor::End);
}

void TFormMain::mnuEditCopyReferenceClick() {
  try {
    const int Index = lvStrings->SelectedIndex();
    if (StringTable.IsValidRow(Index))
      PutIntoEditBox(StringTable.Row(Index).Default);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la copia della stringa di riferimento"),
                        ErrorMessage(E));
  }
}

void TFormMain::TakeSuggestion(int Number) {
  try {
    if (const QString Text = pnlReuse->Suggestion(Number); !Text.isEmpty())
      PutIntoEditBox(Text);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'uso del suggerimento"), ErrorMessage(E));
  }
}

void TFormMain::ShowSuggestions() {
  try {
    const int Index = lvStrings->SelectedIndex();
    pnlReuse->ShowSuggestions(StringTable.IsEditable(Index)
                                  ? SuggestionsFor(References.Index(), Index, ShownSuggestions)
                                  : std::vector<TSuggestion>());
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la ricerca dei suggerimenti"), ErrorMessage(E));
  }
}

// Offers to apply the text of the row just applied to the untranslated rows
// with its reference text; an earlier offer gives way.
void TFormMain::OfferApplyAlike(int Index) {
  intAlikeRow = -1;
  pnlReuse->Withdraw();
  if (StringTable.Row(Index).Current.isEmpty())
    return;
  const std::vector<qsizetype> Rows = UntranslatedAlike(References.Index(), Index);
  if (Rows.empty())
    return;
  intAlikeRow = Index;
  pnlReuse->Offer(qsizetype(Rows.size()));
}

void TFormMain::lnkApplyAlikeClick() {
  try {
    if (!pnlReuse->Offered() || !StringTable.IsValidRow(intAlikeRow))
      return;
    // The text typed into the selected row is applied first, as a step of its own.
    const int Selected = lvStrings->SelectedIndex();
    ApplyTypedText(Selected);
    const int Source = intAlikeRow;
    std::vector<TRowReplacement> Rows;
    for (const qsizetype Row : UntranslatedAlike(References.Index(), Source))
      Rows.push_back({Row, StringTable.Row(Source).Current});
    ReportSessionErrors(Session.ApplyMany(Rows));
    if (StringTable.IsEditable(Selected))
      ShowRowText(Selected);
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante l'applicazione alle righe con lo stesso riferimento"),
        ErrorMessage(E));
  }
}
