// The other languages pane: over the examples, moving through the table with
// the keys shows the other translation file's value of each identifier; the
// pane follows the file opened and the files changed, added or removed on disk,
// shows a file it cannot read as such, and Tab reaches it without letting
// anything in it be edited.

#include "app/frmMain.h"
#include "core/tableload.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TLines = std::vector<std::pair<QString, QString>>;

// The lines of the pane: the name of each language and the value shown.
TLines PaneLines(const TFormMain* Form) {
  TLines Lines;
  const QTreeWidget* List = Form->pnlOtherLangs->lvOtherLangs;
  for (int I = 0; I < List->topLevelItemCount(); ++I)
    Lines.emplace_back(List->topLevelItem(I)->text(0), List->topLevelItem(I)->text(1));
  return Lines;
}

std::string Printed(const TLines& Lines) {
  std::string Text;
  for (const auto& [Name, Value] : Lines)
    Text += Name.toStdString() + " = " + Value.toStdString() + "; ";
  return Text;
}

class OtherLangsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* Name : {"Velaria.deflng", "Francese.paslng", "Tedesco.paslng"})
      Fixture.Folder.Write(QLatin1String(Name),
                           ReadBytes(QStringLiteral(ORVANE_EXAMPLES "/") + QLatin1String(Name)));
    Fixture.Show();
    Form = Fixture.Form();
  }

  // Opens the file as the user does and waits for the other languages.
  void Open(const QString& Name) {
    OpenLangFile(Form, Name);
    ActivateWindow(Form);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Form->OtherLanguages->IsReading(); }));
  }

  // Selects the row of Id with the keys, Down from the first row until it is there.
  void GoTo(const QString& Id) {
    Form->lvStrings->setFocus();
    Form->lvStrings->SelectRow(0);
    for (int Row = 0; Row < Form->lvStrings->RowCount(); ++Row) {
      if (Form->lvStrings->Caption(Form->lvStrings->SelectedIndex()) == Id)
        return;
      QTest::keyClick(Form->lvStrings, Qt::Key_Down);
    }
    FAIL() << "no row " << Id.toStdString();
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

// Down through every row of the table: each row with a reference text shows
// the other file's value, as a load of that file shows it in its own table, or
// "non tradotta"; a separator or structure row shows nothing.
TEST_F(OtherLangsTest, TheKeysMoveThroughTheRowsAndThePaneShowsTheOtherFile) {
  const struct {
    QString Open;
    QString Other;
    // Two rows of the examples, told apart by hand: one translated there, one not.
    std::pair<QString, QString> Translated;
    QString Untranslated;
  } Cases[] = {
      {QStringLiteral("Francese.paslng"),
       QStringLiteral("Tedesco"),
       {QStringLiteral("SSetupTitle"), QStringLiteral("'Installation von Velaria Suite';")},
       QStringLiteral("SSetupCaption")},
      {QStringLiteral("Tedesco.paslng"),
       QStringLiteral("Francese"),
       {QStringLiteral("SBtnNext"), QStringLiteral("'Suivant >';")},
       QStringLiteral("SDirInvalid")},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Open.toStdString());
    Open(Case.Open);
    TStringTable Other;
    ASSERT_TRUE(LoadStringTable(Other, Fixture.Folder.FilePath(QStringLiteral("Velaria.deflng")),
                                Fixture.Folder.FilePath(Case.Other + QStringLiteral(".paslng"))));
    ASSERT_EQ(Other.RowCount(), Form->StringTable.RowCount());

    Form->lvStrings->setFocus();
    Form->lvStrings->SelectRow(0);
    int Shown = 0;
    for (int Press = 0; Press < Form->lvStrings->RowCount(); ++Press) {
      const int Row = Form->lvStrings->SelectedIndex();
      ASSERT_EQ(Row, Press);
      const TStringRow& Own = Form->StringTable.Row(Row);
      TLines Expected;
      if (Own.Status != StatusNoDefault) {
        // A value over several lines breaks them as the edit box does.
        const QString Value =
            QString(Other.Row(Row).Current).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Expected = {{Case.Other, Value.isEmpty() ? QStringLiteral("non tradotta") : Value}};
        ++Shown;
      }
      EXPECT_EQ(PaneLines(Form), Expected) << "row " << Row << " " << Own.Id.Text().toStdString();
      QTest::keyClick(Form->lvStrings, Qt::Key_Down);
    }
    EXPECT_GT(Shown, 20);

    GoTo(Case.Translated.first);
    EXPECT_EQ(PaneLines(Form), (TLines{{Case.Other, Case.Translated.second}}));
    GoTo(Case.Untranslated);
    EXPECT_EQ(PaneLines(Form), (TLines{{Case.Other, QStringLiteral("non tradotta")}}));
  }
}

