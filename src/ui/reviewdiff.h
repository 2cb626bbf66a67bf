#pragma once
// What changed in the reference text of a row to review: the text it was
// translated against and the text now, one above the other, the words removed
// struck through in red and the words added underlined in green.

#include <QString>
#include <QTextBrowser>

// The two texts as rich text, each under its caption.
QString ReviewDiffHtml(const QString& Earlier, const QString& Now);

class TReviewDiffView : public QTextBrowser {
  Q_OBJECT
public:
  explicit TReviewDiffView(QWidget* Parent = nullptr);
  // Shows what changed from Earlier to Now.
  void ShowDiff(const QString& Earlier, const QString& Now);
};
