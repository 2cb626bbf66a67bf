#pragma once
// The language file pane: the list of the language folder's translation files
// on a white ground, the details of the selected file under it, and the file
// commands' buttons.

#include "ui/controls.h"
#include "ui/listview.h"

#include <cstdint>

// The controls of the pane, named as the window names them.
struct TLangFilesControls {
  QFrame* Shape1 = nullptr;
  QLabel* labLangFilesTitle = nullptr;
  TListView* lvLangFiles = nullptr;
  QFrame* pnlSelFileInfo = nullptr;
  QLabel* labSelLangFile = nullptr;
  QLabel* labFileSize = nullptr;
  QLabel* labNumStrings = nullptr;
  QLabel* labDateTime = nullptr;
  TButton* btnBackup = nullptr;
  TButton* btnDelete = nullptr;
  TButton* btnNew = nullptr;
  TButton* btnOpen = nullptr;
};

class TLangFilesPane : public QFrame, public TLangFilesControls {
  Q_OBJECT
public:
  explicit TLangFilesPane(QWidget* Parent);

  // The details and the buttons are there while a file of the list is selected.
  void ShowSelection(bool Selected);
  // The name and the size text of the selected file.
  void ShowFileHeading(const QString& Name, const QString& SizeText);
  // The count of the selected file's strings and the time it was written.
  void ShowFileDetails(int64_t Strings, const QString& DateTime);
  // Adds rows for the files, each with its name and size text, in the order given.
  void AddFiles(const QStringList& Files);
  // Shows the size of File, now, in its row.
  void ShowFileSize(QTreeWidgetItem* Row, const QString& File);
  // The row of the file named Name; null when it is not listed.
  QTreeWidgetItem* RowOf(const QString& Name) const;
  // Selects the row of the file named Name, and returns it; null when it is not listed.
  const QTreeWidgetItem* SelectFile(const QString& Name);
};