// Without moving the selection, the pane follows a file written on disk, a
// file added, a file that cannot be read, and a file removed. Nothing is
// written into the other files.
TEST_F(OtherLangsTest, ThePaneFollowsTheFilesOnDisk) {
  Open(QStringLiteral("Francese.paslng"));
  GoTo(QStringLiteral("SBtnNext"));
  ASSERT_EQ(PaneLines(Form), (TLines{{QStringLiteral("Tedesco"), QStringLiteral("'Weiter >';")}}));
  const QString Tedesco = Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng"));
  const auto WaitFor = [this](const TLines& Lines) {
    return QTest::qWaitFor([&] { return PaneLines(Form) == Lines; });
  };

  QByteArray Bytes = ReadBytes(Tedesco);
  Bytes.replace("'Weiter >'", "'N\xE4"
                              "chster >'");
  QFile File(Tedesco);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  File.write(Bytes);
  File.close();
  EXPECT_TRUE(WaitFor({{QStringLiteral("Tedesco"), QString::fromUtf8("'Nächster >';")}}))
      << Printed(PaneLines(Form));

  Fixture.Folder.Write(QStringLiteral("Spagnolo.paslng"),
                       AnsiLines({"unit Spagnolo;", "const", "  SBtnNext = 'Siguiente >';"}));
  EXPECT_TRUE(WaitFor({{QStringLiteral("Spagnolo"), QStringLiteral("'Siguiente >';")},
                       {QStringLiteral("Tedesco"), QString::fromUtf8("'Nächster >';")}}))
      << Printed(PaneLines(Form));

  // /proc/self/mem opens but cannot be read, even by root.
  const QString Broken = Fixture.Folder.FilePath(QStringLiteral("Guasto.paslng"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Broken));
  ASSERT_TRUE(QTest::qWaitFor([this] { return PaneLines(Form).size() == 3; }))
      << Printed(PaneLines(Form));
  EXPECT_EQ(PaneLines(Form)[0].first, QStringLiteral("Guasto"));
  EXPECT_TRUE(PaneLines(Form)[0].second.startsWith(QStringLiteral("file non leggibile: ")))
      << PaneLines(Form)[0].second.toStdString();
  ASSERT_TRUE(QFile::remove(Broken));

  ASSERT_TRUE(QFile::remove(Fixture.Folder.FilePath(QStringLiteral("Spagnolo.paslng"))));
  EXPECT_TRUE(WaitFor({{QStringLiteral("Tedesco"), QString::fromUtf8("'Nächster >';")}}))
      << Printed(PaneLines(Form));
  EXPECT_EQ(ReadBytes(Tedesco), Bytes);
  EXPECT_TRUE(Fixture.Responder.Shown.empty()) << Fixture.Responder.LastText().toStdString();
}

