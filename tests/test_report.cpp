// The error report, the message box and the centring of a window.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "support/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// ReportError's text is the prefix, a space, the context, a colon with CRLF, then the error text.
// Head holds all that comes before the error text, so a test with the default prefix only appends
// what it expects to follow.
const QString Prefix = QStringLiteral("Si è verificato il seguente errore");
const QString Context = QStringLiteral("durante la lettura del file /dati/Italiano.paslng");
const QString Head = Prefix + QLatin1Char(' ') + Context + QStringLiteral(":\r\n");

// Throws instead of showing the first Failures boxes, then records like a
// scripted responder.
class TFailingResponder : public TScriptedResponder {
public:
  // Calls goes up before the throw, so it counts failed boxes too, while Shown gets only those
  // that reach the base class. With Failures at 1, the first call throws and the second is
  // recorded; the counter then runs below zero, which still means no more throws.
  explicit TFailingResponder(int FailingCalls) : Failures(FailingCalls) {}
  int MessageBox(const QString& Text, const QString& Caption, int Flags) override {
    ++Calls;
    if (Failures-- > 0)
      throw EOrvaneError(QStringLiteral("finestra non disponibile"));
    return TScriptedResponder::MessageBox(Text, Caption, Flags);
  }
  int Failures;
  int Calls = 0;
};

// The switch is static in TGlobal and would outlast the test, so the destructor turns it off on
// every way out, a failed ASSERT included.
struct TCompositionFailure {
  TCompositionFailure() { TGlobal::SetReportCompositionFailureForTests(true); }
  ~TCompositionFailure() { TGlobal::SetReportCompositionFailureForTests(false); }
};

} // namespace

TEST(ReportError, TrimsTheErrorTextAndEndsItWithOneFullStop) {
  // Trimming comes before the check for a final stop: "  Fine. \r\n" becomes "Fine." and gets no
  // second one. Control characters such as \x01 and \x1f go along with the blanks, but \x7f stays,
  // and so do line breaks inside the text. A text with nothing left still yields a lone stop.
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("File non trovato"), QStringLiteral("File non trovato.")},
      {QStringLiteral("File non trovato."), QStringLiteral("File non trovato.")},
      {QStringLiteral(" \t\r\nAccesso negato \r\n"), QStringLiteral("Accesso negato.")},
      {QStringLiteral("  Fine. \r\n"), QStringLiteral("Fine.")},
      {QStringLiteral("Puntini..."), QStringLiteral("Puntini...")},
      {QStringLiteral("riga uno\r\nriga due"), QStringLiteral("riga uno\r\nriga due.")},
      {QStringLiteral("\x01\x1f valore\x7f"), QStringLiteral("valore\x7f.")},
      {QString(), QStringLiteral(".")},
      {QStringLiteral(" \r\n\t "), QStringLiteral(".")},
      {QStringLiteral("."), QStringLiteral(".")},
  };
  for (const auto& [ErrorText, Shown] : Cases) {
    TScriptedResponder Responder;
    Global->ReportError(Context, ErrorText);
    ASSERT_EQ(Responder.Shown.size(), 1u);
    EXPECT_EQ(Responder.Shown[0].Text, Head + Shown) << ErrorText.toStdString();
    EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator - Errore critico"));
    EXPECT_EQ(Responder.Shown[0].Flags, MB_ICONERROR);
  }
}

TEST(ReportError, TheIconGivesTheTitleSuffix) {
  // The suffix depends on the whole flags value, not on the icon bits alone: MB_ICONERROR with
  // MB_YESNO added matches no case and gets the bare title.
  const std::vector<std::pair<int, QString>> Cases = {
      {MB_ICONERROR, QStringLiteral("OrvaneTranslator - Errore critico")},
      {MB_ICONWARNING, QStringLiteral("OrvaneTranslator - Errore")},
      {MB_ICONINFORMATION, QStringLiteral("OrvaneTranslator - Avviso")},
      {MB_ICONQUESTION, QStringLiteral("OrvaneTranslator")},
      {0, QStringLiteral("OrvaneTranslator")},
      {MB_ICONERROR | MB_YESNO, QStringLiteral("OrvaneTranslator")},
  };
  for (const auto& [Icon, Title] : Cases) {
    TScriptedResponder Responder;
    Global->ReportError(Context, QStringLiteral("x"), Icon);
    ASSERT_EQ(Responder.Shown.size(), 1u);
    EXPECT_EQ(Responder.Shown[0].Caption, Title) << Icon;
    EXPECT_EQ(Responder.Shown[0].Flags, Icon) << "the icon goes to the box unchanged";
    EXPECT_EQ(Responder.Shown[0].Text, Head + QStringLiteral("x."));
  }
}

