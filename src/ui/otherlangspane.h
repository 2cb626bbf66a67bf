#pragma once
// The other languages pane, beside the editing panel: for the selected
// identifier, one line per other translation file of the folder with its name
// and its value, or "non tradotta". It only shows; nothing in it is edited.

#include "core/otherlanguages.h"
#include "ui/controls.h"

#include <QTreeWidget>

// The controls of the pane, named as the window names them.
struct TOtherLangsControls {
  QLabel* labOtherLangs = nullptr;
  QTreeWidget* lvOtherLangs = nullptr;
};

class TOtherLangsPane : public QFrame, public TOtherLangsControls {
  Q_OBJECT
public:
  // The text of a file that lacks the identifier or holds it empty.
  static const QString Untranslated;

  explicit TOtherLangsPane(QWidget* Parent);

  // Shows the value of Id in each of Languages; an empty Id (a separator or a
  // structure row, or no row) shows nothing. Reading tells that the languages
  // are being read. Tab reaches the list while it shows a line.
  void ShowValues(const TOtherLanguages& Languages, const QString& Id, bool Reading);
};
