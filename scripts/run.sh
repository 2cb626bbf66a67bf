#!/usr/bin/env bash
# Builds an optimised program, lays out a sample language folder under build/
# (the files of examples/) and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target OrvaneTranslator orvane-check

sample=build/sample
mkdir -p "$sample"
# The sample files are copied once, so that edits and backups survive the next run.
for file in examples/*; do
  [ -e "$sample/$(basename "$file")" ] || cp "$file" "$sample/"
done

exec "$build/OrvaneTranslator" "$sample"