TEST(ReportError, PreAndPostTextStandApartByOneBlankLine) {
  // Only an empty Pre or Post drops its separator. The last case passes a single space, which is
  // neither trimmed nor taken as empty, so it still gets the blank line.
  struct TCase {
    QString Pre, Post, Expected;
  };
  const QString Body = Head + QStringLiteral("Disco pieno.");
  const std::vector<TCase> Cases = {
      {QString(), QString(), Body},
      {QStringLiteral("Prima"), QString(), QStringLiteral("Prima\r\n\r\n") + Body},
      {QString(), QStringLiteral("Dopo"), Body + QStringLiteral("\r\n\r\nDopo")},
      {QStringLiteral("Prima"), QStringLiteral("Dopo"),
       QStringLiteral("Prima\r\n\r\n") + Body + QStringLiteral("\r\n\r\nDopo")},
      {QStringLiteral(" "), QString(), QStringLiteral(" \r\n\r\n") + Body},
  };
  for (const TCase& Case : Cases) {
    TScriptedResponder Responder;
    Global->ReportError(Context, QStringLiteral("Disco pieno"), MB_ICONERROR, Case.Pre, Case.Post);
    ASSERT_EQ(Responder.Shown.size(), 1u);
    EXPECT_EQ(Responder.Shown[0].Text, Case.Expected);
  }
}

TEST(ReportError, TakesAnotherPrefix) {
  TScriptedResponder Responder;
  // The prefix is the last argument, so the empty pre and post texts have to be given to reach it.
  // It replaces the default wording only; the space, the colon and the final stop are still added.
  Global->ReportError(QStringLiteral("durante la prova"), QStringLiteral("guasto"), MB_ICONWARNING,
                      QString(), QString(), QStringLiteral("Attenzione"));
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_EQ(Responder.Shown[0].Text, QStringLiteral("Attenzione durante la prova:\r\nguasto."));
}

TEST(ReportError, AFailedCompositionShowsTheFallbackReport) {
  TCompositionFailure Failure;
  TScriptedResponder Responder;
  Global->ReportError(Context, QStringLiteral("Errore originale"), MB_ICONWARNING,
                      QStringLiteral("Prima"), QStringLiteral("Dopo"));
  ASSERT_EQ(Responder.Shown.size(), 1u);
  const QString Text = Responder.Shown[0].Text;
  // In the fallback the pre text runs straight into the prefix, without the blank line of a normal
  // report, while the post text keeps its own.
  const QString Start = QStringLiteral("Prima") + Prefix +
                        QStringLiteral(" durante la gestione globale degli errori:\r\n");
  EXPECT_TRUE(Text.startsWith(Start)) << Text.toStdString();
  EXPECT_TRUE(Text.endsWith(QStringLiteral("\r\n\r\nDopo"))) << Text.toStdString();
  // The 8 is the length of the tail checked above: two CRLF pairs and the four letters of "Dopo".
  // What remains is the text of the composition error, whose wording is left open; it just has to
  // be a single non-empty line.
  const QString NewError = Text.mid(Start.size(), Text.size() - Start.size() - 8);
  EXPECT_FALSE(NewError.isEmpty());
  EXPECT_FALSE(NewError.contains(QStringLiteral("\r\n")));
  EXPECT_FALSE(Text.contains(QStringLiteral("Errore originale")));
  EXPECT_FALSE(Text.contains(Context));
  EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator - Errore"));
  EXPECT_EQ(Responder.Shown[0].Flags, MB_ICONWARNING);
}

