#pragma once
// Controls with the behaviour the windows of the program rely on.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <vector>

class QAction;
class QMenu;

// A multi-line text box. Enter is left to the window (it presses the default
// button), assigning the text it already holds changes nothing, and when it is
// disabled while it has the focus the window chooses where the focus goes. Its
// context menu holds the box's own editing items and the window's items added
// by AddContextAction.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TMemo(QWidget* Parent = nullptr);
  // The text with every line break as CR LF.
  QString Text() const;
  // Assigns the text; CR LF, LF and lone CR all become line breaks.
  void SetText(const QString& Text);
  void SelectAll() { selectAll(); }
  // Adds an item of the window to the end of the context menu.
  void AddContextAction(QAction* Action) { ContextActions.push_back(Action); }

signals:
  void Entered();
  void Exited();
  // The context menu is about to open at Pos, in the box's coordinates: a
  // receiver may put items of its own at its top.
  void ContextMenuOpening(QMenu* Menu, const QPoint& Pos);

protected:
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

private:
  std::vector<QAction*> ContextActions;
};

// A push button that can be the window's default (Enter) or cancel (Escape)
// button. Enter presses the button that has the focus, as Space does.
class TButton : public QPushButton {
  Q_OBJECT
public:
  explicit TButton(QWidget* Parent = nullptr) : QPushButton(Parent) {}
  bool IsCancel() const { return Cancel; }
  void SetCancel(bool Value) { Cancel = Value; }

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  bool Cancel = false;
};

// A one-line edit box with its label on the left.
class TLabeledEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TLabeledEdit(QWidget* Parent = nullptr);
  QLabel* EditLabel() const { return Label; }

signals:
  void Entered();

protected:
  void focusInEvent(QFocusEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void PlaceLabel();
  QLabel* Label;
};

// A status bar of text panels with design widths; the last panel takes the
// rest. A bar too narrow for the design widths narrows the panels before the
// last, never below their texts.
class TStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TStatusBar(const std::vector<int>& Widths, QWidget* Parent = nullptr);
  int PanelCount() const { return int(Panels.size()); }
  QString PanelText(int Index) const;
  void SetPanelText(int Index, const QString& Text);

private:
  std::vector<QLabel*> Panels;
};

// The window's handling of Enter and Escape: the enabled default button of the
// window is pressed by Enter, the enabled cancel button by Escape. True when a
// button was pressed.
bool PressDialogKey(QWidget* Window, int Key);

// A count of rows as the windows say it: "1 riga", "21.212 righe" (the digits
// grouped as the user's locale groups them).
QString RowCountText(qsizetype Rows);

#include <QSplitter>

// Keeps the action enabled exactly while the control is enabled.
void FollowEnabled(QAction* Action, QWidget* Control);

// Limits that hold only while the user drags a splitter: each pane keeps its
// minimum extent during the drag, while the program may size the panes freely.
void LimitSplitterDrag(QSplitter* Splitter, const std::vector<std::pair<QWidget*, int>>& Minimums);
