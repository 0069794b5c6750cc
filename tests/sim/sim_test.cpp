// The simulator on the real battle: seeded runs repeat, recordings verify,
// the first level is won, and bad input is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/cli.h"
#include "app/options.h"
#include "app/simulate.h"
#include "battle/start_level.h"
#include "battle/the_level.h"
#include "battle/zombie.h"
#include "data/save_file.h"
#include "data/the_data_manager.h"
#include "data/the_player_data.h"
#include "engine/audio/clip.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "engine/ui/pad_navigation.h"

namespace barricade {
namespace {

// Plays whole battles through RunSimBattle and compares their results. The tests share one data
// directory, so a file that one of them writes there is still present for the next unless it is
// removed.
class SimTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The directory has to be in place before any
    // battle is played or file written.
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/barricade-simtest-XXXXXX";
        dir_ = mkdtemp(tmpl);
        AppOptions opts;
        opts.dataDir = dir_;
        UseSimulatorData(opts.dataDir);
    }
    // Plays one battle and returns its result. With `input` set the battle is fed from that
    // replay, otherwise the bot plays it. The difficulty stays at the default of SimBattle.
    static SimResult Play(int level, uint64_t seed, const std::string& record = "", const sim::Replay* input = nullptr,
                          sim::BotProfile bot = sim::BotProfile::expert) {
        SimBattle b;
        b.bot = bot;
        b.level = level;
        b.seed = seed;
        b.recordXml = record;
        b.playback = input;
        SimResult r;
        std::string error;
        // A function that returns a value cannot use ASSERT, so a failed battle is reported here
        // and the caller goes on with whatever is in `r`.
        EXPECT_TRUE(RunSimBattle(b, r, error)) << error;
        return r;
    }
    // The stream is a temporary and closes within its statement, so the returned path names a
    // finished file. A second call with the same name replaces the text.
    static std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    static inline std::string dir_;
};

TEST_F(SimTest, SeededBattleRepeatsExactlyAndSeedsDiffer) {
    const SimResult a = Play(1, 7), b = Play(1, 7), c = Play(1, 8);
    // Two empty lists would compare equal, so the run must first have produced a fair number of
    // hashes. The other tests that compare hashes guard themselves the same way.
    ASSERT_GT(a.replay.hashes.size(), 10u);
    EXPECT_EQ(a.replay.hashes, b.replay.hashes);
    EXPECT_EQ(a.replay.events, b.replay.events);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.shots, b.shots);
    // Guards against hashes that ignore the battle: another seed has to give other ones.
    EXPECT_NE(a.replay.hashes, c.replay.hashes);
}

TEST_F(SimTest, LevelOneEasyWithDefaultGearIsWon) {
    const SimResult r = Play(1, 1);
    EXPECT_EQ(r.outcome, "victory");
    EXPECT_EQ(r.stars, 1);
    EXPECT_GE(r.gems, 10);  // the victory reward was received
    EXPECT_GT(r.kills, 0);
    // The defence left is a share of the whole from 0 to 1, and a won battle must keep some of it.
    EXPECT_GT(r.defenceLeft, 0.0);
    EXPECT_LE(r.defenceLeft, 1.0);
}

// The casual player's noise is his own and seeded: the same seed plays the same battle, and his
// recording verifies like any other, since he only feeds touches.
TEST_F(SimTest, CasualBotRepeatsOnItsSeedAndItsRecordingVerifies) {
    const auto casual = sim::BotProfile::casual;
    const SimResult a = Play(1, 5, "", nullptr, casual), b = Play(1, 5, "", nullptr, casual);
    ASSERT_GT(a.replay.hashes.size(), 10u);
    EXPECT_EQ(a.replay.hashes, b.replay.hashes);
    EXPECT_EQ(a.replay.events, b.replay.events);
    EXPECT_EQ(a.outcome, "victory") << "a newcomer wins the first level";

    // The expert on the same seed must give other input, which shows that the profile really
    // reaches the battle.
    const SimResult expert = Play(1, 5);
    EXPECT_NE(a.replay.events, expert.replay.events);

    // The bot is left at its default here, the expert, so hashes equal to those of the casual run
    // show that the input comes from the recording and not from the bot.
    const SimResult check = Play(1, 5, "", &a.replay);
    EXPECT_TRUE(check.replay.hashes == a.replay.hashes) << "the casual recording does not verify";
    EXPECT_EQ(check.replay.outcome, a.replay.outcome);
}

