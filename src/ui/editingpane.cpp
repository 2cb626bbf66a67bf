#include "ui/editingpane.h"

#include "common/untGlobal.h"
#include "ui/anchors.h"
#include "ui/panecontrols.h"
#include "ui/stringview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

const QColor LongerColour(255, 0, 0);
const QColor ReferenceColour(0, 128, 0);

// The key of the offer to double the apostrophes, while it shows.
const QKeySequence DoubleApostrophesKey(Qt::CTRL | Qt::Key_Apostrophe);

// The width of the suggestions beside the edit box, taken from the texts'.
constexpr int SuggestionsWidth = 160;

const QString DefCaption = QStringLiteral("Stringa riferimento:");
const QString OldCaption = QStringLiteral("Stringa salvata:");
const QString EditCaption = QStringLiteral("Stringa modificata:");

// A text box with the colour of a button until it can be edited; a read-only
// one takes no focus.
TMemo* NewMemo(QWidget* Parent, int Left, int Width, bool ReadOnly) {
  auto* Memo = new TMemo(Parent);
  Memo->setReadOnly(ReadOnly);
  if (ReadOnly)
    Memo->setFocusPolicy(Qt::NoFocus);
  Memo->setEnabled(false);
  Memo->setBackgroundRole(QPalette::Button);
  QPalette Palette = Memo->palette();
  Palette.setColor(QPalette::Base, Palette.color(QPalette::Button));
  Memo->setPalette(Palette);
  PlaceControl(Memo, Left, 24, Width, 131, akLeft | akTop | akBottom);
  return Memo;
}

// A label of one link that the keyboard reaches: Tab stops at it, Enter or
// Space follows the link, and the style's focus rectangle shows the focus.
class TKeyboardLink : public QLabel {
public:
  TKeyboardLink(const QString& Target, const QString& Caption, QWidget* Parent)
      : QLabel(Parent), Href(Target) {
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(Target, Caption.toHtmlEscaped()));
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void keyPressEvent(QKeyEvent* Event) override {
    const int Key = Event->key();
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space) &&
        (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      emit linkActivated(Href);
      return;
    }
    QLabel::keyPressEvent(Event);
  }

  void paintEvent(QPaintEvent* Event) override {
    QLabel::paintEvent(Event);
    if (!hasFocus())
      return;
    QStylePainter Painter(this);
    QStyleOptionFocusRect Option;
    Option.initFrom(this);
    Option.state |= QStyle::State_KeyboardFocusChange;
    Option.backgroundColor = palette().color(backgroundRole());
    Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Option);
  }

private:
  QString Href;
};

// The caption of a memo's label: its prefix and the length of the memo's text,
// each hard line break counting as CR LF.
void ShowLength(QLabel* Label, const QString& Prefix, const TMemo* Memo) {
  Label->setText(Prefix + QStringLiteral(" (") +
                 Global->FormatNumber(int32_t(Memo->Text().size())) +
                 QStringLiteral(" caratteri)"));
}

void SetBaseColour(QWidget* Widget, const QColor& Colour) {
  QPalette Palette = Widget->palette();
  Palette.setColor(QPalette::Base, Colour);
  Widget->setPalette(Palette);
}

} // namespace

TEditingPane::TEditingPane(QWidget* Parent) : QFrame(Parent) {
  LowerPanel(this);
  // The design size, so that the anchors measure from it.
  resize(672, 168);
  pnlEditingMemos = new QFrame(this);
  PlaceControl(pnlEditingMemos, 9, 1, 548 - SuggestionsWidth, 160, akAll);
  labDefString = NewLabel(pnlEditingMemos);
  PlaceControl(labDefString, 0, 8, 153, 13, akLeft | akTop);
  labOldString = NewLabel(pnlEditingMemos);
  PlaceControl(labOldString, 168, 8, 161, 13, akLeft | akTop);
  labEditString = NewLabel(pnlEditingMemos);
  PlaceControl(labEditString, 337, 8, 193, 13, akLeft | akTop);
  memDefString = NewMemo(pnlEditingMemos, 0, 161, true);
  memOldString = NewMemo(pnlEditingMemos, 168, 161, true);
  memEditString = NewMemo(pnlEditingMemos, 336, 193, false);
  pnlReuse = new TReusePane(this);
  PlaceControl(pnlReuse, 9 + 548 - SuggestionsWidth + 4, 9, SuggestionsWidth - 4, 152,
               akTop | akRight | akBottom);
  btnApply = NewButton(this, 566, 24, akTop | akRight);
  btnUndo = NewButton(this, 566, 56, akTop | akRight);
  btnSave = NewButton(this, 566, 96, akTop | akRight);
  Image2 = NewPicture(this, QStringLiteral(":/icons/apply.svg"), 648, 27, akTop | akRight);
  Image3 = NewPicture(this, QStringLiteral(":/icons/undo.svg"), 648, 60, akTop | akRight);
  Image5 = NewPicture(this, QStringLiteral(":/icons/save.svg"), 648, 100, akTop | akRight);
  chkCheckSintax = new QCheckBox(this);
  PlaceControl(chkCheckSintax, 565, 139, 104, 17, akRight | akBottom);
  CreateEditProblems();
  txtReviewDiff = new TReviewDiffView(pnlEditingMemos);

  labDefString->setText(DefCaption);
  labOldString->setText(OldCaption);
  labEditString->setText(EditCaption);
  btnApply->setText(QStringLiteral("Applica"));
  btnUndo->setText(QStringLiteral("Annulla"));
  btnSave->setText(QStringLiteral("Salva"));
  chkCheckSintax->setText(QStringLiteral("controlla sintassi"));
  chkCheckSintax->setChecked(true);
  FitToCaption(chkCheckSintax, pnlReuse->geometry().right() + 3);
}

