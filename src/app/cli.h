#pragma once
namespace barricade {
/// The whole program: parses the command line and runs the chosen mode.
int RunCommandLine(int argc, char** argv);
}  // namespace barricade