// The files written just before the opening are read before they settled:
// once they have, they are read again without a word from the file system,
// keep no bytes, and the pane shows the same.
TEST_F(OtherLangsTest, AFileReadBeforeItSettledIsReadAgainOnceItHas) {
  Open(QStringLiteral("Francese.paslng"));
  GoTo(QStringLiteral("SBtnNext"));
  const TLines Shown{{QStringLiteral("Tedesco"), QStringLiteral("'Weiter >';")}};
  ASSERT_EQ(PaneLines(Form), Shown);
  ASSERT_EQ(Form->OtherLanguages->Languages().size(), 1U);
  ASSERT_TRUE(Form->OtherLanguages->Languages()[0].Index);
  EXPECT_TRUE(Form->OtherLanguages->Languages()[0].Index->HoldsBytes());
  EXPECT_TRUE(Form->OtherLanguages->AwaitsSettling());
  Form->OtherLanguages->findChild<QFileSystemWatcher*>()->blockSignals(true);

  ASSERT_TRUE(QTest::qWaitFor(
      [this] {
        return !Form->OtherLanguages->AwaitsSettling() && !Form->OtherLanguages->IsReading();
      },
      10'000));
  ASSERT_TRUE(Form->OtherLanguages->Languages()[0].Index);
  EXPECT_FALSE(Form->OtherLanguages->Languages()[0].Index->HoldsBytes());
  GoTo(QStringLiteral("SBtnCancel"));
  GoTo(QStringLiteral("SBtnNext"));
  EXPECT_EQ(PaneLines(Form), Shown) << Printed(PaneLines(Form));
}

// A file changed on disk is read again at the next selection even when the
// file system sent no notice of the change (its watcher silenced here).
TEST_F(OtherLangsTest, ASelectionLooksWhetherTheOtherFilesChanged) {
  Open(QStringLiteral("Francese.paslng"));
  GoTo(QStringLiteral("SSetupTitle"));
  auto* Watcher = Form->OtherLanguages->findChild<QFileSystemWatcher*>();
  ASSERT_TRUE(Watcher);
  Watcher->blockSignals(true);
  const QString Tedesco = Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng"));
  QByteArray Bytes = ReadBytes(Tedesco);
  Bytes.replace("'Abbrechen'", "'Abbruch'");
  Fixture.Folder.Write(QStringLiteral("Tedesco.paslng"), Bytes);
  GoTo(QStringLiteral("SBtnCancel"));
  EXPECT_TRUE(QTest::qWaitFor([this] {
    return PaneLines(Form) == TLines{{QStringLiteral("Tedesco"), QStringLiteral("'Abbruch';")}};
  })) << Printed(PaneLines(Form));
}

// Tab reaches the pane while it shows a line, after the editing panel; the
// keys there change no value. With nothing to show it is passed by.
TEST_F(OtherLangsTest, TabReachesThePaneAndNothingThereIsEdited) {
  Open(QStringLiteral("Francese.paslng"));
  GoTo(QStringLiteral("SBtnNext"));
  QTreeWidget* List = Form->pnlOtherLangs->lvOtherLangs;
  QTest::keyClick(Form->lvStrings, Qt::Key_Tab);
  for (int Press = 0; Press < 10 && QApplication::focusWidget() != List; ++Press)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), List);
  const TLines Before = PaneLines(Form);
  for (const Qt::Key Key : {Qt::Key_F2, Qt::Key_X, Qt::Key_Return, Qt::Key_Delete})
    QTest::keyClick(List, Key);
  EXPECT_FALSE(List->findChild<QLineEdit*>()) << "an editor opened";
  EXPECT_EQ(PaneLines(Form), Before);
  EXPECT_TRUE(Form->blnSaved);

  // A structure row shows nothing, and Tab goes round without the pane.
  GoTo(QStringLiteral("implementation"));
  EXPECT_TRUE(PaneLines(Form).empty());
  QTest::keyClick(Form->lvStrings, Qt::Key_Tab);
  for (int Press = 0; Press < 12; ++Press) {
    EXPECT_NE(QApplication::focusWidget(), List);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

} // namespace
