/*
 * Shows one identifier's value in several languages as a two-column list of name and text.
 * ShowValues rebuilds the list on each call and keeps nothing of the languages; ShownValue decides
 * for each one between a value, a failure message and the text for an untranslated entry.
 */
#include "ui/otherlangspane.h"

#include "ui/focusframe.h"
#include "ui/panecontrols.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Altre lingue:");
const QString ReadingTitle = QStringLiteral("Altre lingue (lettura in corso...):");

// The value of Id in the language as a line of the pane shows it, and whether
// the file gives it.
std::pair<QString, bool> ShownValue(const TOtherLanguage& Language, const QString& Id) {
  const QString Unreadable = QStringLiteral("file non leggibile: ");
  // A failure of the language as a whole is tested before the lookup. A failed lookup gives the
  // same kind of line, so one bad file does not keep the others from being shown.
  if (Language.Failure)
    return {Unreadable + Language.Failure->Text, false};
  const TResult<QString> Found = Language.ValueOf(Id);
  if (!Found)
    return {Unreadable + Found.Error().Text, false};
  QString Value = *Found;
  if (Value.isEmpty())
    return {TOtherLangsPane::Untranslated, false};
  // The edit box's own line breaks.
  return {Value.replace(QLatin1String("\r\n"), QLatin1String("\n")), true};
}

} // namespace

const QString TOtherLangsPane::Untranslated = QStringLiteral("non tradotta");

TOtherLangsPane::TOtherLangsPane(QWidget* Parent) : QFrame(Parent) {
  LowerPanel(this);
  labOtherLangs = NewLabel(this, true);
  labOtherLangs->setText(Title);
  lvOtherLangs = new QTreeWidget(this);
  lvOtherLangs->setColumnCount(2);
  lvOtherLangs->setHeaderHidden(true);
  lvOtherLangs->setRootIsDecorated(false);
  lvOtherLangs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvOtherLangs->setSelectionMode(QAbstractItemView::SingleSelection);
  lvOtherLangs->setWordWrap(true);
  lvOtherLangs->setTextElideMode(Qt::ElideRight);
  lvOtherLangs->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lvOtherLangs->header()->setStretchLastSection(true);
  lvOtherLangs->setFocusPolicy(Qt::StrongFocus);
  // An empty list is disabled so that Tab passes it by; ShowValues enables it once there are
  // lines.
  lvOtherLangs->setEnabled(false);
  ShowFocusFrame(lvOtherLangs);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 4, 4);
  Layout->setSpacing(4);
  Layout->addWidget(labOtherLangs);
  Layout->addWidget(lvOtherLangs, 1);
}

void TOtherLangsPane::ShowValues(const TOtherLanguages& Languages, const QString& Id,
                                 bool Reading) {
  // The reading title shows only while there is no language to list; once some are there, the
  // plain title returns even if Reading is still true.
  labOtherLangs->setText(Reading && Languages.empty() ? ReadingTitle : Title);
  lvOtherLangs->clear();
  if (!Id.isEmpty())
    for (const TOtherLanguage& Language : Languages) {
      const auto [Value, Given] = ShownValue(Language, Id);
      auto* Line = new QTreeWidgetItem(lvOtherLangs, {Language.Name, Value});
      // The tooltip gives the whole value when the column cuts it short.
      Line->setToolTip(1, Value);
      // A message in place of a value is drawn in the grey of disabled text, to tell it from a
      // real translation that reads the same.
      if (!Given)
        Line->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    }
  lvOtherLangs->setEnabled(lvOtherLangs->topLevelItemCount() > 0);
}
