#pragma once
// The review of the rows whose reference text changed after their translation
// was made: the items of the Modifica menu that go to the next or previous row
// to review and confirm a translation, the item of the File menu that compares
// the open file with an earlier reference file, the count of the rows to review
// in the status bar, and what changed in the reference text of the row shown
// in the editing panel.

#include "session/translationsession.h"
#include "ui/frmCheckFile.h"

#include <QLabel>
#include <QObject>
#include <vector>

class QAction;
class TFormMain;

// The text of a row to review among the entries of Verifica file.
inline const QString ReferenceChangedText =
    QStringLiteral("riferimento cambiato dopo la traduzione");

// Adds an entry for every row to review to the entries of Verifica file, all
// in the order of the table.
void AddReviewEntries(const TTranslationSession& Session,
                      std::vector<TFormCheckFile::TEntry>& Entries);
// Adds the count of the rows to review to the summary of Verifica file.
void ShowReviewCount(const TTranslationSession& Session, TFormCheckFile* Dialog);

class TReviewCommands : public QObject {
  Q_OBJECT
public:
  // Adds the items to the window's menus and the count to its status bar, and
  // follows its session and its selection.
  explicit TReviewCommands(TFormMain* Window);

  QAction* mnuEditNextToReview;
  QAction* mnuEditPrevToReview;
  QAction* mnuEditConfirm;
  QAction* mnuFileCompareEarlier;
  QLabel* labToReview;

  void mnuEditNextToReviewClick();
  void mnuEditPrevToReviewClick();
  void mnuEditConfirmClick();
  void mnuFileCompareEarlierClick();

private:
  void GoToRowToReview(bool Forward);
  void ShowCount();
  // Shows what changed in the reference text of the selected row, when it is
  // to review; hides it otherwise.
  void ShowDiff();
  void EnableCommands();

  TFormMain* Form;
};