TEST(ShowMessageBox, PassesTextCaptionAndFlagsAndReturnsTheAnswer) {
  TScriptedResponder Responder;
  Responder.AnswerMessage(IDNO);
  EXPECT_EQ(Global->ShowMessageBox(QStringLiteral("Salvare?"), QStringLiteral("Chiusura"),
                                   MB_ICONWARNING | MB_YESNOCANCEL),
            IDNO);
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_EQ(Responder.Shown[0].Text, QStringLiteral("Salvare?"));
  EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("Chiusura"));
  EXPECT_EQ(Responder.Shown[0].Flags, MB_ICONWARNING | MB_YESNOCANCEL);
}

TEST(ShowMessageBox, AnEmptyCaptionBecomesTheApplicationTitle) {
  TScriptedResponder Responder;
  // No answer is scripted here, so IDOK is what the responder gives by default.
  EXPECT_EQ(Global->ShowMessageBox(QStringLiteral("Fatto"), QString(), MB_ICONINFORMATION), IDOK);
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator"));
}

TEST(ShowMessageBox, ABoxThatFailsIsReportedAndAnswersZero) {
  // One failure hits the requested box; the report about it is the second call and gets through.
  // Shown therefore holds the report alone, and the caller gets 0, which is no button's value.
  TFailingResponder Responder(1);
  EXPECT_EQ(Global->ShowMessageBox(QStringLiteral("Testo"), QStringLiteral("Titolo"), MB_YESNO), 0);
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_EQ(Responder.Shown[0].Text,
            Prefix + QStringLiteral(" durante la visualizzazione della messagebox:\r\n"
                                    "finestra non disponibile."));
  EXPECT_EQ(Responder.Shown[0].Caption, QStringLiteral("OrvaneTranslator - Errore critico"));
}

TEST(ShowMessageBox, BoxesThatKeepFailingEndTheChain) {
  TFailingResponder Responder(1000);
  EXPECT_EQ(Global->ShowMessageBox(QStringLiteral("Testo"), QString(), MB_OK), 0);
  // A failing report box could itself be reported without end. The bound counts attempts, since
  // each of them throws and leaves Shown empty.
  EXPECT_LE(Responder.Calls, 3);
  EXPECT_TRUE(Responder.Shown.empty());
  // The next report works again.
  Responder.Failures = 0;
  // Checks that whatever stopped the chain does not silence later reports.
  Global->ReportError(Context, QStringLiteral("dopo"));
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_EQ(Responder.Shown[0].Text, Head + QStringLiteral("dopo."));
}

TEST(CenterWindow, CentresInTheWorkAreaWithTruncatingDivisions) {
  struct TCase {
    QSize Window;
    QPoint Expected;
  };
  // Each coordinate is half the work area minus the window size: (1024 - 680) / 2 = 172 and (738 -
  // 520) / 2 = 109. Oversized windows tell truncation from rounding down: -75 / 2 gives -37, not
  // -38, and -3 / 2 gives -1, not -2. Negative positions are kept, not clamped to 0.
  const std::vector<TCase> Cases = {
      {{680, 520}, {172, 109}}, {{681, 521}, {171, 108}},
      {{1024, 738}, {0, 0}},    {{1025, 739}, {0, 0}}, // -1 div 2 is 0
      {{1099, 741}, {-37, -1}},
  };
  TGlobal::SetWorkAreaForTests(QSize(1024, 738));
  for (const TCase& Case : Cases) {
    // The sizes are outer sizes, frame included.
    QWidget Window;
    // The window is shown first because the frame's size is known only once the window exists on
    // screen.
    Window.show();
    // resize() sets the size without the frame, so the frame's share is taken off first: a frame
    // adding 10 by 30 would turn 680 by 520 into 670 by 490.
    Window.resize(Case.Window - (Window.frameGeometry().size() - Window.size()));
    ASSERT_EQ(Window.frameGeometry().size(), Case.Window);
    TScriptedResponder Responder;
    Global->CenterWindow(&Window);
    EXPECT_EQ(Window.frameGeometry().topLeft(), Case.Expected) << Case.Window.width();
    EXPECT_TRUE(Responder.Shown.empty());
  }
  // The work area is static too; without this, 1024 by 738 would stay set for later tests.
  TGlobal::SetWorkAreaForTests(QSize());
}