// What makes the casual player casual, read off his input: no keys, no two taps closer than a
// quarter of a second, and no zombie shot the moment it comes into view.
TEST_F(SimTest, CasualBotTapsAtAPersonsPaceWithoutKeys) {
    const SimResult c = Play(1, 9, "", nullptr, sim::BotProfile::casual);
    const SimResult e = Play(1, 9);
    // Collects the frames at which a touch went down. Releases are left out, since the gap between
    // two presses is what counts as the pace.
    auto downs = [](const SimResult& r) {
        std::vector<long> frames;
        for (const auto& ev : r.replay.events)
            if (ev.type == sim::ReplayEvent::Type::Touch && ev.down) frames.push_back(ev.frame);
        return frames;
    };
    int keys = 0;
    for (const auto& ev : c.replay.events) keys += ev.type == sim::ReplayEvent::Type::Key;
    EXPECT_EQ(keys, 0);
    const std::vector<long> cd = downs(c), ed = downs(e);
    // With more than 30 presses the smallest gap below is taken over at least 30 pairs.
    ASSERT_GT(cd.size(), 30u);
    // The first touches press the start target; the shooting starts after it.
    long closest = 1 << 30;
    // Events are stored in frame order, so comparing neighbours is enough to find the smallest gap
    // between any two presses.
    for (size_t i = 1; i < cd.size(); ++i) closest = std::min(closest, cd[i] - cd[i - 1]);
    EXPECT_GE(closest, 15) << "frames between two touches";  // 0.25 s at 60 frames a second
    EXPECT_LT(cd.size(), ed.size()) << "the casual player taps less than the expert";
    EXPECT_GT(c.simSeconds, e.simSeconds) << "and takes longer to clear the level";
}

