// Runs the window tests headless.

#include "support/TestMain.h"

int main(int Argc, char** Argv) {
  return RunWindowTests(Argc, Argv, "offscreen");
}
