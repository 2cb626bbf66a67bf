// The other languages of a folder: the values of every other translation file
// as a load gives them, the files that count, a file that cannot be read, a
// file read again only when it changed, and nothing written.

#include "core/otherlanguages.h"
#include "core/tableload.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray Reference =
    AnsiLines({"unit Lingua;", "const", "  SUno = 'Uno';", "  SDue = 'Due';", "  STre = 'Tre';",
               "implementation", "end."});
const QByteArray Italiano = AnsiLines({"unit Italiano;", "const", "  SUno = 'Uno';", "end."});
const QByteArray Tedesco =
    AnsiLines({"unit Tedesco;", "const", "  SUno = 'Eins';", "  SDue = 'Zwei';", "  STre", "end."});

std::vector<QString> NamesOf(const TOtherLanguages& Languages) {
  std::vector<QString> Names;
  for (const TOtherLanguage& Language : Languages)
    Names.push_back(Language.Name);
  return Names;
}

// Every identifier of a table loaded with the file as its translation has, in
// the file read as another language, the text the table shows for it.
TEST(OtherLanguages, EveryValueIsTheOneALoadOfTheFileGives) {
  const std::vector<std::pair<QString, QString>> Pairs = {
      {ORVANE_EXAMPLES "/Velaria.deflng", ORVANE_EXAMPLES "/Tedesco.paslng"},
      {ORVANE_EXAMPLES "/Velaria.deflng", ORVANE_EXAMPLES "/Francese.paslng"},
      {ORVANE_FIXTURES "/multiline.deflng", ORVANE_FIXTURES "/multiline.paslng"},
      {ORVANE_FIXTURES "/lang_tricky.deflng", ORVANE_FIXTURES "/lang_tricky.paslng"}};
  for (const auto& [Def, Cur] : Pairs) {
    TStringTable Table;
    ASSERT_TRUE(Succeeds(LoadStringTable(Table, Def, Cur))) << Cur.toStdString();
    const TOtherLanguage Language = ReadOtherLanguage(Cur);
    ASSERT_FALSE(Language.Failure) << Cur.toStdString();
    int Translated = 0;
    for (qsizetype Row = 0; Row < Table.RowCount(); ++Row) {
      if (Table.Row(Row).Id.isEmpty())
        continue;
      EXPECT_EQ(VALUE_OF(Language.ValueOf(Table.Row(Row).Id)), Table.Row(Row).Current)
          << Cur.toStdString() << " " << Table.Row(Row).Id.Text().toStdString();
      Translated += !Table.Row(Row).Current.isEmpty();
    }
    EXPECT_GT(Translated, 0) << Cur.toStdString();
  }
}

TEST(OtherLanguages, AValueMissingOrEmptyIsNone) {
  TTempFolder Folder;
  const TOtherLanguage Language =
      ReadOtherLanguage(Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco));
  EXPECT_EQ(Language.Name, QStringLiteral("Tedesco"));
  EXPECT_EQ(VALUE_OF(Language.ValueOf(QStringLiteral("SDue"))), QStringLiteral("'Zwei';"));
  for (const char* Id : {"STre", "SQuattro", "sdue", ""})
    EXPECT_TRUE(VALUE_OF(Language.ValueOf(QString::fromLatin1(Id))).isEmpty()) << Id;
}

// A file whose last change was long past when it was read keeps no bytes: a
// value is read from the file again while it is the file that was read; a
// file changed since answers as it is now; one that can no longer be read
// fails.
TEST(OtherLanguages, ASettledFileIsReadAgainForEachValue) {
  TTempFolder Folder;
  const QString Path = Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  ASSERT_TRUE(SetModified(Path, QDateTime::currentDateTime().addSecs(-60)));
  const TOtherLanguage Language = ReadOtherLanguage(Path);
  ASSERT_TRUE(Language.Index);
  EXPECT_FALSE(Language.Index->HoldsBytes());
  EXPECT_EQ(VALUE_OF(Language.ValueOf(QStringLiteral("SDue"))), QStringLiteral("'Zwei';"));
  EXPECT_EQ(VALUE_OF(Language.ValueOf(QStringLiteral("SUno"))), QStringLiteral("'Eins';"));
  for (const char* Id : {"STre", "SQuattro", "sdue", ""})
    EXPECT_TRUE(VALUE_OF(Language.ValueOf(QString::fromLatin1(Id))).isEmpty()) << Id;

  // Written in place with other lines of the same size.
  {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(QByteArray(Tedesco).replace("SUno = 'Eins';", "SDue = 'Drei';"));
  }
  EXPECT_EQ(VALUE_OF(Language.ValueOf(QStringLiteral("SDue"))), QStringLiteral("'Drei';"));
  EXPECT_TRUE(VALUE_OF(Language.ValueOf(QStringLiteral("SUno"))).isEmpty());

  ASSERT_TRUE(QFile::remove(Path));
  ASSERT_TRUE(QDir().mkdir(Path));
  EXPECT_FALSE(Language.ValueOf(QStringLiteral("SDue")).Ok());
}

