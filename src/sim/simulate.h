#pragma once
// The battle simulator: real battles, headless, with the simulator's bot at
// the controls, one battle per call in a fresh world, and the campaign of a
// new player over all levels.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/json_fields.h"
#include "sim/replay.h"
#include "sim/sim_bot.h"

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
    /// Who plays.
    sim::BotProfile bot = sim::BotProfile::expert;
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
/// The fields FormatResult writes as JSON, read back (a level above `maxLevel` is refused).
void ReadResultFields(eng::JsonFields& o, SimResult& r, int maxLevel = INT_MAX);

/// Keeps the simulator off the player's own save and settings: `dataDir`
/// (empty: the data directory's `sim/` folder) for caches, the record in memory only.
void UseSimulatorData(const std::string& dataDir);

/// The save file in memory, holding this record (XML; empty: none yet).
bool UseRecordInMemory(const std::string& recordXml, std::string& error);

constexpr int kCampaignLevels = 45;

struct CampaignOptions {
    std::string loadout = "default";  // or a loadout file to start from
    uint64_t seed = 1;
    sim::BotProfile bot = sim::BotProfile::expert;
    /// First tries at normal and at nightmare for each level won at easy.
    int trials = 3;
    /// Tries at easy before the campaign gives a level up and goes on.
    int maxTries = 5;
    /// One JSON object per battle and a summary object, instead of the table.
    bool json = false;
    /// Also writes every battle as a line of CSV here.
    std::string csvPath;
};

/// One battle of a campaign.
struct CampaignBattle {
    std::string bot;
    uint64_t campaignSeed = 1;
    /// True: a try at easy (the campaign itself); false: a first try at a
    /// harder difficulty with the gear of that moment.
    bool campaign = true;
    int attempt = 1;     // the try at easy, or the number of the trial
    int gemsSpent = 0;   // at the armory since the battle before (campaign battles)
    int gearBought = 0;  // of those purchases, gun and defence unlocks and levels
    int gemsHeld = 0;    // after the battle
    /// A replay of a won level, at easy, after a lost try of this level (0: none); `attempt` is
    /// the lost try it followed. It pays and buys like any battle of the campaign but is no try.
    int replayFor = 0;
    SimResult result;  // without the record and the replay
};

struct CampaignSummary {
    std::string bot;
    int battles = 0, levelsPassed = 0, maxTries = 0;
    std::pair<int, int> easy{0, 0}, normal{0, 0}, nightmare{0, 0};  // first tries won, first tries
    long gemsEarned = 0, gemsSpent = 0;
    /// The most levels in a row without a gear purchase.
    int longestWithoutGear = 0;
    /// Won levels played again for gems after a lost try.
    int replays = 0;
    double simSeconds = 0.0, wallSeconds = 0.0;
};

/// The level a stuck player replays for gems: of the levels won at easy, with the share of the
/// line kept at the last win there (0 after a lost replay), the best kept, of equal ones the
/// highest; 0 when none is won yet.
int ReplayLevel(const std::map<int, double>& kept);

/// The campaign of a new player (or of a loadout file) over every level,
/// played by one bot from one seed; the exit status (0: every level passed).
int RunCampaign(const CampaignOptions& options);

std::string CampaignBattleJson(const CampaignBattle& battle);
/// Reads a line of CampaignBattleJson; false with a message naming `source` and the field.
bool ParseCampaignBattle(const std::string& line, const std::string& source, CampaignBattle& battle,
                         std::string& error);
/// Totals of one bot's battles (any number of seeds).
CampaignSummary SummarizeCampaign(const std::vector<CampaignBattle>& rows, const std::string& bot);
std::string CampaignSummaryJson(const CampaignSummary& summary);
bool WriteCampaignCsv(const std::string& path, const std::vector<CampaignBattle>& rows, std::string& error);
/// The campaign table by level (means over seeds) and the balance targets, as Markdown.
void PrintCampaignReport(const std::vector<CampaignBattle>& rows, std::FILE* out);

}  // namespace barricade
