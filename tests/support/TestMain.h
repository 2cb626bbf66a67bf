#pragma once
// The main function of the window test programs.

// Runs the tests on the Qt platform Platform ("offscreen", "xcb"), in Italian,
// with one global services object and settings of their own: each test program
// keeps its settings in a temporary folder, never in the user's, and no two
// test programs share them.
int RunWindowTests(int Argc, char** Argv, const char* Platform);
