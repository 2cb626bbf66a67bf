/*
 * Builds one rich text from the word diff of two reference texts and puts it in a browser that
 * starts hidden. Both sides come from a single WordDiff call, and each goes through SideHtml with
 * its own style. ShowDiff replaces the content but leaves showing the view to its caller.
 */
#include "ui/reviewdiff.h"

#include "core/worddiff.h"

namespace {

// The parts of one side, the changed ones in the style given.
QString SideHtml(const std::vector<TDiffPart>& Parts, const QString& ChangedStyle) {
  QString Html;
  for (const TDiffPart& Part : Parts) {
    // Escaped before the tags go round it, so that a text such as a<b shows as typed and is not
    // read as markup.
    const QString Text = Part.Text.toHtmlEscaped();
    Html += Part.Changed ? QStringLiteral("<span style=\"%1\">%2</span>").arg(ChangedStyle, Text)
                         : Text;
  }
  return Html;
}

} // namespace

QString ReviewDiffHtml(const QString& Earlier, const QString& Now) {
  const TWordDiff Diff = WordDiff(Earlier, Now);
  return QStringLiteral("<div style=\"white-space: pre-wrap\"><b>Riferimento alla "
                        "traduzione:</b><br>%1<br><b>Riferimento ora:</b><br>%2</div>")
      .arg(SideHtml(Diff.Old, QStringLiteral("color: #c00000; text-decoration: line-through")),
           SideHtml(Diff.New, QStringLiteral("color: #007000; text-decoration: underline; "
                                             "font-weight: bold")));
}

TReviewDiffView::TReviewDiffView(QWidget* Parent) : QTextBrowser(Parent) {
  setFocusPolicy(Qt::NoFocus);
  setOpenLinks(false);
  setToolTip(QStringLiteral("Il testo di riferimento è cambiato dopo la traduzione: le parole "
                            "tolte sono barrate, quelle aggiunte sottolineate"));
  hide();
}

void TReviewDiffView::ShowDiff(const QString& Earlier, const QString& Now) {
  setHtml(ReviewDiffHtml(Earlier, Now));
}