// A file read before it settled keeps its bytes, and is kept as it was read
// until it has settled; read again then, it lets go of them.
TEST(OtherLanguages, AFileReadBeforeItSettledIsReadAgainOnceItHas) {
  TTempFolder Folder;
  const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
  const QString Path = Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  ASSERT_TRUE(SetModified(Path, QDateTime::currentDateTime().addSecs(-1)));
  const TOtherLanguages First = ReadOtherLanguages(Folder.Path(), Open, {});
  ASSERT_EQ(First.size(), 1U);
  ASSERT_TRUE(First[0].Index);
  EXPECT_TRUE(First[0].Index->HoldsBytes());
  const std::optional<std::chrono::milliseconds> Left = TimeUntilReadSettled(First);
  ASSERT_TRUE(Left);
  EXPECT_GT(*Left, std::chrono::milliseconds(0));
  EXPECT_LE(*Left, std::chrono::milliseconds(2001));
  EXPECT_EQ(ReadOtherLanguages(Folder.Path(), Open, First)[0].Index, First[0].Index);

  std::this_thread::sleep_for(*Left);
  const TOtherLanguages Again = ReadOtherLanguages(Folder.Path(), Open, First);
  ASSERT_TRUE(Again[0].Index);
  EXPECT_NE(Again[0].Index, First[0].Index);
  EXPECT_FALSE(Again[0].Index->HoldsBytes());
  EXPECT_FALSE(TimeUntilReadSettled(Again));
  EXPECT_EQ(VALUE_OF(Again[0].ValueOf(QStringLiteral("SDue"))), QStringLiteral("'Zwei';"));
  EXPECT_EQ(ReadOtherLanguages(Folder.Path(), Open, Again)[0].Index, Again[0].Index);
}

// The open file is none of them, whatever the spelling of its path; the
// reference file, other extensions and folders neither.
TEST(OtherLanguages, TheOtherFilesAreTheTranslationFilesBesideTheOpenOne) {
  TTempFolder Folder;
  Folder.Write(QStringLiteral("Lingua.deflng"), Reference);
  const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
  Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  Folder.Write(QStringLiteral("FRANCESE.PASLNG"), Tedesco);
  Folder.Write(QStringLiteral("spagnolo.paslng"), Tedesco);
  Folder.Write(QStringLiteral("Olandese.paslng.bak"), Tedesco);
  Folder.Write(QStringLiteral("Sotto.paslng/Dentro.paslng"), Tedesco);
  const std::vector<QString> Expected = {QStringLiteral("FRANCESE"), QStringLiteral("spagnolo"),
                                         QStringLiteral("Tedesco")};
  for (const QString& OpenPath : {Open, Folder.Path() + QStringLiteral("/./Italiano.paslng"),
                                  Folder.Path() + QStringLiteral("//Italiano.paslng")}) {
    EXPECT_EQ(NamesOf(ReadOtherLanguages(Folder.Path(), OpenPath, {})), Expected)
        << OpenPath.toStdString();
  }
  EXPECT_EQ(NamesOf(ReadOtherLanguages(Folder.Path(), QString(), {})).size(), 4U)
      << "with no file open, every translation file is another language";
}

// A file that cannot be read (root included) is a language with its failure;
// the others are read all the same.
TEST(OtherLanguages, AFileThatCannotBeReadIsAValue) {
  TTempFolder Folder;
  const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
  Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"),
                          Folder.FilePath(QStringLiteral("Guasto.paslng"))));
  const TOtherLanguages Languages = ReadOtherLanguages(Folder.Path(), Open, {});
  ASSERT_EQ(NamesOf(Languages),
            (std::vector<QString>{QStringLiteral("Guasto"), QStringLiteral("Tedesco")}));
  ASSERT_TRUE(Languages[0].Failure);
  EXPECT_FALSE(Languages[0].Failure->Text.isEmpty());
  EXPECT_FALSE(Languages[0].Index);
  EXPECT_FALSE(Languages[1].Failure);
  EXPECT_EQ(VALUE_OF(Languages[1].ValueOf(QStringLiteral("SUno"))), QStringLiteral("'Eins';"));
}

