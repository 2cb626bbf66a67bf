/*
 * Builds the bytes of small and large language files, writes the small ones into a test's program
 * folder, and drives the main window's file list and string table. Rows are looked up by caption:
 * the list helpers go through LangFileCaptions, the table helpers through RowOf. An ASSERT that
 * fails in a helper ends that helper only, and the calling test goes on unless it checks for the
 * failure itself.
 */
#include "support/LangFolder.h"

#include "app/frmMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

QByteArray DefaultFileBytes() {
  return AnsiLines({QStringLiteral("unit Lingua;"), QString(), QStringLiteral("interface"),
                    QString(), QStringLiteral("const"), QStringLiteral("  SMsgHello = 'Ciao';"),
                    QStringLiteral("  SMsgBye = 'Addio';"), QString(),
                    QStringLiteral("implementation"), QString(), QStringLiteral("end.")});
}

QByteArray ItalianoBytes() {
  return AnsiLines({QStringLiteral("unit Italiano;"), QStringLiteral("const"),
                    QStringLiteral("  SMsgHello = 'Salve';")});
}

// The "ü" lies outside ASCII, so these bytes depend on the encoding that AnsiLines applies.
QByteArray TedescoBytes() {
  return AnsiLines({QStringLiteral("unit Tedesco;"), QStringLiteral("const"),
                    QStringLiteral("  SMsgHello = 'Hallo';"),
                    QStringLiteral("  SMsgBye = 'Tschüss';")});
}

QString LargeId(int N) {
  // Pads to five digits, so 7 gives SId00007 and sorting by text keeps the numeric order up to
  // 99999.
  return QStringLiteral("SId%1").arg(N, 5, 10, QLatin1Char('0'));
}

QByteArray LargeDefaultBytes(int Count) {
  std::vector<QString> Lines = {QStringLiteral("unit Lingua;"), QString(),
                                QStringLiteral("interface"), QString(), QStringLiteral("const")};
  // The first arg fills %1 and the second %2: N = 3 gives "  SId00003 = 'Valore 3';".
  for (int N = 0; N < Count; ++N)
    Lines.push_back(QStringLiteral("  %1 = 'Valore %2';").arg(LargeId(N)).arg(N));
  Lines.insert(Lines.end(), {QString(), QStringLiteral("implementation"), QString(),
                             QStringLiteral("end."), QString()});
  return AnsiLines(Lines);
}

// Word must hold no place marker of its own. The last arg fills the lowest marker left, so a "%1"
// inside Word would receive N instead of the %3. With the word "Wert" and N = 2 the line is "
// SId00002 = 'Wert 2';".
QByteArray LargeTranslationBytes(int Count, const QString& Word) {
  std::vector<QString> Lines = {QStringLiteral("unit Tedesco;"), QStringLiteral("const")};
  for (int N = 0; N < Count; ++N)
    Lines.push_back(QStringLiteral("  %1 = '%2 %3';").arg(LargeId(N), Word).arg(N));
  return AnsiLines(Lines);
}

void WriteLangFolder(const TTempAppFolder& Folder) {
  Folder.Write(QStringLiteral("Lingua.deflng"), DefaultFileBytes());
  Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
  Folder.Write(QStringLiteral("Tedesco.paslng"), TedescoBytes());
}

QStringList LangFileCaptions(const TFormMain* Form) {
  QStringList Captions;
  for (int Index = 0; Index < Form->lvLangFiles->RowCount(); ++Index)
    Captions.append(TListView::Caption(Form->lvLangFiles->Row(Index)));
  return Captions;
}

void SelectLangFile(TFormMain* Form, const QString& Caption) {
  // The comparison is exact, upper and lower case included, and the first match counts; indexOf
  // gives -1 when there is none.
  const qsizetype Index = LangFileCaptions(Form).indexOf(Caption);
  ASSERT_GE(Index, 0) << Caption.toStdString() << " is not listed";
  Form->lvLangFiles->SelectRow(int(Index));
}

void OpenLangFile(TFormMain* Form, const QString& Caption) {
  SelectLangFile(Form, Caption);
  // Runs the handler directly instead of clicking the button.
  Form->btnOpenClick();
}

void ExpectNoFileOpen(const TFormMain* Form) {
  EXPECT_EQ(Form->lvStrings->RowCount(), 0);
  EXPECT_TRUE(Form->strCurFile.isEmpty());
  EXPECT_EQ(Form->sbStatus->PanelText(0), QStringLiteral("Nessun file aperto"));
  EXPECT_EQ(Form->sbStatus->PanelText(1), QStringLiteral("Totali: -"));
  EXPECT_EQ(Form->sbStatus->PanelText(2), QStringLiteral("Corrente: -"));
  EXPECT_EQ(Form->sbStatus->PanelText(3), QStringLiteral("Tradotte: -"));
}

int RowOf(const TFormMain* Form, const QString& Id) {
  for (int Index = 0; Index < Form->lvStrings->RowCount(); ++Index)
    if (Form->lvStrings->Caption(Index) == Id)
      return Index;
  return -1;
}

// Changes the session directly, without selecting the row or filling the edit box.
void PutUnsavedEdit(TFormMain* Form, const QString& Id, const QString& Text) {
  const int Row = RowOf(Form, Id);
  ASSERT_GE(Row, 0) << Id.toStdString() << " has no row";
  (void)Form->Session.Apply(Row, Text, false);
  // Session.Apply is called here without the Apply button, so Undo is enabled by hand.
  Form->btnUndo->setEnabled(true);
}

void TypeAndApply(TFormMain* Form, const QString& Id, const QString& Text) {
  const int Row = RowOf(Form, Id);
  ASSERT_GE(Row, 0) << Id.toStdString() << " has no row";
  Form->lvStrings->SelectRow(Row);
  Form->memEditString->SetText(Text);
  // A click on a disabled button does nothing, so the text is applied only if the steps above
  // leave Apply enabled.
  Form->btnApply->click();
}

QString CurrentString(const TFormMain* Form, const QString& Id) {
  const int Row = RowOf(Form, Id);
  // An Id without a row gives the same empty text as an empty cell; RowOf tells the two apart.
  return Row >= 0 ? Form->lvStrings->SubItem(Row, 1) : QString();
}

QStringList BackupNames(const TTempAppFolder& Folder) {
  return FileNamesIn(Folder.FilePath(QStringLiteral("Backup")));
}

QStringList FileNamesIn(const QString& Folder) {
  // Hidden files count too, while subfolders are left out, and a missing folder gives an empty
  // list. In this order "Italiano.paslng" comes before "Italiano_1.paslng", as the dot sorts
  // before the underscore.
  return QDir(Folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
