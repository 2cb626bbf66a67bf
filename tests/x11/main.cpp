// Runs the tests that need a real X server: the key bindings of the platform's
// own fields and real focus. CTest starts them under xvfb-run.

#include "support/TestMain.h"

int main(int Argc, char** Argv) {
  return RunWindowTests(Argc, Argv, "xcb");
}
