/*
 * Composes error reports, shows message boxes and centres windows. ReportError hands its text to
 * ShowMessageBox, which calls PlatformMessageBox; a box that throws leads back to ReportError, and
 * InReport ends that circle after one round. The two test settings are variables of the file, so
 * they hold for every TGlobal.
 */
#include "common/untGlobal.h"

#include "common/untErrors.h"
#include "common/untSpecialPaths.h"
#include "core/text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

TGlobal* Global = nullptr;

namespace {

QSize WorkAreaForTests;
bool FailReportComposition = false;

QString TitleSuffix(int Icon) {
  // Icon is compared whole: a value combined with button flags such as MB_YESNO gets no suffix.
  switch (Icon) {
  case MB_ICONERROR:
    return QStringLiteral(" - Errore critico");
  case MB_ICONWARNING:
    return QStringLiteral(" - Errore");
  case MB_ICONINFORMATION:
    return QStringLiteral(" - Avviso");
  default:
    return QString();
  }
}

QSize WorkArea() {
  // A default QSize is invalid, so the screen's area counts until a test sets a size.
  if (WorkAreaForTests.isValid())
    return WorkAreaForTests;
  const QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? Screen->availableGeometry().size() : QSize();
}

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

TGlobal::TGlobal() {
  try {
    // If this throws, Paths stays null and SpecialPaths returns null. The handler uses this
    // object's own ReportError, because Global may not be set yet.
    Paths = std::make_unique<TSpecialPaths>();
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante l'inizializzazione di ") + TApplication::Title(),
                ErrorMessage(E));
  }
}

// Defined here because the header only declares TSpecialPaths, and unique_ptr needs the complete
// type to delete it.
TGlobal::~TGlobal() = default;

void TGlobal::ReportError(const QString& Context, const QString& ErrorText, int Icon,
                          const QString& PreText, const QString& PostText, const QString& Prefix) {
  // Declared outside the try so that the fallback box has a title too, with the suffix if that was
  // already added.
  QString Title = TApplication::Title();
  try {
    Title += TitleSuffix(Icon);
    const QString Pre = PreText.isEmpty() ? QString() : PreText + LineBreak + LineBreak;
    const QString Post = PostText.isEmpty() ? QString() : LineBreak + LineBreak + PostText;
    if (FailReportComposition)
      throw EOrvaneError(QStringLiteral("composizione del messaggio non riuscita"));
    QString Error = TrimBlanks(ErrorText);
    // The report ends with a full stop without doubling one: "File assente" gains it, "File
    // assente." stays as it is.
    if (!Error.endsWith(QLatin1Char('.')))
      Error += QLatin1Char('.');
    const QString Message =
        Prefix + QLatin1Char(' ') + Context + QLatin1Char(':') + LineBreak + Error;
    ShowMessageBox(Pre + Message + Post, Title, Icon);
  } catch (const std::exception& E) {
    // The fallback leaves out Context and ErrorText and shows why the composition failed.
    ShowMessageBox(PreText + Prefix + QStringLiteral(" durante la gestione globale degli errori:") +
                       LineBreak + ErrorMessage(E) + LineBreak + LineBreak + PostText,
                   Title, Icon);
  }
}

void TGlobal::ReportError(const QString& Context, const TError& Error, int Icon,
                          const QString& PostText) {
  ReportError(Context, Error.Text, Icon, QString(), PostText);
}

void TGlobal::SetReportCompositionFailureForTests(bool Fail) {
  FailReportComposition = Fail;
}

void TGlobal::ShowWarning(const QString& Text) {
  ShowMessageBox(Text, TApplication::Title(), MB_ICONWARNING | MB_OK);
}

int TGlobal::ShowMessageBox(const QString& Text, const QString& Caption, int Flags) {
  try {
    return PlatformMessageBox(Text, Caption.isEmpty() ? TApplication::Title() : Caption, Flags);
  } catch (const std::exception& E) {
    // A box that fails while a failed box is being reported is not reported again.
    if (!InReport) {
      InReport = true;
      ReportError(QStringLiteral("durante la visualizzazione della messagebox"), ErrorMessage(E));
      InReport = false;
    }
    // 0 is no button's answer, so a caller that tests for IDYES or IDOK does not take a failed box
    // for consent.
    return 0;
  }
}

void TGlobal::CenterWindow(QWidget* Form) {
  try {
    const QSize Area = WorkArea();
    const QSize Outer = Form->frameGeometry().size();
    // The frame counts, title bar included: an area of 1920 by 1040 and a frame of 800 by 600 give
    // 560, 220.
    Form->move((Area.width() - Outer.width()) / 2, (Area.height() - Outer.height()) / 2);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la centratura della finestra"), ErrorMessage(E));
  }
}

void TGlobal::SetWorkAreaForTests(const QSize& Size) {
  WorkAreaForTests = Size;
}
