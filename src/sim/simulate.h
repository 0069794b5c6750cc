#pragma once
// The battle simulator: real battles, headless, with the simulator's bot at
// the controls, one battle per call in a fresh world, and the campaign of a
// new player over all levels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    /// The remembered battle speed the battle starts at (a playback uses its recording's).
    float speed = 1.f;
    /// The bot presses the speed key this many times as the battle starts.
    int speedPresses = 0;
    /// When set, plays instead of the bot: called before each frame to feed its input.
    std::function<void(eng::World&)> driver;
    /// When set, the bot is replaced by this recording's input.
    const sim::Replay* playback = nullptr;
};

struct SimResult {
    int level = 1;
    std::string difficulty;
    uint64_t seed = 1;
    std::string outcome = "defeat";  // victory | defeat
    double simSeconds = 0.0, wallSeconds = 0.0;
    /// Frames run until the battle was won or lost (-1: it never was).
    long decidedFrame = -1;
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

/// Keeps the simulator off the player's own save and settings: `dataDir`
/// (empty: the data directory's `sim/` folder) for caches, the record in memory only.
void UseSimulatorData(const std::string& dataDir);

/// The save file in memory, holding this record (XML; empty: none yet).
bool UseRecordInMemory(const std::string& recordXml, std::string& error);

/// The campaign of a new player (or of a loadout file; "default": none) over
/// every level, printed as a table; the exit status.
int RunCampaign(const std::string& loadout, uint64_t seed);

}  // namespace barricade
