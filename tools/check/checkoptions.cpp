/*
 * Turns the command line of the checker into options, a request for help or an error text in
 * Italian, and holds the help text itself. ParseCommandLine reads the arguments from left to right
 * and stops at the first bad one or at a help option. Options with a value go through TakeValue,
 * which gets the value from OptionValue and moves the shared index past it; the others are
 * switches looked up by SetSwitch. Folder arguments are collected on the way and judged only after
 * the last argument, so an error in an option is reported before one in the folders.
 */
#include "checkoptions.h"

#include <optional>
#include <utility>
#include <variant>

namespace {

// These names are compared whole or followed by '=', and also appear in the error texts. HelpText
// spells them out again, so a renamed option has to be changed there too.
const QString FileOption = QStringLiteral("--file");
const QString SinceOption = QStringLiteral("--since");
const QString DictionaryOption = QStringLiteral("--dict-dir");

// What an option's value is, for the messages when it is missing or empty:
// "il nome del file", "la cartella".
struct TValueName {
  QString Name;
  // Agrees in gender with Name, as both end up in one sentence: "la cartella dopo --dict-dir è
  // vuota".
  QString EmptyWord; // "vuoto", "vuota"
};

// The value of an option that takes one, as "--name VALUE" or "--name=VALUE",
// at argument I (moved past the value); an error text when it is missing.
std::variant<QString, TBadArguments> OptionValue(const QString& Option,
                                                 const QStringList& Arguments, qsizetype& I,
                                                 const TValueName& What) {
  const QString& Argument = Arguments[I];
  // Only the bare form can lack its value, and only as the last argument. Otherwise the next
  // argument is taken whatever it looks like: "--file --json" asks for a file named "--json".
  if (Argument == Option && I + 1 == Arguments.size())
    return TBadArguments{QStringLiteral("manca %1 dopo %2").arg(What.Name, Option)};
  const QString Value = Argument == Option ? Arguments[++I] : Argument.mid(Option.size() + 1);
  // Reached by "--file=" as well as by an empty argument after "--file". Refusing both lets
  // TakeValue read an empty string as an option not given yet.
  if (Value.isEmpty())
    return TBadArguments{QStringLiteral("%1 dopo %2 è %3").arg(What.Name, Option, What.EmptyWord)};
  return Value;
}

const TValueName FileName{QStringLiteral("il nome del file"), QStringLiteral("vuoto")};
const TValueName FolderName{QStringLiteral("la cartella"), QStringLiteral("vuota")};

// The '=' is part of the prefix so that a longer name does not match: "--files" is not "--file"
// and ends as an unknown option.
bool IsOption(const QString& Argument, const QString& Name) {
  return Argument == Name || Argument.startsWith(Name + QLatin1Char('='));
}

// Sets Value to the value of the option at argument I; the error text when it
// has none, or when Once is set and the option was given before (a value is
// never empty).
std::optional<TBadArguments> TakeValue(QString& Value, const QString& Option,
                                       const QStringList& Arguments, qsizetype& I,
                                       const TValueName& What, bool Once) {
  // Checked before the value is read, so a second "--file" is reported as repeated even when its
  // own value is missing. Without Once a later value replaces the earlier one.
  if (Once && !Value.isEmpty())
    return TBadArguments{QStringLiteral("l'opzione %1 si può dare una volta sola").arg(Option)};
  auto Taken = OptionValue(Option, Arguments, I, What);
  if (auto* Bad = std::get_if<TBadArguments>(&Taken))
    return *Bad;
  // Reached only when a value was found; on an error Value keeps what it had.
  Value = std::get<QString>(Taken);
  return std::nullopt;
}

// Sets the switch that Argument names; false when it names none.
bool SetSwitch(TCheckOptions& Options, const QString& Argument) {
  // Pairs each name with the member it sets, so a new switch needs a row here, besides its member
  // and its lines in HelpText.
  const std::pair<const char*, bool TCheckOptions::*> Switches[] = {
      {"--json", &TCheckOptions::Json},
      {"--quiet", &TCheckOptions::Quiet},
      {"--list-untranslated", &TCheckOptions::ListUntranslated},
      {"--allow-untranslated", &TCheckOptions::AllowUntranslated},
      {"--stats", &TCheckOptions::Stats},
      {"--spelling", &TCheckOptions::Spelling}};
  for (const auto& [Name, Member] : Switches) {
    // The whole argument must match, so "--json=1" names no switch. Giving a switch twice has the
    // same effect as giving it once.
    if (Argument == QLatin1String(Name)) {
      Options.*Member = true;
      return true;
    }
  }
  return false;
}

bool IsHelp(const QString& Argument) {
  return Argument == QLatin1String("-h") || Argument == QLatin1String("--help");
}

} // namespace

