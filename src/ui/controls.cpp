/*
 * Gives Qt widgets the behaviour of dialog controls: a memo that exchanges its text with CR LF
 * breaks, a button that Enter presses, an edit that carries its label along, a status bar of
 * panels. The memo lets Enter and Escape pass unhandled, and PressDialogKey turns such a key into
 * a click on a window's default or cancel button. FollowEnabled and LimitSplitterDrag attach event
 * filters owned by the control or splitter they watch.
 */
#include "ui/controls.h"

#include "core/ansi.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

QString TMemo::Text() const {
  QString Content = toPlainText();
  Content.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  Content.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return SplitTextLines(Content + QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

void TMemo::SetText(const QString& Text) {
  // Setting a text clears the undo history and moves the cursor, so an equal one is left alone.
  // The comparison is with CR LF breaks: several lines parted by bare line feeds are set again.
  if (Text == this->Text())
    return;
  QStringList Lines = SplitTextLines(Text);
  // A final break stands for an empty last line: "a" with CR LF after it becomes the lines "a" and
  // "", so the memo shows two.
  if (Text.endsWith(QLatin1Char('\n')) || Text.endsWith(QLatin1Char('\r')))
    Lines.append(QString());
  setPlainText(Lines.join(QLatin1Char('\n')));
}

// The menu is shown without waiting for it, and goes when it closes.
void TMemo::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu* Menu = createStandardContextMenu(Event->pos());
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  if (!ContextActions.empty()) {
    Menu->addSeparator();
    for (QAction* Action : ContextActions)
      Menu->addAction(Action);
  }
  emit ContextMenuOpening(Menu, Event->pos());
  Menu->popup(Event->globalPos());
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ||
      Event->key() == Qt::Key_Escape) {
    // Ignored, the key goes on to the parent widget. Modifiers are not looked at, so Shift+Enter
    // adds no line either.
    Event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(Event);
}

void TMemo::focusInEvent(QFocusEvent* Event) {
  QPlainTextEdit::focusInEvent(Event);
  emit Entered();
}

void TMemo::focusOutEvent(QFocusEvent* Event) {
  QPlainTextEdit::focusOutEvent(Event);
  emit Exited();
}

bool TMemo::focusNextPrevChild(bool Next) {
  // Qt also calls this when the focused widget gets disabled, to move the focus on; QWidget does
  // that whatever the editor makes of Tab.
  if (!isEnabled())
    return QWidget::focusNextPrevChild(Next);
  return QPlainTextEdit::focusNextPrevChild(Next);
}

void TButton::keyPressEvent(QKeyEvent* Event) {
  // Enter on the number pad carries the keypad modifier, so that one is masked out; Ctrl+Enter
  // goes to QPushButton.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
      (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(Event);
}

// The label is a sibling of the edit, as it lies outside its rectangle, so moves and enabling must
// be passed on to it.
TLabeledEdit::TLabeledEdit(QWidget* Parent) : QLineEdit(Parent), Label(new QLabel(Parent)) {
  Label->setBuddy(this);
}

void TLabeledEdit::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  emit Entered();
}

void TLabeledEdit::moveEvent(QMoveEvent* Event) {
  QLineEdit::moveEvent(Event);
  PlaceLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent* Event) {
  QLineEdit::resizeEvent(Event);
  PlaceLabel();
}

void TLabeledEdit::changeEvent(QEvent* Event) {
  QLineEdit::changeEvent(Event);
  if (Event->type() == QEvent::EnabledChange)
    Label->setEnabled(isEnabled());
}

// An edit at x 100, y 10 and 24 high puts a label of 40 by 16 at x 57, y 14, in their parent's
// coordinates.
void TLabeledEdit::PlaceLabel() {
  constexpr int Spacing = 3;
  Label->adjustSize();
  Label->move(x() - Label->width() - Spacing, y() + (height() - Label->height()) / 2);
}

namespace {

// A panel of the status bar: its design width when the bar has room for it.
// When the bar is too narrow for every panel at its design width, a panel
// gives up its empty room but never its text, so that every text shows whole.
class TStatusPanel : public QLabel {
public:
  TStatusPanel(int Width, QWidget* Parent) : QLabel(Parent), DesignWidth(Width) {}
  // Only the preferred width is fixed; the minimum size hint stays QLabel's, which follows the
  // text.
  QSize sizeHint() const override { return {DesignWidth, QLabel::sizeHint().height()}; }

private:
  int DesignWidth;
};

} // namespace

TStatusBar::TStatusBar(const std::vector<int>& Widths, QWidget* Parent) : QStatusBar(Parent) {
  setSizeGripEnabled(true);
  for (size_t I = 0; I < Widths.size(); ++I) {
    auto* Panel = new TStatusPanel(Widths[I], this);
    Panel->setTextFormat(Qt::PlainText);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    // The last panel takes whatever width is left.
    const bool Last = I + 1 == Widths.size();
    if (!Last)
      Panel->setMaximumWidth(Widths[I]);
    addPermanentWidget(Panel, Last ? 1 : 0);
    Panels.push_back(Panel);
  }
}

QString TStatusBar::PanelText(int Index) const {
  return Panels.at(size_t(Index))->text();
}

void TStatusBar::SetPanelText(int Index, const QString& Text) {
  Panels.at(size_t(Index))->setText(Text);
}

bool PressDialogKey(QWidget* Window, int Key) {
  const bool Enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
  if (!Enter && Key != Qt::Key_Escape)
    return false;
  for (TButton* Button : Window->findChildren<TButton*>()) {
    const bool Chosen = Enter ? Button->isDefault() : Button->IsCancel();
    // A button hidden inside the window is passed over, even while the window itself is not shown.
    // The first match is clicked.
    if (Chosen && Button->isEnabled() && Button->isVisibleTo(Window)) {
      Button->click();
      return true;
    }
  }
  return false;
}

namespace {

class TEnabledFollower : public QObject {
public:
  TEnabledFollower(QAction* Followed, QWidget* Follower)
      : QObject(Follower), Action(Followed), Control(Follower) {
    Follower->installEventFilter(this);
    Follow();
  }

  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::EnabledChange)
      Follow();
    return false;
  }

private:
  void Follow() {
    // The action may be deleted before the control; the QPointer is null then.
    if (Action)
      Action->setEnabled(Control->isEnabled());
  }

  QPointer<QAction> Action;
  QWidget* Control;
};

