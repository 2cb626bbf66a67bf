/*
 * Shows the progress of a long operation in a small window of fixed size. ShowWait resets the
 * window and notes its owner, SetActivity and SetProgress update it and call ProcessMessages after
 * each change, and hiding it returns the activation to the owner. Exceptions derived from
 * std::exception in these three calls are reported through Global and do not reach the operation.
 */
#include "ui/frmWait.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "ui/anchors.h"

#include <QIcon>

// Starts null; the constructor does not set it.
TFormWait* FormWait = nullptr;

TFormWait::TFormWait(QWidget* Parent)
    : QWidget(Parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Image1(new QLabel(this)), labActivity(new QLabel(this)), labPerc(new QLabel(this)),
      pbProgress(new QProgressBar(this)) {
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  resize(354, 50);
  setFixedSize(size());
  Image1->setPixmap(QIcon(QStringLiteral(":/icons/clock.svg")).pixmap(32, 32));
  PlaceControl(Image1, 10, 10, 32, 32, akLeft | akTop);
  labActivity->setTextFormat(Qt::PlainText);
  PlaceControl(labActivity, 54, 7, 251, 14, akLeft | akTop | akRight);
  labPerc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  labPerc->hide();
  PlaceControl(labPerc, 312, 7, 31, 11, akTop | akRight);
  pbProgress->setTextVisible(false);
  PlaceControl(pbProgress, 53, 23, 293, 18, akLeft | akTop | akRight);
  FormCreate();
}

void TFormWait::FormCreate() {
  labActivity->clear();
  labPerc->setText(QStringLiteral("0%"));
  pbProgress->setRange(0, 100);
  pbProgress->setValue(0);
}

void TFormWait::ShowWait(QWidget* Owner, const QString& Caption) {
  try {
    // Tested before show(), which may move the activation. An owner that was not active is not
    // noted, so that hiding does not pull it in front of the window the user is working in.
    Waiting = Owner && Owner->isActiveWindow() ? Owner : nullptr;
    setWindowTitle(Caption);
    labActivity->clear();
    labPerc->setText(QStringLiteral("0%"));
    pbProgress->setValue(0);
    show();
    Global->CenterWindow(this);
    // The owner comes up first and the wait window after it, so that the wait window ends on top.
    if (Owner)
      Owner->raise();
    raise();
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral(
            "durante la visualizzazione della finestra di attesa completamento processo"),
        ErrorMessage(E));
  }
}

void TFormWait::hideEvent(QHideEvent* Event) {
  QWidget::hideEvent(Event);
  // Waiting is a QPointer: if the owner was destroyed meanwhile it is null, and nothing is
  // activated.
  if (Waiting && Waiting->isVisible())
    Waiting->activateWindow();
  Waiting = nullptr;
}

void TFormWait::SetActivity(const QString& Activity) {
  try {
    labActivity->setText(Activity + QStringLiteral("..."));
    ProcessMessages();
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante la visualizzazione nella finestra di attesa del messaggio ") +
            Activity,
        ErrorMessage(E));
  }
}

void TFormWait::SetProgress(int64_t Done, int64_t Total) {
  try {
    if (isVisible())
      setFocus();
    // This call takes Total before Done, the reverse of the method's own order; with both int64_t,
    // a swap would go unnoticed by the compiler.
    Global->UpdateProgressBar(pbProgress, labPerc, Total, Done);
    ProcessMessages();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'aggiornamento della progress bar di attesa"),
                        ErrorMessage(E));
  }
}