TEST_F(SimTest, CampaignRowsRoundTripThroughJsonAndCountTheTargets) {
    std::vector<CampaignBattle> rows;
    // Adds one battle with easily recognised figures. The seconds are 100 plus the level, so level
    // 2 shows up as 102.0 in the CSV and level 4 as 104 in the table, and the defence is 0.5
    // throughout.
    auto row = [&](int level, const char* diff, bool campaign, int attempt, const char* outcome, int gems, int spent,
                   int gear) {
        CampaignBattle b;
        b.bot = "casual";
        b.campaignSeed = 4;
        b.campaign = campaign;
        b.attempt = attempt;
        b.gemsSpent = spent;
        b.gearBought = gear;
        b.result.level = level;
        b.result.difficulty = diff;
        b.result.outcome = outcome;
        b.result.gems = gems;
        b.result.simSeconds = 100.0 + level;
        b.result.defenceLeft = 0.5;
        rows.push_back(b);
    };
    // The easy rows form the campaign. The normal and nightmare rows are side battles with
    // `campaign` false, which must appear in their own tallies and not among the campaign's
    // battles.
    row(1, "easy", true, 1, "victory", 600, 0, 0);
    row(1, "normal", false, 1, "victory", 0, 0, 0);
    row(1, "nightmare", false, 1, "defeat", 0, 0, 0);
    row(2, "easy", true, 1, "defeat", 0, 500, 2);
    row(2, "easy", true, 2, "victory", 300, 50, 0);
    row(3, "easy", true, 1, "victory", 600, 0, 0);
    // Stuck on 4: level 1 played again for gems, with gear bought before it; it is no try of 4.
    row(4, "easy", true, 1, "defeat", 0, 0, 0);
    row(1, "easy", true, 1, "victory", 900, 100, 1);
    // row() has no parameter for this field, so it is set on the row just added. It has to happen
    // before the next row is pushed, while back() is still the replay.
    rows.back().replayFor = 4;
    row(4, "easy", true, 2, "victory", 600, 0, 0);
    row(5, "easy", true, 1, "victory", 600, 0, 0);
    row(6, "easy", true, 1, "victory", 600, 700, 1);

    std::vector<CampaignBattle> back;
    for (const CampaignBattle& b : rows) {
        CampaignBattle got;
        std::string error;
        ASSERT_TRUE(ParseCampaignBattle(CampaignBattleJson(b), "row", got, error)) << error;
        // Both sides are compared as JSON text. The summary, the CSV and the table below are made
        // from the parsed rows, so a field lost in parsing would also show in their figures.
        EXPECT_EQ(CampaignBattleJson(got), CampaignBattleJson(b));
        back.push_back(got);
    }
    const CampaignSummary s = SummarizeCampaign(back, "casual");
    EXPECT_EQ(s.levelsPassed, 6) << "a won replay passes no level";
    // Of the six levels, 1, 3, 5 and 6 were won at the first attempt; 2 and 4 needed a second one.
    EXPECT_EQ(s.easy, std::make_pair(4, 6)) << "nor is it a first try";
    EXPECT_EQ(s.maxTries, 2);
    // The campaign has nine rows and one of them is the replay, which is counted by itself. The
    // normal and nightmare battles are not in this number either.
    EXPECT_EQ(s.battles, 8);
    EXPECT_EQ(s.replays, 1);
    EXPECT_EQ(s.normal, std::make_pair(1, 1));
    EXPECT_EQ(s.nightmare, std::make_pair(0, 1));
    // 600 + 300 + 600 + 900 + 600 + 600 + 600, where the 900 comes from the replay. The spending
    // is 500 + 50 + 100 + 700 = 1350.
    EXPECT_EQ(s.gemsEarned, 4200) << "the replay's gems are earned";
    EXPECT_EQ(s.gemsSpent, 1350);
    // Levels 2 and 3 are won between the first and the second purchase, 4 and 5 between the second
    // and the third, so the longest stretch is two levels.
    EXPECT_EQ(s.longestWithoutGear, 2) << "gear before level 2, on the way through 4 and before level 6";
    // No row belongs to the expert, so the summary must filter by bot name and come out empty
    // rather than fail.
    EXPECT_EQ(SummarizeCampaign(back, "expert").battles, 0);

    std::string error;
    CampaignBattle bad;
    // The second argument says where the row came from and has to return in the error, so that a
    // bad row in a long file can be found.
    EXPECT_FALSE(ParseCampaignBattle(R"({"level": 1})", "line 3", bad, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;

    const std::string csv = dir_ + "/campaign.csv";
    ASSERT_TRUE(WriteCampaignCsv(csv, back, error)) << error;
    std::ifstream in(csv);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One line for each of the 11 rows and one for the header, 12 in all.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(back.size()) + 1);
    // Seed 4, level 2, a campaign battle, second attempt, then the result, the gems earned and
    // spent and the gear bought. In the replay's row the last column holds the level it was played
    // for.
    EXPECT_NE(text.find("casual,4,2,easy,1,2,victory,102.0,0.500,300,50,0"), std::string::npos) << text;
    EXPECT_NE(text.find("casual,4,1,easy,1,1,victory,101.0,0.500,900,100,1,0,0,0,0,4\n"), std::string::npos) << text;

    // The table puts the replay on the level it was played for, with its gems.
    const std::string report = dir_ + "/campaign.md";
    std::FILE* f = std::fopen(report.c_str(), "w");
    ASSERT_NE(f, nullptr);
    PrintCampaignReport(back, f);
    // Closing flushes the buffered report; read back before this, the file could be incomplete.
    std::fclose(f);
    std::ifstream rin(report);
    const std::string table((std::istreambuf_iterator<char>(rin)), std::istreambuf_iterator<char>());
    EXPECT_NE(table.find("| 1 | 1/1 | 1 | 0 | 1/1 | 0/1 |"), std::string::npos) << table;
    // Level 4 was not won at the first attempt, took two tries and one replay. Its gems are 600 of
    // its own plus the replay's 900, which makes 1500, and the 100 spent before the replay counts
    // here as well. The row of level 1 stays at a single try.
    EXPECT_NE(table.find("| 4 | 0/1 | 2 | 1 | 0/0 | 0/0 | 104 | 50% | 1500 | 100 |"), std::string::npos) << table;
    EXPECT_NE(table.find("1 replays of won levels"), std::string::npos) << table;
}

TEST_F(SimTest, AStuckPlayerReplaysTheWonLevelThatPaidBest) {
    struct Case {
        // Maps a level to the share of the defence kept there, with 0.0 for a lost replay. An
        // expected level of 0 means that there is nothing to replay.
        std::map<int, double> kept;
        int level;
    } cases[] = {
        {{}, 0},                              // nothing won yet: no replay
        {{{1, 0.4}, {2, 0.9}, {3, 0.6}}, 2},  // the most of the line kept
        {{{3, 1.0}, {7, 1.0}, {8, 0.5}}, 7},  // of equal ones the highest
        {{{1, 0.0}, {2, 0.3}}, 2},            // a level lost on a replay is passed over
        {{{4, 0.0}, {5, 0.0}}, 5},            // every replay lost: still the highest
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayLevel(c.kept), c.level) << c.kept.size();
}

TEST_F(SimTest, RecordingVerifiesThroughTheFileAndAChangedInputDoesNot) {
    const SimResult rec = Play(1, 3);
    ASSERT_GT(rec.replay.hashes.size(), 10u);
    std::string error;
    sim::Replay loaded;
    // Goes through the text form, so the equal events and hashes below show that writing and
    // reading lose nothing that the playback needs.
    ASSERT_TRUE(loaded.Parse(rec.replay.Serialize(), error)) << error;
    EXPECT_EQ(loaded.events, rec.replay.events);
    EXPECT_EQ(loaded.hashes, rec.replay.hashes);

    const SimResult again = Play(1, 3, "", &loaded);
    EXPECT_EQ(again.replay.hashes, rec.replay.hashes);
    EXPECT_EQ(again.replay.outcome, rec.replay.outcome);

    // The same recording with its taps moved half a screen away plays another battle.
    sim::Replay moved = loaded;
    // Mirrors the height of the later touches: one at y = 100 lands at 620. Frames up to 120 keep
    // their input, so the opening of the battle stays as it was recorded.
    for (auto& e : moved.events)
        if (e.type == sim::ReplayEvent::Type::Touch && e.frame > 120) e.pos.y = 720.f - e.pos.y;
    const SimResult other = Play(1, 3, "", &moved);
    EXPECT_NE(other.replay.hashes, rec.replay.hashes);
}

// A window session plays the music; its headless check has none. Music is
// presentation: the battle's own random draws must not depend on it.
TEST_F(SimTest, ARunRecordedWithMusicPlayingVerifiesWithoutIt) {
    const char* tracks[] = {"menu", "armory", "battle"};
    for (const char* t : tracks)
        eng::Resources::Register<eng::AudioClip>(
            std::string("Music/") + t, std::make_shared<eng::AudioClip>(t, 8000, 1, std::vector<int16_t>(80, 100)));
    const SimResult withMusic = Play(1, 11);
    // The tracks are taken out before the two runs below, which have to play without music to be a
    // comparison at all. The registry is shared, so this also holds for the tests that follow.
    for (const char* t : tracks) eng::Resources::Register<eng::AudioClip>(std::string("Music/") + t, nullptr);
    ASSERT_GT(withMusic.replay.hashes.size(), 10u);

    const SimResult check = Play(1, 11, "", &withMusic.replay);
    EXPECT_TRUE(check.replay.hashes == withMusic.replay.hashes) << "the check differs from the recording";
    EXPECT_EQ(check.replay.outcome, withMusic.replay.outcome);
    // The bot on the same seed without music sees and does the very same battle.
    const SimResult without = Play(1, 11);
    EXPECT_TRUE(without.replay.hashes == withMusic.replay.hashes) << "the music changed the battle";
    EXPECT_TRUE(without.replay.events == withMusic.replay.events);
}

// The battle speed is part of what a recording reproduces: started from the
// remembered speed (the file's header) or changed with the speed key during
// the battle (recorded input), the battle takes that much fewer frames and
// plays back exactly.
TEST_F(SimTest, AFasterBattleTakesFewerFramesAndItsRecordingVerifies) {
    // Play offers neither a speed nor key presses, so this test fills in its own battle. A given
    // `input` plays that recording.
    auto run = [](float speed, int presses, const sim::Replay* input) {
        SimBattle b;
        b.level = 1;
        b.seed = 7;
        b.speed = speed;
        b.speedPresses = presses;
        b.playback = input;
        SimResult r;
        std::string error;
        EXPECT_TRUE(RunSimBattle(b, r, error)) << error;
        return r;
    };
    const SimResult normal = run(1.f, 0, nullptr);
    ASSERT_EQ(normal.outcome, "victory");
    // The frame count is the divisor of the ratio below. At more than 600 frames the tolerance of
    // 0.06 spans at least 36 frames each way.
    ASSERT_GT(normal.decidedFrame, 600);
    struct Case {
        const char* how;
        float speed;
        int presses;
        double ratio;  // frames to the end against the normal speed's
    };
    // Covers both ways to a speed: set at the start, or reached with the key. Two presses give 2x
    // and a third wraps round to 1x, so its battle must take as long as the normal one.
    for (const Case c : {Case{"remembered 2x", 2.f, 0, 0.5}, Case{"two presses of the speed key", 1.f, 2, 0.5},
                         Case{"remembered 1.5x", 1.5f, 0, 1.0 / 1.5}, Case{"three presses: back to 1x", 1.f, 3, 1.0}}) {
        SCOPED_TRACE(c.how);
        const SimResult fast = run(c.speed, c.presses, nullptr);
        ASSERT_EQ(fast.outcome, "victory");
        // If the normal battle were decided at frame 3000, one at 2x would have to be decided
        // between 1320 and 1680, which is 0.44 to 0.56 of it.
        EXPECT_NEAR(static_cast<double>(fast.decidedFrame) / static_cast<double>(normal.decidedFrame), c.ratio, 0.06);
        size_t tabs = 0;
        for (const auto& e : fast.replay.events)
            tabs += e.type == sim::ReplayEvent::Type::Key && e.key == eng::Key::Tab && e.down;
        // A remembered speed must leave no key press in the recording, and each press of the key
        // must be recorded once. Releases of Tab are not counted.
        EXPECT_EQ(tabs, static_cast<size_t>(c.presses));

        std::string error;
        sim::Replay loaded;
        ASSERT_TRUE(loaded.Parse(fast.replay.Serialize(), error)) << error;
        EXPECT_EQ(loaded.speed, c.speed);
        // Speed 1 and no presses are passed on purpose of the comparison: the faster pace can then
        // come from nothing but the header and the keys in the recording.
        const SimResult check = run(1.f, 0, &loaded);
        EXPECT_TRUE(check.replay.hashes == fast.replay.hashes) << "the playback differs from the recording";
        EXPECT_EQ(check.decidedFrame, fast.decidedFrame);
    }
}

// A controller acts through touches and keys, so its battle records and
// verifies like any other.
TEST_F(SimTest, AControllerPlayedBattleIsWonAndItsRecordingVerifies) {
    SimBattle b;
    b.level = 1;
    b.seed = 6;
    // Plays the pad like a simple player: it picks a point on the screen, pushes the stick toward
    // it from the present cursor position and pulls the trigger once the cursor is near.
    b.driver = [](eng::World& world) {
        eng::Pad& pad = world.input().pad();
        // Connecting comes before the early return, so the pad is also present while there is no
        // camera or level yet.
        pad.SetConnected(true);
        const eng::Camera* cam = eng::Camera::main();
        TheLevel* level = TheLevel::Instance;
        if (!cam || !level) return;
        // A negative x stands for "no target" and is tested in the lines that set the stick and
        // the trigger.
        eng::Vector2 target{-1.f, -1.f};
        // The start target goes first. Zombies are looked for once the level no longer has a
        // StartLevel among its children.
        if (StartLevel* start = level->gameObject().GetComponentInChildren<StartLevel>()) {
            target = cam->WorldToScreenPoint(start->transform().position());
        } else {
            float nearest = 1e9f;
            // Among the living zombies that count as on the field, the one with the smallest world
            // x is chosen. With none, the target keeps its negative mark.
            for (const eng::Component* c : world.updateList())
                if (const auto* z = dynamic_cast<const Zombie*>(c); z && z->ALIVE && z->CheckZombieOnGameplay()) {
                    const eng::Vector3 at = z->_tranOfCenter->position();
                    if (at.x < nearest) nearest = at.x, target = cam->WorldToScreenPoint(at);
                }
        }
        const eng::Vector2 d = target.x < 0.f ? eng::Vector2{} : target - eng::ui::PadNavigation::Of(world).cursor;
        // Full tilt from 60 pixels away and less when closer, so 30 pixels give 0.5. Easing off
        // near the target keeps the cursor from running past it.
        pad.SetAxis(eng::PadAxis::LeftX, std::clamp(d.x / 60.f, -1.f, 1.f));
        pad.SetAxis(eng::PadAxis::LeftY, std::clamp(d.y / 60.f, -1.f, 1.f));
        // Without a target `d` is zero and would pass the distance check, so the target has to be
        // tested too or the trigger would be held with nothing to shoot.
        pad.SetAxis(eng::PadAxis::RightTrigger, target.x >= 0.f && d.magnitude() < 50.f ? 1.f : 0.f);
    };
    SimResult rec;
    std::string error;
    ASSERT_TRUE(RunSimBattle(b, rec, error)) << error;
    EXPECT_EQ(rec.outcome, "victory");
    EXPECT_GT(rec.shots, 10);
    ASSERT_GT(rec.replay.hashes.size(), 10u);

    sim::Replay loaded;
    ASSERT_TRUE(loaded.Parse(rec.replay.Serialize(), error)) << error;
    // Play sets no driver, so aim and fire can come from nothing but the recorded input.
    const SimResult check = Play(1, 6, "", &loaded);
    EXPECT_TRUE(check.replay.hashes == rec.replay.hashes) << "the playback differs from the recording";
    EXPECT_EQ(check.replay.outcome, "victory");
}

TEST_F(SimTest, TheCommittedReplayStillVerifies) {
    const std::string path = eng::PlatformInfo::AssetsDir() + "/replays/level1_easy_seed1.replay";
    std::string error;
    sim::Replay want;
    ASSERT_TRUE(want.Load(path, error)) << error;
    // Level, seed and starting record are taken from the file itself, as a battle begun from
    // another record could run differently.
    const SimResult got = Play(want.level, want.seed, want.recordXml, &want);
    EXPECT_TRUE(got.replay.hashes == want.hashes);
    EXPECT_EQ(got.replay.outcome, want.outcome);
    EXPECT_EQ(want.outcome, "victory");

    std::vector<std::string> args = {"barricade", "--replay", path, "--verify"};
    // These pointers lead into the strings of `args`, which must not change until RunCommandLine
    // has returned.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The same replay once more through the command line, where a status of 0 means that it
    // verified.
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data()), 0);
    eng::Random::SharePresentationWithGameplay(false);  // as the next run of this process expects
}

