#!/usr/bin/env bash
# Times orvane-check on a generated folder: a reference of about 50,000 lines
# and three translations (complete, 30% untranslated, with faulty values).
# Usage: bench/checktool.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release-core
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_GUI=OFF -DORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target orvane-check >/dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 - "$folder" <<'PYTHON'
import os, random, sys

folder = sys.argv[1]
rnd = random.Random(7)
ref = ["unit LinguaBench;", "", "interface", "", "const"]
n = 0
while len(ref) < 49997:
    if n % 40 == 0:
        ref.append("  //============ Sezione %d ==========" % (n // 40))
    n += 1
    ident = "SBench%06d" % n
    if n % 10 == 0:
        ref.append("  %-20s = 'Copia del file %%s in corso...';" % ident)
    elif n % 10 == 1:
        ref.append("  %-20s = 'Riga uno'#13#10 +" % ident)
        ref.append("                         'riga due dell''esempio.';")
    else:
        ref.append("  %-20s = 'Testo di prova numero %d.'; // nota" % (ident, n))
ref += ["", "implementation", "", "end."]

def write(name, lines):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))

def translation(untranslated, faulty):
    out = []
    for line in ref:
        ident, equals, _ = line.partition("=")
        ident = ident.strip()
        if equals and ident.startswith("SBench"):
            r = rnd.random()
            if r < untranslated:
                out.append("  " + ident)
                continue
            if r < untranslated + faulty:
                out.append("  %-20s = 'L'utente %%d';" % ident)
                continue
        out.append(line.replace("Testo di prova", "Texte d''essai"))
    return out

write("Bench.deflng", ref)
write("Completa.paslng", translation(0.0, 0.0))
write("Parziale.paslng", translation(0.3, 0.0))
write("Difettosa.paslng", translation(0.05, 0.02))
PYTHON

wc -l "$folder"/*
"$build/orvane-check" --quiet "$folder" >/dev/null || true
for _ in $(seq "${1:-5}"); do
  /usr/bin/time -q -f "%e s (user %U s, system %S s, %M KB)" "$build/orvane-check" "$folder" >/dev/null || true
done
