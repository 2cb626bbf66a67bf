#include "ui/shortcutpriority.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// True when the action's shortcut answers while Field has the focus.
bool ReachesField(const QAction* Action, const QWidget* Field) {
  switch (Action->shortcutContext()) {
  case Qt::WindowShortcut:
  case Qt::ApplicationShortcut:
    return true;
  case Qt::WidgetShortcut:
  case Qt::WidgetWithChildrenShortcut:
    for (const QObject* Owner : Action->associatedObjects())
      if (const auto* Widget = qobject_cast<const QWidget*>(Owner))
        if (Widget == Field || (Action->shortcutContext() == Qt::WidgetWithChildrenShortcut &&
                                Widget->isAncestorOf(Field)))
          return true;
    return false;
  }
  return false;
}

// Watches the shortcut overrides of the fields: a field asks through one
// whether a key is an editing key of its own before any shortcut runs.
class TShortcutPriority : public QObject {
public:
  explicit TShortcutPriority(QWidget* Window) : QObject(Window), Owner(Window) {}

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::ShortcutOverride)
      return false;
    const auto* Field = qobject_cast<QWidget*>(Watched);
    if (!Field ||
        !WindowBinds(QKeySequence(static_cast<QKeyEvent*>(Event)->keyCombination()), Field))
      return false;
    // Not accepted: the key goes to the shortcut, not to the field.
    Event->ignore();
    return true;
  }

private:
  bool WindowBinds(const QKeySequence& Key, const QWidget* Field) const {
    for (const QAction* Action : Owner->findChildren<QAction*>())
      if (Action->isEnabled() && Action->shortcuts().contains(Key) && ReachesField(Action, Field))
        return true;
    return false;
  }

  QWidget* Owner;
};

} // namespace

void GiveShortcutsPriority(QWidget* Window) {
  auto* Priority = new TShortcutPriority(Window);
  for (QLineEdit* Field : Window->findChildren<QLineEdit*>())
    Field->installEventFilter(Priority);
  for (QPlainTextEdit* Field : Window->findChildren<QPlainTextEdit*>())
    Field->installEventFilter(Priority);
}
