#pragma once
// `barricade simulate` and recorded sessions: the command line over the
// simulator (sim/simulate.h), many runs over separate processes.
#include <string>
#include <vector>

#include "app/options.h"
#include "sim/simulate.h"

namespace eng {
class World;
}

namespace barricade {

/// Runs each command as a child process of this program, at most `jobs` at
/// a time, and returns what each printed; `allOk` is false when one failed.
std::vector<std::string> RunChildren(const std::vector<std::vector<std::string>>& commands, int jobs, bool& allOk);
int DefaultJobs();

int RunSimulate(const AppOptions& opts);

// Recording a session of the game (`--record` without simulate).
/// Seeds the random source with a fresh seed and returns it (before the world boots).
uint64_t SeedSessionForRecording();
/// After BootWorld: keeps the record, screen and sound switches, then every frame's input.
void BeginSessionRecording(eng::World& world, sim::Replay& rep, uint64_t seed, const AppOptions& opts);
/// Writes the recording; non-zero when it cannot.
int EndSessionRecording(sim::Replay& rep, const std::string& path);
/// The window run with `--record`.
int RunWindowedRecording(const AppOptions& opts);
/// `--replay FILE [--verify]` (headless or in the window).
int RunReplay(const AppOptions& opts);

}  // namespace barricade
