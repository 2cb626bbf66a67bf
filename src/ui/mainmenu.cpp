/*
 * Fills a window's menu bar and gives an edit box its own keys, handing the actions back in one
 * structure for the caller to connect. Menus and items appear in the order they are created,
 * except in the File menu, where Exit is made first and the other items are inserted before it.
 * ShowRecentFolders can be called again whenever the list of folders changes, and rebuilds that
 * submenu from nothing.
 */
#include "ui/mainmenu.h"

#include <QAction>

namespace {

// The items of the File menu before Exit, each with its caption and its key:
// the commands of the file list, the language folders, then Save.
void CreateFileItems(QMainWindow* Window, TMainMenuControls& Menu) {
  // Each item goes in just before Exit, so the order of the calls below is the order in the menu.
  // An empty key sequence leaves an item without a shortcut.
  const auto AddItem = [Window, &Menu](const char* Caption, const QKeySequence& Key) {
    auto* Item = new QAction(QString::fromUtf8(Caption), Window);
    Item->setShortcut(Key);
    Menu.mnuFile->insertAction(Menu.mnuFileExit, Item);
    return Item;
  };
  Menu.mnuFileOpen = AddItem("&Apri", Qt::CTRL | Qt::Key_O);
  Menu.mnuFileNew = AddItem("&Nuovo...", Qt::CTRL | Qt::Key_N);
  Menu.mnuFileBackup = AddItem("&Backup", QKeySequence());
  Menu.mnuFileDelete = AddItem("&Cancella", QKeySequence());
  Menu.mnuFile->insertSeparator(Menu.mnuFileExit);
  Menu.mnuFileOpenFolder = AddItem("Apri car&tella...", Qt::CTRL | Qt::SHIFT | Qt::Key_O);
  Menu.mnuFileRecentFolders = new QMenu(QStringLiteral("Cartelle &recenti"), Menu.mnuFile);
  Menu.mnuFile->insertMenu(Menu.mnuFileExit, Menu.mnuFileRecentFolders);
  // With no folders to list yet, this leaves the submenu disabled until it is filled.
  ShowRecentFolders(Menu.mnuFileRecentFolders, {});
  Menu.mnuFile->insertSeparator(Menu.mnuFileExit);
  Menu.mnuFileSave = AddItem("&Salva", Qt::CTRL | Qt::Key_S);
  Menu.mnuFile->insertSeparator(Menu.mnuFileExit);
}

// The Edit menu between File and Help, each item with its caption and its key.
void CreateEditMenu(TMainMenuControls& Menu) {
  QMenu* Edit = Menu.mnuEdit = Menu.MainMenu1->addMenu(QStringLiteral("&Modifica"));
  const auto AddItem = [Edit](const char* Caption, const QKeySequence& Key) {
    QAction* Item = Edit->addAction(QString::fromUtf8(Caption));
    Item->setShortcut(Key);
    return Item;
  };
  Menu.mnuEditUndo = AddItem("&Annulla modifica", Qt::CTRL | Qt::Key_Z);
  Menu.mnuEditRedo = AddItem("R&ipeti modifica", Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  // This replaces the single key set by AddItem. The first of the list is the one the menu shows,
  // so Ctrl+Shift+Z stays visible while Ctrl+Y works as well.
  Menu.mnuEditRedo->setShortcuts({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
  Menu.mnuEditCopyReference = AddItem("Co&pia riferimento", Qt::CTRL | Qt::Key_B);
  Edit->addSeparator();
  Menu.mnuEditNextUntranslated = AddItem("&Successiva da tradurre", Qt::CTRL | Qt::Key_U);
  Menu.mnuEditPrevUntranslated =
      AddItem("&Precedente da tradurre", Qt::CTRL | Qt::SHIFT | Qt::Key_U);
  Edit->addSeparator();
  Menu.mnuEditNextProblem = AddItem("S&uccessiva con problemi", Qt::Key_F8);
  Menu.mnuEditPrevProblem = AddItem("P&recedente con problemi", Qt::SHIFT | Qt::Key_F8);
  Menu.mnuEditCheckFile = AddItem("&Verifica file", QKeySequence());
  Edit->addSeparator();
  Menu.mnuEditFind = AddItem("&Cerca", Qt::CTRL | Qt::Key_F);
  Menu.mnuEditFindNext = AddItem("&Trova successivo", Qt::Key_F3);
  Menu.mnuEditReplace = AddItem("Cerca e s&ostituisci...", Qt::CTRL | Qt::Key_H);
  Menu.mnuEditFilter = AddItem("&Filtra...", Qt::CTRL | Qt::Key_L);
}

// The View menu between Edit and Help: the zoom of the tables and edit boxes.
void CreateViewMenu(TMainMenuControls& Menu) {
  QMenu* View = Menu.mnuView = Menu.MainMenu1->addMenu(QStringLiteral("&Visualizza"));
  Menu.mnuViewZoomIn = View->addAction(QStringLiteral("&Ingrandisci"));
  // On many keyboards plus is Shift with the equals key; taking Ctrl+= too lets the user zoom in
  // without Shift.
  Menu.mnuViewZoomIn->setShortcuts({Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal});
  Menu.mnuViewZoomOut = View->addAction(QStringLiteral("&Riduci"));
  Menu.mnuViewZoomOut->setShortcut(Qt::CTRL | Qt::Key_Minus);
  Menu.mnuViewZoomReset = View->addAction(QStringLiteral("&Dimensione normale"));
  Menu.mnuViewZoomReset->setShortcut(Qt::CTRL | Qt::Key_0);
}

// These actions belong to the edit box and stand in no menu, so addAction on the box is what makes
// their keys work.
void CreateEditKeys(TMemo* EditBox, TMainMenuControls& Menu) {
  const auto AddEditKeys = [EditBox](const QList<QKeySequence>& Keys) {
    auto* Key = new QAction(EditBox);
    Key->setShortcuts(Keys);
    // The keys act only while the edit box itself has the focus; elsewhere in the window Ctrl+Up
    // and Ctrl+Down keep their usual meaning.
    Key->setShortcutContext(Qt::WidgetShortcut);
    EditBox->addAction(Key);
    return Key;
  };
  // Return is the key of the main block and Enter that of the keypad; Qt tells them apart, so both
  // are listed.
  Menu.actApplyAndNextUntranslated =
      AddEditKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
  Menu.actPrevTranslatable = AddEditKeys({Qt::CTRL | Qt::Key_Up});
  Menu.actNextTranslatable = AddEditKeys({Qt::CTRL | Qt::Key_Down});
}

} // namespace

// Exit has to exist before CreateFileItems, which inserts in front of it, and Help is added last
// so that Edit and View come to stand between it and File.
TMainMenuControls CreateMainMenu(QMainWindow* Window, TMemo* EditBox) {
  TMainMenuControls Menu;
  Menu.MainMenu1 = Window->menuBar();
  Menu.mnuFile = Menu.MainMenu1->addMenu(QString());
  Menu.mnuFileExit = Menu.mnuFile->addAction(QString());
  CreateFileItems(Window, Menu);
  CreateEditMenu(Menu);
  CreateEditKeys(EditBox, Menu);
  CreateViewMenu(Menu);
  Menu.mnuHelp = Menu.MainMenu1->addMenu(QString());
  Menu.mnuHelpAbout = Menu.mnuHelp->addAction(QString());
  return Menu;
}

void ShowRecentFolders(QMenu* Menu, const QStringList& Folders) {
  // Clearing deletes the actions the menu owns, so a pointer to an earlier item must not be kept
  // across a call.
  Menu->clear();
  for (qsizetype Index = 0; Index < Folders.size(); ++Index) {
    QString Folder = Folders[Index];
    // The ampersand before the number makes its first digit the access key, and one inside a path
    // is doubled to show as itself: "R&D" in third place becomes "&3 R&&D".
    QAction* Item =
        Menu->addAction(QLatin1Char('&') + QString::number(Index + 1) + QLatin1Char(' ') +
                        Folder.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The data takes the path from the list, since the local copy was changed by the doubling.
    Item->setData(Folders[Index]);
  }
  Menu->setEnabled(!Folders.isEmpty());
}