// Checking a replay or simulating against a player's own data directory must
// leave their settings and save alone: the runs switch sound and music off
// and play a recorded record, all in memory.
TEST_F(SimTest, VerifyingAReplayLeavesThePlayersDataDirectoryAsItWas) {
    char tmpl[] = "/tmp/barricade-player-XXXXXX";
    const std::string player = mkdtemp(tmpl);
    // Compared as whole text afterwards, so even a rewrite with the same values in another layout
    // would fail.
    const std::string settings = "{\n  \"Music\": \"on\",\n  \"Sound\": \"on\",\n  \"firsttime\": 1\n}\n";
    std::ofstream(player + "/settings.json") << settings;
    const std::string replay = eng::PlatformInfo::AssetsDir() + "/replays/level1_easy_seed1.replay";
    // The paths are quoted for the shell, and the output is thrown away because the exit status
    // tells the verdict.
    const std::string cmd = std::string(BARRICADE_BINARY) + " --quiet --replay '" + replay + "' --verify --data-dir '" +
                            player + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(player + "/settings.json");
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, settings);
    // access returns 0 for a file that exists, so any other result means that there is no save.
    EXPECT_NE(access((player + "/PlayerData.xml").c_str(), F_OK), 0) << "no save was written for the player";
    std::system(("rm -rf '" + player + "'").c_str());
}

