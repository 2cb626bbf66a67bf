// The dialogs of the program before its application object exists and after
// it has gone: none is shown, nothing ends the program, and the text of a
// message still reaches the standard error stream. Once the application
// exists, the dialogs go to the responder as usual.

#include "common/untGlobal.h"
#include "common/untPlatform.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>

namespace {

// Answers every dialog and counts them.
class TCountingResponder : public TDialogResponder {
public:
  // The reply is IDYES, which differs from the 0 of a refused box, so a test can tell who
  // answered.
  int MessageBox(const QString&, const QString&, int) override {
    ++Shown;
    return IDYES;
  }
  // Accepts without writing a value, so a caller's string keeps what it held.
  bool InputQuery(const QString&, const QString&, QString&) override {
    ++Shown;
    return true;
  }
  bool ChooseFolder(const QString&, QString&) override {
    ++Shown;
    return true;
  }
  int Shown = 0;
};

// Compares UTF-8 bytes, which is what toStdString gives, so accented letters such as the "è" of
// "sparito" match only if they were written as UTF-8.
bool Contains(const std::string& Text, const QString& Part) {
  return Text.find(Part.toStdString()) != std::string::npos;
}

TEST(DialogsWithoutTheApplication, AMessageBoxIsRefusedAndItsTextGoesToStandardError) {
  // The test means something only while no application object exists. The test that creates one
  // destroys it again at the end of a block, so the order of the tests does not matter.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  ::testing::internal::CaptureStderr();
  const int Answer = PlatformMessageBox(QStringLiteral("Il file è sparito."),
                                        QStringLiteral("OrvaneTranslator"), MB_ICONERROR | MB_OK);
  const std::string Written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Answer, 0);
  EXPECT_TRUE(Contains(Written, QStringLiteral("OrvaneTranslator\nIl file è sparito."))) << Written;
  QString Value = QStringLiteral("Nuovo.paslng");
  EXPECT_FALSE(
      PlatformInputQuery(QStringLiteral("OrvaneTranslator"), QStringLiteral("Nome:"), Value));
  // A refused query must leave the preset text as it was, not empty it.
  EXPECT_EQ(Value, QStringLiteral("Nuovo.paslng"));
  QString Folder = QStringLiteral("/lingue");
  EXPECT_FALSE(PlatformChooseFolder(QStringLiteral("OrvaneTranslator"), Folder));
  EXPECT_EQ(Folder, QStringLiteral("/lingue"));
}

TEST(DialogsWithoutTheApplication, TheErrorReportOfTheGlobalServicesShowsNoDialog) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  // The test owns this object: it deletes it below and sets the pointer back to null, so that no
  // later test meets a deleted one.
  Global = new TGlobal();
  ::testing::internal::CaptureStderr();
  Global->ReportError(QStringLiteral("durante la prova"), QStringLiteral("guasto"));
  const int Answer = Global->ShowMessageBox(QStringLiteral("Salvare le modifiche?"), QString(),
                                            MB_ICONWARNING | MB_YESNOCANCEL);
  const std::string Written = ::testing::internal::GetCapturedStderr();
  delete Global;
  Global = nullptr;
  // The two arguments of ReportError end up in one sentence: "durante la prova" closes its first
  // line and "guasto" follows after the line break with a full stop.
  EXPECT_TRUE(Contains(Written, QStringLiteral("Si è verificato il seguente errore durante la "
                                               "prova:\r\nguasto.")))
      << Written;
  EXPECT_EQ(Answer, 0) << "a box that could not show is no answer";
  EXPECT_TRUE(Contains(Written, QStringLiteral("Salvare le modifiche?"))) << Written;
}

TEST(DialogsWithoutTheApplication, GoToTheResponderOnlyWhileTheApplicationExists) {
  TCountingResponder Responder;
  // The responder lives on this test's stack, so the previous one has to be put back before the
  // test returns.
  TDialogResponder* const Previous = SetDialogResponder(&Responder);
  // QApplication needs argc and argv for its whole life, so they are declared outside the block
  // that holds it.
  int Argc = 1;
  char Name[] = "orvane_startup_tests";
  char* Argv[] = {Name, nullptr};
  {
    const TApplication Application(Argc, Argv);
    EXPECT_EQ(PlatformMessageBox(QStringLiteral("Testo"), QStringLiteral("Titolo"), MB_YESNO),
              IDYES);
    QString Value;
    EXPECT_TRUE(PlatformInputQuery(QStringLiteral("Titolo"), QStringLiteral("Nome:"), Value));
    EXPECT_TRUE(PlatformChooseFolder(QStringLiteral("Titolo"), Value));
  }
  ::testing::internal::CaptureStderr();
  // The block has destroyed the application, so the same call that gave IDYES above now gives 0,
  // although the responder is still registered.
  EXPECT_EQ(PlatformMessageBox(QStringLiteral("Testo"), QStringLiteral("Titolo"), MB_YESNO), 0);
  ::testing::internal::GetCapturedStderr();
  // Three dialogs inside the block were counted; a 4 would mean that the last box reached the
  // responder too.
  EXPECT_EQ(Responder.Shown, 3);
  SetDialogResponder(Previous);
}

} // namespace
