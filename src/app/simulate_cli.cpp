// The simulate command line: one run here, or many over child processes.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/simulate.h"
#include "engine/diag/log.h"
#include "engine/resources/json_fields.h"
#include "engine/resources/platform_info.h"

// Handed to posix_spawn below, so each child inherits this process's environment.
extern char** environ;

namespace barricade {

namespace {

// One child's result line, the JSON of FormatResult.
void ReadResult(const nlohmann::json& j, const std::string& source, SimResult& r) {
    eng::JsonFields o(j, source);
    ReadResultFields(o, r);
}

// The initial values stand for options that were not given. A `jobs` of 0 means no --jobs, since
// the parser accepts only 1 to 1024, and RunSimulate then asks DefaultJobs. `bots` is never empty,
// which the calls to front() rely on.
struct SimArgs {
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string loadout = "default";
    int runs = 1;
    int jobs = 0;
    bool json = false;
    bool campaign = false;
    std::vector<sim::BotProfile> bots{sim::BotProfile::expert};
    std::string csv;
};

// Reads a decimal number within [lo, hi] and leaves `out` untouched on failure. An empty string is
// refused first because strtoll would turn it into 0 with nothing left over. "12x" fails as `end`
// stops at the x.
bool ParseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an old error has to be cleared before ERANGE can
    // be told from it.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end || errno || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Walks the words once; an option given twice keeps its last value. On failure it returns false
// with `error` set, and `a` may already hold the options read before that point.
bool ParseSimArgs(const std::vector<std::string>& rest, SimArgs& a, std::string& error) {
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& k = rest[i];
        // A following word counts as a value unless it starts with two dashes. So "--seed --json"
        // lacks its value, while "--seed -5" has one and fails the range check instead.
        const bool hasValue = i + 1 < rest.size() && rest[i + 1].rfind("--", 0) != 0;
        auto value = [&](const char* what) -> const std::string* {
            if (!hasValue) {
                error = k + " needs " + what;
                return nullptr;
            }
            // Stepping `i` consumes the value, so the loop does not take it for an option. `k`
            // still refers to the option's own element.
            return &rest[++i];
        };
        long long n = 0;
        if (k == "--json") {
            a.json = true;
            // A stray word after a switch is reported here, with the switch named, instead of as
            // an unknown option on the next turn.
            if (hasValue) return error = "--json takes no value, not '" + rest[i + 1] + "'", false;
        } else if (k == "--campaign") {
            a.campaign = true;
            if (hasValue) return error = "--campaign takes no value, not '" + rest[i + 1] + "'", false;
        } else if (k == "--seed") {
            const std::string* v = value("a seed");
            if (!v) return false;
            if (!ParseWhole(*v, 0, INT64_MAX, n))
                return error = "--seed needs a whole number from 0, not '" + *v + "'", false;
            a.seed = static_cast<uint64_t>(n);
            a.seedGiven = true;
        } else if (k == "--runs") {
            const std::string* v = value("a number of runs");
            if (!v) return false;
            if (!ParseWhole(*v, 1, 100000, n))
                return error = "--runs needs a number from 1 to 100000, not '" + *v + "'", false;
            a.runs = static_cast<int>(n);
        } else if (k == "--jobs") {
            const std::string* v = value("a number of processes");
            if (!v) return false;
            if (!ParseWhole(*v, 1, 1024, n))
                return error = "--jobs needs a number from 1 to 1024, not '" + *v + "'", false;
            a.jobs = static_cast<int>(n);
        } else if (k == "--bot") {
            const std::string* v = value("expert, casual or all");
            if (!v) return false;
            if (*v == "all") {
                a.bots = {sim::BotProfile::expert, sim::BotProfile::casual};
            } else if (const auto bot = sim::BotProfileFromName(*v)) {
                a.bots = {*bot};
            } else {
                return error = "--bot needs expert, casual or all, not '" + *v + "'", false;
            }
        } else if (k == "--csv") {
            const std::string* v = value("a file");
            if (!v) return false;
            a.csv = *v;
        } else if (k == "--loadout") {
            const std::string* v = value("default or a file");
            if (!v) return false;
            a.loadout = *v;
        } else {
            error = "simulate: unknown option '" + k + "' (try --help)";
            return false;
        }
    }
    return true;
}

// Runs `argv` as a child with its standard output on a pipe.
pid_t Spawn(const std::vector<std::string>& args, int& readFd) {
    // fds[0] is the end this process reads, fds[1] the end the child writes. Both are closed here
    // on failure; on success the caller owns the read end and must also wait for the returned pid.
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    // The pointers borrow the strings in `args`, which outlive the posix_spawn call. The list must
    // end with a null pointer.
    for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The child is this same executable whatever args[0] says; that word only becomes its argv[0].
    // posix_spawn reports failure through its return value.
    if (posix_spawn(&pid, "/proc/self/exe", &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its copy of the write end: while it stays open, reading never reaches
    // end of file and RunChildren would wait for a finished child forever.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    readFd = fds[0];
    return pid;
}

}  // namespace

// Keeps up to `jobs` children going and collects their output as it arrives, so a child that
// prints more than a pipe holds is not stuck. Results stand in the order of `commands`, not of
// finishing. A child that could not be started leaves an empty string.
std::vector<std::string> RunChildren(const std::vector<std::vector<std::string>>& commands, int jobs, bool& allOk) {
    std::vector<std::string> out(commands.size());
    struct Child {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Child> running;
    size_t next = 0;
    allOk = true;
    // With a limit of 0 nothing would be started, and poll would wait without end on an empty
    // list.
    if (jobs < 1) jobs = 1;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < jobs) {
            int fd = -1;
            const pid_t pid = Spawn(commands[next], fd);
            if (pid < 0) {
                allOk = false;
                ++next;
                continue;
            }
            running.push_back({pid, fd, next++});
        }
        std::vector<pollfd> pfds;
        // pfds[i] belongs to running[i]; children are added only before this list is built.
        for (const Child& c : running) pfds.push_back({c.fd, POLLIN, 0});
        // An interrupted poll is no failure: revents are still 0, so the pass below skips every
        // child and the loop polls again.
        if (poll(pfds.data(), pfds.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards because erasing shifts the later entries down. With three children,
        // erasing index 1 moves the old 2, already handled, and leaves index 0 matched with
        // pfds[0].
        for (size_t i = running.size(); i-- > 0;) {
            if (!(pfds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            // One read for each ready pipe, so a talkative child cannot hold up the others. After
            // a hang-up the remaining bytes still come first, and only then a read that returns 0.
            const ssize_t got = read(running[i].fd, buf, sizeof buf);
            if (got > 0) {
                out[running[i].index].append(buf, static_cast<size_t>(got));
                continue;
            }
            close(running[i].fd);
            int status = 0;
            // Reaps the child once its output has ended. Death by a signal counts as a failure, as
            // does a non-zero exit code.
            waitpid(running[i].pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) allOk = false;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return out;
}

namespace {

// Campaigns for each bot and `--runs` seeds from `--seed`, each a child process (a campaign is one
// chain of battles, each starting from the record the last one left), merged into one table.
int RunCampaigns(const SimArgs& a, int jobs) {
    std::vector<std::vector<std::string>> commands;
    // With two bots, three runs and seed 10, commands 0 to 2 are the first bot with seeds 10, 11
    // and 12, and commands 3 to 5 the second bot with the same seeds. Each names one bot and no
    // --runs, so the child plays it directly instead of starting children again.
    for (sim::BotProfile bot : a.bots)
        for (int i = 0; i < a.runs; ++i)
            commands.push_back({"barricade", "simulate", "--campaign", "--bot", sim::NameOf(bot), "--seed",
                                std::to_string(a.seed + static_cast<uint64_t>(i)), "--loadout", a.loadout, "--data-dir",
                                eng::PlatformInfo::DataDir(), "--json"});
    bool ok = true;
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<std::string> outputs = RunChildren(commands, jobs, ok);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A campaign that loses a level for good exits with 1 but still prints its summary; one without a
    // summary failed.
    ok = true;
    std::vector<CampaignBattle> rows;
    for (size_t i = 0; i < outputs.size(); ++i) {
        bool summary = false;
        size_t at = 0, lineNo = 0;
        while (at < outputs[i].size()) {
            // Without a closing newline, find gives npos and min picks the end of the text, so the
            // last line is still read. `at` then passes the size and ends the loop.
            const size_t end = std::min(outputs[i].find('\n', at), outputs[i].size());
            const std::string line = outputs[i].substr(at, end - at);
            at = end + 1;
            ++lineNo;
            if (line.empty()) continue;
            // With --json the lines are passed on as they came, the summary included, before they
            // are parsed.
            if (a.json) std::printf("%s\n", line.c_str());
            if (line.find("\"summary\":true") != std::string::npos) {
                summary = true;
                continue;
            }
            CampaignBattle b;
            std::string error;
            if (!ParseCampaignBattle(line, "campaign " + std::to_string(i + 1) + " line " + std::to_string(lineNo), b,
                                     error)) {
                std::fprintf(stderr, "barricade: %s\n", error.c_str());
                // A line that cannot be parsed makes the exit code 1, but the remaining rows still
                // reach the table.
                ok = false;
                continue;
            }
            rows.push_back(std::move(b));
        }
        if (!summary) {
            // Element 4 of a command is the bot's name; keep this index in step with the list
            // built above.
            std::fprintf(stderr, "barricade: campaign %zu (%s) did not finish\n", i + 1, commands[i][4].c_str());
            ok = false;
        }
    }
    if (!a.json) PrintCampaignReport(rows, stdout);
    std::string error;
    if (!a.csv.empty() && !WriteCampaignCsv(a.csv, rows, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        ok = false;
    }
    // Timing goes to standard error, so standard output holds just the results.
    std::fprintf(stderr, "simulate: %zu campaigns, %.1f s wall over %d processes\n", commands.size(), wall,
                 std::min(jobs, static_cast<int>(commands.size())));
    return ok ? 0 : 1;
}

}  // namespace

int DefaultJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is not known.
    return n ? static_cast<int>(n) : 2;
}

// Returns 2 when the request itself is refused, 1 when a run or a file fails, and 0 otherwise.
// Conflicting options are refused before any battle or child starts.
int RunSimulate(const AppOptions& opts) {
    SimArgs a;
    std::string error;
    if (!ParseSimArgs(opts.rest, a, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    if (!a.campaign && opts.level == 0) {
        std::fprintf(stderr, "barricade: simulate needs --level N (1-45) or --campaign\n");
        return 2;
    }
    if (a.campaign && opts.level != 0) {
        std::fprintf(stderr, "barricade: simulate --campaign plays every level; drop --level\n");
        return 2;
    }
    if (!opts.recordFile.empty() && (a.runs > 1 || a.campaign)) {
        std::fprintf(stderr, "barricade: --record keeps one battle; use it without --runs and --campaign\n");
        return 2;
    }
    eng::Debug::SetQuiet(true);
    UseSimulatorData(opts.dataDir);
    std::string recordXml;
    // Loading the loadout here reports a bad one once, before any child starts. The record itself
    // serves only the single battle at the end; children get the --loadout value and load it
    // themselves.
    if (a.loadout != "default" && !LoadoutRecord(a.loadout, recordXml, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    const int jobs = a.jobs > 0 ? a.jobs : DefaultJobs();
    if (a.bots.size() > 1 && !a.campaign) {
        std::fprintf(stderr, "barricade: --bot all is for --campaign; name one bot for battles\n");
        return 2;
    }
    if (!a.csv.empty() && !a.campaign) {
        std::fprintf(stderr, "barricade: --csv writes the campaign's table; use it with --campaign\n");
        return 2;
    }
    if (a.campaign) {
        // One campaign runs in this process. The children of RunCampaigns also arrive here, which
        // ends the chain of processes.
        if (a.runs == 1 && a.bots.size() == 1) {
            CampaignOptions c;
            c.loadout = a.loadout;
            c.seed = a.seed;
            c.bot = a.bots.front();
            c.json = a.json;
            c.csvPath = a.csv;
            return RunCampaign(c);
        }
        return RunCampaigns(a, jobs);
    }
    const std::string difficulty = opts.difficulty.empty() ? "easy" : opts.difficulty;

    if (a.runs > 1) {
        std::vector<std::vector<std::string>> commands;
        // The runs differ only in their seeds: --seed 7 --runs 3 plays 7, 8 and 9.
        for (int i = 0; i < a.runs; ++i)
            commands.push_back({"barricade", "simulate", "--level", std::to_string(opts.level), "--difficulty",
                                difficulty, "--seed", std::to_string(a.seed + static_cast<uint64_t>(i)), "--loadout",
                                a.loadout, "--bot", sim::NameOf(a.bots.front()), "--data-dir",
                                eng::PlatformInfo::DataDir(), "--json"});
        bool ok = true;
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<std::string> lines = RunChildren(commands, jobs, ok);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        int wins = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            while (!line.empty() && line.back() == '\n') line.pop_back();
            if (line.empty()) {
                std::fprintf(stderr, "barricade: run %zu gave no result\n", i + 1);
                ok = false;
                continue;
            }
            // Adds 1 for a victory. The search expects the JSON without a space after the colon.
            wins += line.find("\"outcome\":\"victory\"") != std::string::npos;
            if (a.json) {
                std::printf("%s\n", line.c_str());
            } else {
                // Children speak JSON; turn each back into words.
                SimResult r;
                // With exceptions turned off, text that is not JSON gives a discarded value, and
                // the line is printed as it stands.
                auto j = nlohmann::json::parse(line, nullptr, false);
                if (j.is_discarded()) {
                    std::printf("%s\n", line.c_str());
                    continue;
                }
                try {
                    ReadResult(j, "run " + std::to_string(i + 1), r);
                } catch (const eng::JsonError& e) {
                    std::fprintf(stderr, "barricade: %s\n", e.what());
                    ok = false;
                    continue;
                }
                std::printf("%s\n", FormatResult(r, false).c_str());
            }
        }
        std::fprintf(stderr, "simulate: %d runs, %d won, %.2f s wall over %d processes\n", a.runs, wins, wall,
                     std::min(jobs, a.runs));
        // A lost battle still exits with 0, so `ok` turns false for failed runs, not for defeats.
        return ok ? 0 : 1;
    }

    SimBattle b;
    b.bot = a.bots.front();
    b.level = opts.level;
    b.difficulty = difficulty;
    b.seed = a.seed;
    b.recordXml = recordXml;
    SimResult r;
    if (!RunSimBattle(b, r, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 1;
    }
    // The recording is saved before the result is printed, so a failed save ends with an error and
    // no result line.
    if (!opts.recordFile.empty() && !r.replay.Save(opts.recordFile, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", FormatResult(r, a.json).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace barricade