TEST_F(SimTest, ARecordingKeepsTheSavedRecordTheSessionStartsFrom) {
    // Recording starts before the data manager's first frame, where it loads the save.
    ThePlayerData saved;
    saved.iGem = 4321;
    const std::string path = eng::PlatformInfo::DataDir() + "/" + TheDataManager::kSaveFileName;
    // A real save is written first, so that the flag alone decides between the next two results:
    // with 1 the record is read, with 0 it is passed over although the file is still there.
    ASSERT_TRUE(SaveStore(TheDataManager::FileSystem()).Write(path, saved));
    eng::Settings::SetInt(TheDataManager::kFirstTimeKey, 1);
    EXPECT_NE(sim::StartingRecordXml().find("<iGem>4321</iGem>"), std::string::npos);
    eng::Settings::SetInt(TheDataManager::kFirstTimeKey, 0);
    EXPECT_EQ(sim::StartingRecordXml(), "") << "the first run of an installation starts a new player";
    eng::Settings::SetInt(TheDataManager::kFirstTimeKey, 1);
    // The third state: the flag says that the game has run before, but there is no save to read.
    // Removing the file also keeps these gems out of later tests that use the directory.
    std::remove(path.c_str());
    EXPECT_EQ(sim::StartingRecordXml(), "");
}

