/*
 * Picks a Hunspell dictionary from a translation file's name, opens it with the user's own words
 * and reports the words of a value that neither knows. Words stay QString until Encoded turns them
 * into the dictionary's bytes, and Decoded brings suggestions back. CheckSpelling builds its
 * message from UnknownWords, which asks IsKnown word by word. Words added to the checker last only
 * as long as the speller, so AddWord also writes them to the personal file that Open reads.
 */
#include "core/spelling.h"

#include "core/words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>
#include <utility>

namespace {

// The languages that a translation file's name may tell, in Italian (as the
// files are named) and in English, with their dictionaries.
struct TLanguage {
  const char* Name;
  const char* Dictionary;
};
// Names must be single lower-case words made of letters alone, because DictionaryOfFile compares
// them with lower-cased pieces split at everything else.
constexpr TLanguage Languages[] = {
    {"francese", "fr_FR"},   {"french", "fr_FR"},     {"tedesco", "de_DE"},
    {"german", "de_DE"},     {"inglese", "en_US"},    {"english", "en_US"},
    {"spagnolo", "es_ES"},   {"spanish", "es_ES"},    {"italiano", "it_IT"},
    {"italian", "it_IT"},    {"portoghese", "pt_PT"}, {"portuguese", "pt_PT"},
    {"brasiliano", "pt_BR"}, {"olandese", "nl_NL"},   {"dutch", "nl_NL"},
    {"polacco", "pl_PL"},    {"polish", "pl_PL"},     {"russo", "ru_RU"},
    {"russian", "ru_RU"},    {"svedese", "sv_SE"},    {"danese", "da_DK"},
    {"norvegese", "nb_NO"},  {"finlandese", "fi_FI"}, {"ceco", "cs_CZ"},
    {"slovacco", "sk_SK"},   {"sloveno", "sl_SI"},    {"croato", "hr_HR"},
    {"ungherese", "hu_HU"},  {"rumeno", "ro_RO"},     {"greco", "el_GR"},
    {"turco", "tr_TR"},      {"catalano", "ca_ES"},   {"bulgaro", "bg_BG"},
    {"ucraino", "uk_UA"},
};

QString DictionaryFile(const QString& Folder, const QString& Dictionary, const char* Extension) {
  return QDir(Folder).filePath(Dictionary + QLatin1String(Extension));
}

// The encoding that a dictionary declares, as the codecs name it: Hunspell
// reads "microsoft-cp1251" where the codecs know "cp1251".
QString CodecName(const std::string& Declared) {
  QString Name = QString::fromStdString(Declared);
  Name.remove(QStringLiteral("microsoft-"), Qt::CaseInsensitive);
  return Name;
}

bool IsUtf8(const QString& Encoding) {
  return Encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

TError ReadError(const QString& File, const QString& Text) {
  return TError{TErrorKind::Read, File, 0, Text};
}

// The words of a personal list, one a line.
TResult<QStringList> ReadPersonalWords(const QString& FileName) {
  // A list that does not exist yet is empty, not an error: AddWord relies on this to create it
  // with the first word.
  QFile File(FileName);
  if (!File.exists())
    return QStringList();
  if (!File.open(QIODevice::ReadOnly))
    return ReadError(FileName, File.errorString());
  QStringList Words;
  for (const QString& Line : QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'))) {
    // Trimming also drops the "\r" of lines ended by CRLF.
    const QString Word = Line.trimmed();
    if (!Word.isEmpty())
      Words.append(Word);
  }
  return Words;
}

} // namespace

QString SystemDictionaryFolder() {
  return QStringLiteral("/usr/share/hunspell");
}

QString DictionaryOfFile(const QString& FileName) {
  static const QRegularExpression NonLetters(QStringLiteral("[^\\p{L}]+"));
  const QStringList Words =
      QFileInfo(FileName).completeBaseName().toLower().split(NonLetters, Qt::SkipEmptyParts);
  // The order of the words in the name decides, not that of the table: "English_to_French.paslng"
  // splits into "english", "to", "french" and gives "en_US".
  for (const QString& Word : Words)
    for (const TLanguage& Language : Languages)
      if (Word == QLatin1String(Language.Name))
        return QLatin1String(Language.Dictionary);
  return QString();
}

QStringList DictionariesIn(const QString& Folder) {
  QStringList Found;
  for (const QFileInfo& Dic :
       QDir(Folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name)) {
    const QString Name = Dic.completeBaseName();
    if (QFileInfo::exists(DictionaryFile(Folder, Name, ".aff")))
      Found.append(Name);
  }
  return Found;
}

QString PersonalWordsFile(const QString& Folder, const QString& Dictionary) {
  return QDir(Folder).filePath(Dictionary + QStringLiteral(".txt"));
}

// Encoding is read through the member Checker, not the parameter, which the move has left empty;
// this needs Checker declared before Encoding in the class.
TSpeller::TSpeller(QString Dictionary, QString PersonalFile, std::unique_ptr<Hunspell> Hunspell)
    : Name(std::move(Dictionary)), Personal(std::move(PersonalFile)), Checker(std::move(Hunspell)),
      Encoding(CodecName(Checker->get_dict_encoding())) {}

// Defined here, where Hunspell is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TSpeller::~TSpeller() = default;

TResult<std::unique_ptr<TSpeller>> TSpeller::Open(const QString& Folder, const QString& Dictionary,
                                                  const QString& PersonalFile) {
  const QString Aff = DictionaryFile(Folder, Dictionary, ".aff");
  const QString Dic = DictionaryFile(Folder, Dictionary, ".dic");
  // Looked for beforehand because the Hunspell constructor returns no error to test.
  for (const QString& File : {Aff, Dic})
    if (!QFileInfo(File).isFile())
      return TError{TErrorKind::Missing, File, 0, QStringLiteral("il dizionario non c'è")};
  const TResult<QStringList> Own = ReadPersonalWords(PersonalFile);
  if (!Own)
    return Own.Error();
  std::unique_ptr<TSpeller> Speller(
      new TSpeller(Dictionary, PersonalFile,
                   std::make_unique<Hunspell>(QFile::encodeName(Aff).constData(),
                                              QFile::encodeName(Dic).constData())));
  // Refusing an unknown encoding here lets Encoded and Decoded build their codecs by name without
  // testing them again.
  if (!IsUtf8(Speller->Encoding) && !QStringEncoder(Speller->Encoding.toLatin1()).isValid())
    return ReadError(Aff,
                     QStringLiteral("codifica del dizionario sconosciuta: ") + Speller->Encoding);
  // A personal word that the encoding cannot write is passed over, without failing the opening; it
  // stays in the file.
  for (const QString& Word : *Own)
    if (const std::optional<std::string> Written = Speller->Encoded(Word))
      Speller->Checker->add(*Written);
  return Speller;
}

std::optional<std::string> TSpeller::Encoded(const QString& Word) const {
  if (IsUtf8(Encoding))
    return Word.toStdString();
  QStringEncoder Encoder(Encoding.toLatin1());
  // The conversion runs only when its result becomes a QByteArray, so hasError must be asked after
  // this line.
  const QByteArray Bytes = Encoder.encode(Word);
  if (Encoder.hasError())
    return std::nullopt;
  return Bytes.toStdString();
}

QString TSpeller::Decoded(const std::string& Word) const {
  if (IsUtf8(Encoding))
    return QString::fromStdString(Word);
  QStringDecoder Decoder(Encoding.toLatin1());
  return Decoder.decode(QByteArray::fromStdString(Word));
}

bool TSpeller::IsKnownWhole(const QString& Word) {
  const std::optional<std::string> Written = Encoded(Word);
  return Written && Checker->spell(*Written);
}

bool TSpeller::IsKnown(const QString& Word) {
  if (IsKnownWhole(Word))
    return true;
  static const QRegularExpression Apostrophe(QStringLiteral("['\u2019]"));
  // In "dell'archivio" the apostrophe is at 4 of 13 characters, so "archivio" is checked alone. An
  // apostrophe at the start, or at the end as in "po'", leaves only the check of the whole word.
  const qsizetype Last = Word.lastIndexOf(Apostrophe);
  return Last > 0 && Last + 1 < Word.size() && IsKnownWhole(Word.mid(Last + 1));
}

QStringList TSpeller::Suggestions(const QString& Word) {
  QStringList Offered;
  const std::optional<std::string> Written = Encoded(Word);
  if (!Written)
    return Offered;
  for (const std::string& Suggestion : Checker->suggest(*Written))
    Offered.append(Decoded(Suggestion));
  return Offered;
}

// The steps run from the one that changes nothing to the checker itself: a word that cannot be
// encoded never reaches the file, and a failed save leaves the checker without the word.
TResult<> TSpeller::AddWord(const QString& Word) {
  const std::optional<std::string> Written = Encoded(Word);
  if (!Written)
    return TError{TErrorKind::Other, Personal, 0,
                  QStringLiteral("la parola non si può scrivere nella codifica del dizionario")};
  // Read again from disk, so that words written there since the opening are kept when the file is
  // replaced.
  TResult<QStringList> Own = ReadPersonalWords(Personal);
  if (!Own)
    return Own.Error();
  Own->append(Word);
  if (!QDir().mkpath(QFileInfo(Personal).path()))
    return TError{TErrorKind::Write, QFileInfo(Personal).path(), 0,
                  QStringLiteral("impossibile creare la cartella")};
  // QSaveFile replaces the old list only at commit, so a failed write leaves it whole; it does not
  // create the folder, hence mkpath before it.
  QSaveFile File(Personal);
  if (!File.open(QIODevice::WriteOnly) ||
      File.write((Own->join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) < 0 || !File.commit())
    return TError{TErrorKind::Write, Personal, 0, File.errorString()};
  Checker->add(*Written);
  return {};
}

QStringList UnknownWords(const QString& Value, TSpeller& Speller) {
  QStringList Unknown;
  // The list is searched first, so a repeated unknown word costs no second look-up in Hunspell.
  for (const TLiteralWord& Word : ValueWords(Value))
    if (!Unknown.contains(Word.Text) && !Speller.IsKnown(Word.Text))
      Unknown.append(Word.Text);
  return Unknown;
}

std::optional<TProblem> CheckSpelling(const QString& Value, TSpeller& Speller) {
  const QStringList Unknown = UnknownWords(Value, Speller);
  if (Unknown.isEmpty())
    return std::nullopt;
  return TProblem{TCheckKind::Spelling, QStringLiteral("parole sconosciute al dizionario ") +
                                            Speller.Dictionary() + QStringLiteral(": ") +
                                            Unknown.join(QStringLiteral(", "))};
}