// The problems of the edited text take the room between Save and the check box,
// hidden while there are none.
void TEditingPane::CreateEditProblems() {
  pnlEditProblems = new QFrame(this);
  PlaceControl(pnlEditProblems, 566, 126, 102, 9, akTop | akRight | akBottom);
  labEditProblems = NewLabel(pnlEditProblems);
  labEditProblems->setWordWrap(true);
  labEditProblems->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetLabelColour(labEditProblems, ProblemColour);
  // A link rather than a button: it wraps when a font wider than the designed
  // one leaves no room for it on one line.
  lnkDoubleApostrophes = new TKeyboardLink(QStringLiteral("raddoppia"),
                                           QStringLiteral("Raddoppia apostrofi"), pnlEditProblems);
  lnkDoubleApostrophes->setWordWrap(true);
  actDoubleApostrophes = new QAction(QStringLiteral("Raddoppia apostrofi"), memEditString);
  actDoubleApostrophes->setShortcut(DoubleApostrophesKey);
  actDoubleApostrophes->setShortcutVisibleInContextMenu(true);
  actDoubleApostrophes->setEnabled(false);
  memEditString->addAction(actDoubleApostrophes);
  memEditString->AddContextAction(actDoubleApostrophes);
  lnkDoubleApostrophes->setToolTip(
      QStringLiteral("Raddoppia gli apostrofi singoli della stringa modificata (%1)")
          .arg(DoubleApostrophesKey.toString(QKeySequence::NativeText)));
  auto* Layout = new QVBoxLayout(pnlEditProblems);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);
  Layout->addWidget(labEditProblems);
  Layout->addWidget(lnkDoubleApostrophes);
  Layout->addStretch(1);
  pnlEditProblems->hide();
}

void TEditingPane::ArrangeMemos() {
  const int W = pnlEditingMemos->width();
  const int H = pnlEditingMemos->height();
  const int MemoHeight = H - memDefString->y();
  const int MemoWidth = W / 3;
  int Left = memDefString->x();
  for (auto [Memo, Label] :
       {std::pair{memDefString, labDefString}, std::pair{memOldString, labOldString},
        std::pair{memEditString, labEditString}}) {
    Memo->setGeometry(Left, Memo->y(), MemoWidth, MemoHeight);
    Label->setGeometry(Left, Label->y(), MemoWidth, Label->height());
    Left += MemoWidth;
  }
  if (txtReviewDiff->isVisibleTo(pnlEditingMemos)) {
    const int DiffHeight = MemoHeight / 2;
    memDefString->resize(MemoWidth, MemoHeight - DiffHeight);
    txtReviewDiff->setGeometry(memDefString->x(), memDefString->geometry().bottom() + 1, MemoWidth,
                               DiffHeight);
  }
}

void TEditingPane::EnableEditing(bool Enable, bool CanApply) {
  memDefString->setEnabled(Enable);
  memOldString->setEnabled(Enable);
  memEditString->setEnabled(Enable);
  btnApply->setEnabled(Enable && CanApply);
  pnlEditingMemos->setEnabled(Enable);
  pnlReuse->EnableSuggestions(Enable);
  SetBaseColour(memEditString,
                QApplication::palette().color(Enable ? QPalette::Base : QPalette::Button));
}

void TEditingPane::ShowDefLength() {
  ShowLength(labDefString, DefCaption, memDefString);
}

void TEditingPane::ShowOldLength() {
  ShowLength(labOldString, OldCaption, memOldString);
  CompareWithReference(labOldString, memOldString);
}

void TEditingPane::ShowEditLength() {
  ShowLength(labEditString, EditCaption, memEditString);
  CompareWithReference(labEditString, memEditString);
}

// Colours a label whose text is longer than the reference text red and the
// reference label green; both take the window-text colour otherwise.
void TEditingPane::CompareWithReference(QLabel* Label, const TMemo* Memo) {
  const bool Longer = memDefString->Text().size() < Memo->Text().size();
  const QColor WindowText = QApplication::palette().color(QPalette::WindowText);
  SetLabelColour(Label, Longer ? LongerColour : WindowText);
  SetLabelColour(labDefString, Longer ? ReferenceColour : WindowText);
}

void TEditingPane::ClearTexts() {
  for (TMemo* Memo : {memDefString, memOldString, memEditString})
    Memo->SetText(QString());
}

void TEditingPane::ShowProblems(const std::vector<TProblem>& Problems, bool CanDouble) {
  QStringList Messages;
  bool Syntax = false;
  for (const TProblem& Problem : Problems) {
    Messages.append(Problem.Message);
    Syntax = Syntax || Problem.Kind == TCheckKind::Syntax;
  }
  labEditProblems->setText(Messages.join(QLatin1Char('\n')));
  pnlEditProblems->setToolTip(Messages.join(QLatin1Char('\n')));
  lnkDoubleApostrophes->setVisible(Syntax && CanDouble);
  actDoubleApostrophes->setEnabled(Syntax && CanDouble);
  pnlEditProblems->setVisible(!Problems.empty());
}