TEST_F(SimTest, ReplayFileErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: not a replay file"},
        {"barricade-replay 3\n", "line 1: not a replay file"},
        {"barricade-replay 0\n", "line 1: not a replay file"},
        {"barricade-replay 1\nseed 1\n", "ends without an 'end' line"},
        {"barricade-replay 1\ndifficulty hard\nend 1 none\n", "line 2: difficulty must be"},
        {"barricade-replay 1\n5 touch 1 0\nend 9 none\n", "line 2: touch needs"},
        {"barricade-replay 1\n5 key nokey down\nend 9 none\n", "line 2: unknown key"},
        {"barricade-replay 1\n5 key r down\n4 key r up\nend 9 none\n", "line 3: frames must not go back"},
        {"barricade-replay 1\nhash 1 12\nend 9 none\n", "line 2: hash needs"},
        {"barricade-replay 1\nend 9 maybe\n", "line 2: outcome must be"},
    };
    for (const Case& c : cases) {
        sim::Replay r;
        std::string error;
        EXPECT_FALSE(r.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(SimTest, LoadoutSetsGearAndBadLoadoutsAreRefused) {
    std::string xml, error;
    // Names a gun, a support item and an upgrade as text and leaves the other fields out, so a
    // partial loadout has to be enough for a full record.
    const std::string good = WriteFile("good.json", R"({"iGem": 5,
        "LIST_WEAPON": [{"eWeapon": "ak47", "eLevel": "level_3", "bEquiped": true, "iCurrentAmmo": 400}],
        "LIST_SUPPORT": [{"_support": "grenade", "iCurrentValue": 9}],
        "LIST_UPGRADE": [{"eUpgrade": "weapon_damage5", "bEquiped": true}]})");
    ASSERT_TRUE(LoadoutRecord(good, xml, error)) << error;
    EXPECT_NE(xml.find("ak47"), std::string::npos);
    EXPECT_NE(xml.find("<iGem>5</iGem>"), std::string::npos) << xml.substr(0, 300);

    // The messages name the field with its place in the list, such as LIST_WEAPON[0].eLevel. The
    // case without a gun uses known names and valid values, so it is refused for the loadout as a
    // whole.
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"notjson.json", "{", "not valid JSON"},
        {"field.json", R"({"iGems": 5})", "field 'iGems': not a known field"},
        {"gun.json", R"({"LIST_WEAPON": [{"eWeapon": "laser"}]})",
         "field 'LIST_WEAPON[0].eWeapon': unknown name \"laser\""},
        {"level.json", R"({"LIST_WEAPON": [{"eWeapon": "ak47", "eLevel": "level_9"}]})",
         "field 'LIST_WEAPON[0].eLevel': unknown name \"level_9\""},
        {"ammo.json", R"({"LIST_WEAPON": [{"eWeapon": "ak47", "iCurrentAmmo": -3}]})",
         "field 'LIST_WEAPON[0].iCurrentAmmo': must be between 0 and 100000000, got -3"},
        {"flag.json", R"({"LIST_DEFENSE": [{"eDefense": "metal", "bEquiped": "yes"}]})",
         "field 'LIST_DEFENSE[0].bEquiped': expected true or false, got \"yes\""},
        {"nogun.json", R"({"LIST_WEAPON": [{"eWeapon": "colt_python", "bEquiped": false}]})",
         "field 'LIST_WEAPON': no gun is equipped"},
        {"stars.json", R"({"LIST_STAR": [4]})", "field 'LIST_STAR[0]': must be between 1 and 3, got 4"},
    };
    for (const Case& c : cases) {
        std::string x, e;
        EXPECT_FALSE(LoadoutRecord(WriteFile(c.name, c.text), x, e)) << c.name;
        EXPECT_NE(e.find(c.error), std::string::npos) << c.name << " -> " << e;
    }
    std::string e;
    // Nothing wrote this file, so the failure has to come from reading it and must not be reported
    // as bad JSON.
    EXPECT_FALSE(LoadoutRecord(dir_ + "/missing.json", xml, e));
    EXPECT_NE(e.find("cannot read the loadout file"), std::string::npos);
}