// Expects the arguments without the program's name, since the one at index 0 is read like the
// rest. The result holds one of three types, which the caller has to tell apart: the options,
// THelpAsked or TBadArguments.
TCommandLine ParseCommandLine(const QStringList& Arguments) {
  TCheckOptions Options;
  QStringList Folders;
  bool OptionsEnd = false;
  for (qsizetype I = 0; I < Arguments.size(); ++I) {
    const QString& Argument = Arguments[I];
    // A lone "-" and an empty argument count as folders, and so does everything after "--", which
    // allows a folder whose name starts with a dash. As OptionsEnd is tested first, a second "--"
    // is a folder name too.
    if (OptionsEnd || !Argument.startsWith(QLatin1Char('-')) || Argument == QLatin1String("-")) {
      Folders.append(Argument);
    } else if (Argument == QLatin1String("--")) {
      OptionsEnd = true;
    } else if (IsHelp(Argument)) {
      // Returns at once, so whatever follows is not looked at: "--help --boh" shows the help,
      // while "--boh --help" reports the unknown option.
      return THelpAsked{};
    } else if (IsOption(Argument, FileOption)) {
      if (auto Bad = TakeValue(Options.File, FileOption, Arguments, I, FileName, true))
        return *Bad;
    } else if (IsOption(Argument, SinceOption)) {
      if (auto Bad = TakeValue(Options.Since, SinceOption, Arguments, I, FileName, true))
        return *Bad;
    } else if (IsOption(Argument, DictionaryOption)) {
      // May be repeated, unlike the two options above; the last folder given holds.
      if (auto Bad =
              TakeValue(Options.DictionaryFolder, DictionaryOption, Arguments, I, FolderName, false))
        return *Bad;
    } else if (!SetSwitch(Options, Argument)) {
      // Also reached by short options other than "-h", such as "-q", and by a switch written with
      // a value.
      return TBadArguments{QStringLiteral("opzione sconosciuta «") + Argument +
                           QStringLiteral("»")};
    }
  }
  if (Folders.size() > 1)
    return TBadArguments{QStringLiteral("si può indicare una cartella sola (indicate: ") +
                         QString::number(Folders.size()) + QLatin1Char(')')};
  // With no folder argument Options.Folder keeps the value that TCheckOptions starts with.
  if (!Folders.isEmpty())
    Options.Folder = Folders.first();
  // An empty argument, as a script passes for an unset variable in quotes, is refused here rather
  // than taken as the default folder.
  if (Options.Folder.isEmpty())
    return TBadArguments{QStringLiteral("il nome della cartella è vuoto")};
  return Options;
}

