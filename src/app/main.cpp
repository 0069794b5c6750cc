/*
 * Passes the arguments to RunCommandLine, whose result becomes the exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return barricade::RunCommandLine(argc, argv); }