class TSplitterDragLimits : public QObject {
public:
  TSplitterDragLimits(QSplitter* Limited,
                      const std::vector<std::pair<QWidget*, int>>& MinimumWidths)
      : QObject(Limited), Splitter(Limited), Minimums(MinimumWidths) {
    // Handle 0 is never shown by QSplitter. Panes added later get no filter on their handles.
    for (int I = 1; I < Limited->count(); ++I)
      Limited->handle(I)->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* Event) override {
    // The filter runs before the handle sees the event. The limits are thus in place when a drag
    // starts, and lifting them is queued so that they still hold while the splitter handles the
    // release.
    if (Event->type() == QEvent::MouseButtonPress)
      Apply(true);
    else if (Event->type() == QEvent::MouseButtonRelease)
      QMetaObject::invokeMethod(
          this, [this] { Apply(false); }, Qt::QueuedConnection);
    return false;
  }

private:
  void Apply(bool Dragging) {
    const bool Vertical = Splitter->orientation() == Qt::Vertical;
    for (const auto& [Pane, Minimum] : Minimums) {
      // A minimum of 120 holds during the drag only; afterwards 0 lets the pane shrink with the
      // window, and replaces any minimum set elsewhere.
      const int Extent = Dragging ? Minimum : 0;
      if (Vertical)
        Pane->setMinimumHeight(Extent);
      else
        Pane->setMinimumWidth(Extent);
    }
  }

  QSplitter* Splitter;
  std::vector<std::pair<QWidget*, int>> Minimums;
};

} // namespace

QString RowCountText(qsizetype Rows) {
  // Gives "1 riga" but "0 righe"; larger numbers are grouped as the default locale does.
  return QLocale().toString(Rows) +
         (Rows == 1 ? QStringLiteral(" riga") : QStringLiteral(" righe"));
}

void FollowEnabled(QAction* Action, QWidget* Control) {
  new TEnabledFollower(Action, Control);
}

void LimitSplitterDrag(QSplitter* Splitter, const std::vector<std::pair<QWidget*, int>>& Minimums) {
  new TSplitterDragLimits(Splitter, Minimums);
}