// The text is returned as it stands, with no values filled in. It repeats by hand what the parser
// accepts, the form of the output lines, the JSON keys and the exit statuses, so a change to one
// of these has to be made here as well.
QString HelpText() {
  return QStringLiteral(
      "Uso: orvane-check [OPZIONI] [CARTELLA]\n"
      "\n"
      "Controlla i file di traduzione (*.paslng) di una cartella rispetto al file di\n"
      "riferimento (*.deflng), caricandoli come OrvaneTranslator, senza finestre e\n"
      "senza scrivere alcun file. La CARTELLA predefinita è quella corrente; il file\n"
      "di riferimento è il primo *.deflng che vi si trova.\n"
      "\n"
      "Stampa una riga per ogni problema di un valore, nel formato dei compilatori:\n"
      "  FILE:RIGA: IDENTIFICATORE: messaggio\n"
      "dove RIGA è quella della definizione nel file di traduzione (quella del file\n"
      "di riferimento quando il file di traduzione non nomina l'identificatore), una\n"
      "riga per ogni identificatore che si trova solo nel file di traduzione, poi una\n"
      "riga di riepilogo per file:\n"
      "  Francese.paslng: 38/40 tradotte, 2 non tradotte, 0 identificatori solo nel\n"
      "  file di traduzione, 0 problemi\n"
      "\n"
      "Opzioni:\n"
      "  --file NOME           controlla solo il file di traduzione NOME (relativo alla\n"
      "                        CARTELLA); il file di riferimento è quello della\n"
      "                        cartella del file\n"
      "  --json                stampa il risultato come un unico documento JSON\n"
      "  --quiet               stampa solo i problemi\n"
      "  --list-untranslated   stampa anche una riga per ogni stringa non tradotta:\n"
      "                        FILE:RIGA: IDENTIFICATORE: non tradotta\n"
      "  --allow-untranslated  le stringhe non tradotte da sole non fanno fallire il\n"
      "                        controllo (stato di uscita 0)\n"
      "  --since VECCHIO       le stringhe da rivedere sono quelle tradotte il cui\n"
      "                        testo nel file di riferimento è diverso da quello nel\n"
      "                        file di riferimento precedente VECCHIO (un *.deflng);\n"
      "                        senza, quelle il cui testo è cambiato dopo l'ultimo\n"
      "                        salvataggio in OrvaneTranslator (dal registro in\n"
      "                        Backup/); ognuna è una riga\n"
      "                        FILE:RIGA: IDENTIFICATORE: riferimento cambiato dopo\n"
      "                        la traduzione\n"
      "  --stats               stampa anche, per file, le stringhe, le parole e i\n"
      "                        caratteri da tradurre e tradotti, contati nei testi\n"
      "                        di riferimento, solo dentro le stringhe tra apici:\n"
      "                        Francese.paslng: da tradurre 2 stringhe, 9 parole,\n"
      "                        66 caratteri; tradotte 38 stringhe, 164 parole,\n"
      "                        1218 caratteri\n"
      "  --spelling            controlla anche l'ortografia delle parole dentro le\n"
      "                        stringhe tra apici, con il dizionario Hunspell della\n"
      "                        lingua che il nome del file dice (Francese: fr_FR,\n"
      "                        Tedesco: de_DE, Inglese: en_US, ...); un dizionario\n"
      "                        che manca è detto sullo standard error e il file è\n"
      "                        controllato senza ortografia:\n"
      "                        FILE:RIGA: IDENTIFICATORE: parole sconosciute al\n"
      "                        dizionario fr_FR: fichie\n"
      "  --dict-dir CARTELLA   la cartella dei dizionari (predefinita:\n"
      "                        /usr/share/hunspell)\n"
      "  -h, --help            mostra questo aiuto\n"
      "\n"
      "Documento JSON (--json): { \"folder\", \"reference\", \"files\": [ { \"file\",\n"
      "\"translated\", \"total\", \"wordsUntranslated\", \"charsUntranslated\",\n"
      "\"wordsTranslated\", \"charsTranslated\", \"untranslated\": [...],\n"
      "\"onlyInTranslation\": [...], \"problems\": [...], \"toReview\": [...] } ],\n"
      "\"exitStatus\" } (\"toReview\" solo quando ci sono stringhe da rivedere); parole e\n"
      "caratteri ci sono sempre, anche senza --stats; ogni voce degli elenchi ha\n"
      "\"id\", \"file\" e \"line\", un problema anche \"kind\" e \"message\"; un file che\n"
      "non si può leggere ha \"error\" al posto dei conteggi, e così il documento\n"
      "quando non si può controllare nulla.\n"
      "\n"
      "Stato di uscita:\n"
      "  0  ogni file è completo e senza problemi\n"
      "  1  ci sono problemi, stringhe da rivedere, o stringhe non tradotte (salvo\n"
      "     --allow-untranslated)\n"
      "  2  la cartella o un file non si può leggere, manca il file di riferimento o\n"
      "     ogni file di traduzione, gli argomenti non sono validi, oppure il\n"
      "     risultato non si può scrivere (disco pieno, pipe chiusa); il motivo, con\n"
      "     il nome del file, è scritto sullo standard error\n"
      "Gli identificatori che si trovano solo nel file di traduzione sono segnalati\n"
      "ma non cambiano lo stato di uscita.\n"
      "\n"
      "Esempio in uno script di compilazione:\n"
      "  orvane-check --quiet --allow-untranslated lingue || exit $?\n"
      "  orvane-check --json lingue > controllo-lingue.json || true\n");
}
