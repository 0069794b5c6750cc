// The campaign's table and its balance targets, from the battles of any
// number of campaigns (bots and seeds).
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/simulate.h"

namespace barricade {
namespace {

// Percentage of a pair of won and tried: 9 of 12 gives 75. With nothing tried it gives 0 instead
// of dividing by zero.
double Share(std::pair<int, int> p) { return p.second ? 100.0 * p.first / p.second : 0.0; }

// Sums for one level over all seeds of a bot. The pairs hold won and tried; time, defence and gems
// stay totals until the table row divides them by `campaigns`.
struct LevelLine {
    std::pair<int, int> easy{0, 0}, normal{0, 0}, nightmare{0, 0};
    int mostTries = 0, campaigns = 0, replays = 0;
    double time = 0.0, defence = 0.0, earned = 0.0, spent = 0.0;
};

// Cuts out one campaign, keeping the rows in their given order, so that figures which must not run
// across seeds can be summarized alone.
std::vector<CampaignBattle> OfSeed(const std::vector<CampaignBattle>& rows, const std::string& bot, uint64_t seed) {
    std::vector<CampaignBattle> out;
    for (const CampaignBattle& b : rows)
        if (b.bot == bot && b.campaignSeed == seed) out.push_back(b);
    return out;
}

const char* Met(bool ok) { return ok ? "yes" : "**no**"; }

// One bot's totals, and the figures that need the levels or the seeds apart.
struct Measured {
    CampaignSummary s;
    double lowestNightmare = 100.0;  // the level with the fewest nightmare first tries won, in percent
    int wallLevels = 0;              // levels under 10 % at nightmare
    double worstSpent = 0.0;         // the seed that spent the smallest share of its gems, in percent
};

}  // namespace

// Groups the rows by bot, prints a level table and a totals line for each, then judges the targets
// from the totals kept. The rows of one seed and level must come in the order played, because the
// later try replaces the earlier one. The stream stays open.
void PrintCampaignReport(const std::vector<CampaignBattle>& rows, std::FILE* out) {
    std::set<std::string> bots;
    std::map<std::string, std::set<uint64_t>> seeds;
    for (const CampaignBattle& b : rows) {
        bots.insert(b.bot);
        seeds[b.bot].insert(b.campaignSeed);
    }
    std::map<std::string, Measured> totals;
    for (const std::string& bot : bots) {
        // Level by level, over the seeds: the easy row is the campaign's last try, the others its first tries.
        std::map<int, LevelLine> lines;
        // Points into `rows`, which must stay unchanged while this is in use.
        std::map<std::pair<uint64_t, int>, const CampaignBattle*> last;  // by seed and level
        for (const CampaignBattle& b : rows) {
            if (b.bot != bot) continue;
            // Replays are booked before the level is looked at and then skipped, so they change
            // the gems of the level being saved for but not its tries, time or defence.
            if (b.replayFor > 0) {
                // A replay for gems belongs to the level the player was stuck on.
                LevelLine& l = lines[b.replayFor];
                ++l.replays;
                l.earned += b.result.gems;
                l.spent += b.gemsSpent;
                continue;
            }
            LevelLine& l = lines[b.result.level];
            const bool won = b.result.outcome == "victory";
            if (!b.campaign) {
                // Every battle outside the campaign that is not "normal" counts as nightmare.
                // These battles add nothing to gems, time or defence.
                auto& p = b.result.difficulty == "normal" ? l.normal : l.nightmare;
                p.first += won;
                ++p.second;
                continue;
            }
            // A seed has one first attempt at a level, so `campaigns` counts the seeds that
            // reached it and serves as the divisor for the averages.
            if (b.attempt == 1) {
                ++l.easy.second;
                l.easy.first += won;
                ++l.campaigns;
            }
            l.mostTries = std::max(l.mostTries, b.attempt);
            l.earned += b.result.gems;
            l.spent += b.gemsSpent;
            // Overwritten by each later try, which leaves the one that ended the level for this
            // seed.
            last[{b.campaignSeed, b.result.level}] = &b;
        }
        // Length and line kept of the try that ended each seed's level: its win, or its last loss.
        for (const auto& [key, b] : last) {
            lines[key.second].time += b->result.simSeconds;
            lines[key.second].defence += b->result.defenceLeft;
        }
        std::fprintf(out, "\n### %s, %zu seed(s)\n\n", bot.c_str(), seeds[bot].size());
        std::fprintf(
            out,
            "| level | easy 1st try | most tries | replays | normal 1st try | nightmare 1st try | time (s) | "
            "defence left | gems earned | gems spent |\n|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const auto& [level, l] : lines) {
            // A level may have only battles outside the campaign and thus no campaigns; the floor
            // of 1 keeps the averages from dividing by zero. With two seeds that earned 300 and
            // 500 gems the row shows 400.
            const double n = std::max(1, l.campaigns);
            std::fprintf(out, "| %d | %d/%d | %d | %d | %d/%d | %d/%d | %.0f | %.0f%% | %.0f | %.0f |\n", level,
                         l.easy.first, l.easy.second, l.mostTries, l.replays, l.normal.first, l.normal.second,
                         l.nightmare.first, l.nightmare.second, l.time / n, 100.0 * l.defence / n, l.earned / n,
                         l.spent / n);
        }
        Measured& m = totals[bot];
        // `s` refers to the summary inside `totals`, so the corrections below also reach the
        // target table.
        CampaignSummary& s = m.s = SummarizeCampaign(rows, bot);
        // The figure from the pooled rows is dropped and rebuilt as the largest one found within a
        // single seed.
        s.longestWithoutGear = 0;
        double worstSpent = 1e9;
        for (uint64_t seed : seeds[bot]) {
            const CampaignSummary one = SummarizeCampaign(OfSeed(rows, bot, seed), bot);
            s.longestWithoutGear = std::max(s.longestWithoutGear, one.longestWithoutGear);
            // A seed that earned nothing counts as 0 percent. Seeds that spent 900 of 1000 and 400
            // of 800 give 90 and 50, and 50 is kept.
            worstSpent = std::min(worstSpent, one.gemsEarned ? 100.0 * one.gemsSpent / one.gemsEarned : 0.0);
        }
        int wallLevels = 0;
        double lowest = 100.0;
        for (const auto& [level, l] : lines) {
            const double rate = Share(l.nightmare);
            lowest = std::min(lowest, rate);
            // Adds 1 when the condition holds. A level without nightmare battles is no wall; 1 won
            // of 12 is one, while 1 of 10 is exactly 10 percent and is not.
            wallLevels += l.nightmare.second > 0 && rate < 10.0;
        }
        std::fprintf(out,
                     "\n%s: passed %d of %d campaign levels; first tries won: easy %d/%d (%.0f%%), normal %d/%d "
                     "(%.0f%%), nightmare %d/%d (%.0f%%); most tries at easy %d; lowest nightmare level %.0f%% (%d "
                     "under 10%%); gems earned %ld, spent %ld (%.0f%%, worst seed %.0f%%); longest run without a gear "
                     "purchase %d levels; %d replays of won levels after a lost try; %.0f s simulated.\n",
                     bot.c_str(), s.levelsPassed, static_cast<int>(kCampaignLevels * seeds[bot].size()), s.easy.first,
                     s.easy.second, Share(s.easy), s.normal.first, s.normal.second, Share(s.normal), s.nightmare.first,
                     s.nightmare.second, Share(s.nightmare), s.maxTries, lowest, wallLevels, s.gemsEarned, s.gemsSpent,
                     s.gemsEarned ? 100.0 * s.gemsSpent / s.gemsEarned : 0.0, worstSpent, s.longestWithoutGear,
                     s.replays, s.simSeconds);
        m.lowestNightmare = lowest;
        m.wallLevels = wallLevels;
        m.worstSpent = worstSpent;
    }

    std::fprintf(out, "\n### Targets\n\n| target | measured | met |\n|---|---|---|\n");
    // Asked with count first, because indexing the map would insert an empty entry and print
    // targets for a bot that never played.
    if (totals.count("casual")) {
        const Measured& m = totals["casual"];
        const CampaignSummary& c = m.s;
        std::fprintf(out, "| casual, easy: at least 90 %% of levels won at the first try | %d/%d (%.0f%%) | %s |\n",
                     c.easy.first, c.easy.second, Share(c.easy), Met(Share(c.easy) >= 90.0));
        // The number of tries alone is not enough: a level given up after two losses would pass
        // it, so the levels passed must also equal the levels tried.
        std::fprintf(out, "| casual, easy: no level needs more than three tries | most tries %d, %d/%d passed | %s |\n",
                     c.maxTries, c.levelsPassed, c.easy.second,
                     Met(c.maxTries <= 3 && c.levelsPassed == c.easy.second));
        // Both ends belong to the range, so 5 won of 10 meets the target.
        std::fprintf(out, "| casual, normal: 50 to 80 %% won at the first try | %d/%d (%.0f%%) | %s |\n",
                     c.normal.first, c.normal.second, Share(c.normal),
                     Met(Share(c.normal) >= 50.0 && Share(c.normal) <= 80.0));
        std::fprintf(out, "| casual economy: gear worth buying at least every three levels | longest gap %d | %s |\n",
                     c.longestWithoutGear, Met(c.longestWithoutGear <= 3));
        // Judged by the worst seed, so one thrifty campaign cannot hide behind the average of the
        // others.
        std::fprintf(
            out, "| casual economy: at least 80 %% of the gems earned spent by level 45 | %.0f%% (worst seed) | %s |\n",
            m.worstSpent, Met(m.worstSpent >= 80.0));
    }
    if (totals.count("expert")) {
        const Measured& m = totals["expert"];
        const CampaignSummary& e = m.s;
        std::fprintf(out, "| expert, nightmare: 30 to 70 %% won at the first try | %d/%d (%.0f%%) | %s |\n",
                     e.nightmare.first, e.nightmare.second, Share(e.nightmare),
                     Met(Share(e.nightmare) >= 30.0 && Share(e.nightmare) <= 70.0));
        // Judged by the count and not by the printed figure: 5 won of 52 is 9.6 percent, which
        // prints as 10 but still counts as under.
        std::fprintf(out, "| expert, nightmare: no level under 10 %% | lowest %.0f%%, %d level(s) under | %s |\n",
                     m.lowestNightmare, m.wallLevels, Met(m.wallLevels == 0));
    }
}

}  // namespace barricade
