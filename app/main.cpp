// Tolvane: the program's entry point.

#include "app/program/Program.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