// A file is read again exactly when it is no longer the file that was read; a
// file kept keeps what was read (a mark put into the known values shows it).
TEST(OtherLanguages, OnlyAFileChangedOnDiskIsReadAgain) {
  const QString Mark = QStringLiteral("letto prima");
  struct TCase {
    const char* Name;
    void (*Change)(const TTempFolder& Folder);
    bool Changed;
    // The value of SUno in each language after the change; absent when the
    // language is gone.
    std::map<QString, QString> Values;
  } const Cases[] = {
      {"untouched",
       [](const TTempFolder&) {},
       false,
       {{"Francese", "letto prima"}, {"Tedesco", "letto prima"}}},
      {"written in place",
       [](const TTempFolder& Folder) {
         QFile File(Folder.FilePath(QStringLiteral("Tedesco.paslng")));
         ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
         File.write(AnsiLines({"  SUno = 'Einz';", "  SDue = 'Zwei';"}));
       },
       true,
       {{"Francese", "letto prima"}, {"Tedesco", "'Einz';"}}},
      // The same size, by another file renamed over it, as a safe save does.
      {"replaced",
       [](const TTempFolder& Folder) {
         const QString New =
             Folder.Write(QStringLiteral("nuovo.tmp"), QByteArray(Tedesco).replace("Eins", "Ein!"));
         ASSERT_EQ(
             ::rename(
                 QFile::encodeName(New).constData(),
                 QFile::encodeName(Folder.FilePath(QStringLiteral("Tedesco.paslng"))).constData()),
             0);
       },
       true,
       {{"Francese", "letto prima"}, {"Tedesco", "'Ein!';"}}},
      {"removed",
       [](const TTempFolder& Folder) {
         ASSERT_TRUE(QFile::remove(Folder.FilePath(QStringLiteral("Tedesco.paslng"))));
       },
       true,
       {{"Francese", "letto prima"}}},
  };
  for (const TCase& Case : Cases) {
    TTempFolder Folder;
    const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
    Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
    Folder.Write(QStringLiteral("Francese.paslng"), Tedesco);
    TOtherLanguages Known = ReadOtherLanguages(Folder.Path(), Open, {});
    ASSERT_EQ(Known.size(), 2U);
    for (TOtherLanguage& Language : Known)
      Language.Index = std::make_shared<const TLookupIndex>(QStringList{"SUno = " + Mark});
    Case.Change(Folder);
    EXPECT_EQ(AnyChangedOnDisk(Known), Case.Changed) << Case.Name;
    std::map<QString, QString> Values;
    for (const TOtherLanguage& Language : ReadOtherLanguages(Folder.Path(), Open, Known))
      Values[Language.Name] = VALUE_OF(Language.ValueOf(QStringLiteral("SUno")));
    EXPECT_EQ(Values, Case.Values) << Case.Name;
  }
}

TEST(OtherLanguages, AFileAddedToTheFolderIsRead) {
  TTempFolder Folder;
  const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
  const TOtherLanguages Known = ReadOtherLanguages(Folder.Path(), Open, {});
  EXPECT_TRUE(Known.empty());
  Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  const TOtherLanguages Now = ReadOtherLanguages(Folder.Path(), Open, Known);
  ASSERT_EQ(Now.size(), 1U);
  EXPECT_EQ(VALUE_OF(Now[0].ValueOf(QStringLiteral("SDue"))), QStringLiteral("'Zwei';"));
}

// The state of every entry of a folder: name, bytes and identity.
std::map<QString, std::pair<QByteArray, TFileIdentity>> FolderState(const QString& Path) {
  std::map<QString, std::pair<QByteArray, TFileIdentity>> State;
  const QDir Dir(Path);
  for (const QString& Name :
       Dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    State[Name] = {ReadBytes(Dir.filePath(Name)), FileIdentityOf(Dir.filePath(Name))};
  return State;
}

// Reading leaves every file as it was, times included, and makes no file (no
// lock, no backup, no journal).
TEST(OtherLanguages, ReadingWritesNothing) {
  TTempFolder Folder;
  Folder.Write(QStringLiteral("Lingua.deflng"), Reference);
  const QString Open = Folder.Write(QStringLiteral("Italiano.paslng"), Italiano);
  Folder.Write(QStringLiteral("Tedesco.paslng"), Tedesco);
  Folder.Write(QStringLiteral("Francese.paslng"), Tedesco);
  const auto Before = FolderState(Folder.Path());
  ::usleep(20'000); // a write now would show in the times
  const TOtherLanguages Known = ReadOtherLanguages(Folder.Path(), Open, {});
  ASSERT_EQ(Known.size(), 2U);
  EXPECT_FALSE(AnyChangedOnDisk(Known));
  EXPECT_EQ(FolderState(Folder.Path()), Before);
}

} // namespace