TEST_F(SimTest, CommandLineRefusesBadArgumentsWithStatusTwo) {
    const std::string bad = WriteFile("bad.json", R"({"LIST_WEAPON": 3})");
    // Some rows hold a bad value, others a valid option in the wrong company: --campaign with
    // --level, --csv without --campaign, or --verify without a replay. The loadout row points at a
    // readable file whose content is refused.
    const std::vector<std::vector<std::string>> cases = {
        {"simulate"},
        {"simulate", "--level", "46"},
        {"simulate", "--level", "1", "--difficulty", "hard"},
        {"simulate", "--level", "1", "--seed", "x"},
        {"simulate", "--level", "1", "--runs", "0"},
        {"simulate", "--level", "1", "--loadout", bad},
        {"simulate", "--level", "1", "--bogus"},
        {"simulate", "--campaign", "--level", "2"},
        {"simulate", "--level", "1", "--bot", "pro"},
        {"simulate", "--level", "1", "--bot", "all"},
        {"simulate", "--level", "1", "--csv", dir_ + "/t.csv"},
        {"simulate", "--campaign", "--csv"},
        {"--verify"},
        {"--replay", dir_ + "/none.replay", "--verify"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"barricade"};
        args.insert(args.end(), c.begin(), c.end());
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        // Runs in this process, so a refused command has to return its status and not exit. Each
        // row has at least one argument, so args[1] exists for the message.
        EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data()), 2) << args[1] << " " << args.back();
    }
}

}  // namespace
}  // namespace barricade
