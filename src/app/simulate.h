#pragma once
// `barricade simulate`: real battles, headless, with the simulator's bot at
// the controls; one battle per run, many runs over separate processes (the
// engine keeps process-wide singletons), and the campaign of a new player.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "sim/replay.h"

namespace barricade {

/// One battle to play.
struct SimBattle {
    int level = 1;  // 1-based
    std::string difficulty = "easy";
    uint64_t seed = 1;
    /// The player record to start from (XML); empty: a new player.
    std::string recordXml;
    /// Game seconds after which an undecided battle counts as a defeat.
    double maxSeconds = 1800.0;
    /// When set, the bot is replaced by this recording's input.
    const sim::Replay* playback = nullptr;
};

struct SimResult {
    int level = 1;
    std::string difficulty;
    uint64_t seed = 1;
    std::string outcome = "defeat";  // victory | defeat
    double simSeconds = 0.0, wallSeconds = 0.0;
    int kills = 0, shots = 0, ammoSpent = 0;
    /// Supports that landed, and units taken from the stock (a unit is
    /// spent when it is thrown).
    int supportsUsed = 0, supportsSpent = 0;
    double defenceLeft = 0.0;
    int stars = 0, gems = 0;
    /// The record when the battle ended (XML), for the next battle of a campaign.
    std::string recordAfterXml;
    /// The input the battle saw, the hashes and the outcome.
    sim::Replay replay;
};

/// Plays one battle in this process (a fresh world each time).
bool RunSimBattle(const SimBattle& battle, SimResult& out, std::string& error);

/// A loadout file (JSON, the asset format of the record entries) applied to
/// a new player's record; the record as XML. False with a message naming
/// the file and the field. Bounds: gems, ammunition and stocks 0..100000000,
/// at most one star entry per level, each 1 to 3.
bool LoadoutRecord(const std::string& path, std::string& recordXml, std::string& error);

/// One line of output: words, or a JSON object with `json`.
std::string FormatResult(const SimResult& r, bool json);

/// Keeps the simulator off the player's own save and settings: the data
/// directory's `sim/` folder for caches, the record in memory only.
void UseSimulatorData(const AppOptions& opts);

/// Runs each command as a child process of this program, at most `jobs` at
/// a time, and returns what each printed; `allOk` is false when one failed.
std::vector<std::string> RunChildren(const std::vector<std::vector<std::string>>& commands, int jobs, bool& allOk);
int DefaultJobs();

/// The save file in memory, holding this record (XML; empty: none yet).
bool UseRecordInMemory(const std::string& recordXml, std::string& error);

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
