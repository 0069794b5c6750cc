/*
 * Turns the command line into an AppOptions, or refuses it with a one-line message. ParseOptions
 * first takes a leading subcommand, then reads the options from left to right, and last checks the
 * combinations that can be judged only once all of them are known. ParseLong and ParseDouble hold
 * numbers to their ranges, and kScenes supplies both the check of a scene name and the list in its
 * error message. UsageText is printed as the help and is also the input of the manual page, so its
 * layout matters as much as its words.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace barricade {
namespace {
// Whole numbers in [lo, hi]; a value past a long (ERANGE) is refused, not clamped.
bool ParseLong(const char* s, long lo, long hi, long& out) {
    // An empty string has to be refused here: strtol would return 0 with end on the terminator,
    // which looks like a good zero. On every refusal out keeps its old value.
    if (!s || !*s) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    // Text left after the digits is refused, so "10k" fails at the 'k' instead of counting as 10.
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}
// Finite numbers in [lo, hi]: nan and inf are refused (they would never be reached).
bool ParseDouble(const char* s, double lo, double hi, double& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    // The isfinite test is needed beside the range: nan compares false with both lo and hi, so the
    // two comparisons alone would let it through.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Names are matched exactly, including case. UsageText and the simulated order of the message do
// not follow by themselves: the help lists these names by hand, so a change here needs one there.
constexpr std::string_view kScenes[] = {"Menu", "LevelSelection", "Weapon", "Upgrade", "Gameplay"};
}  // namespace

const char* SceneNamesText() {
    // Built once, on the first call, and kept until the program ends, so the returned pointer
    // stays valid.
    static const std::string text = [] {
        std::string t;
        for (std::string_view n : kScenes) {
            if (!t.empty()) t += ", ";
            t += n;
        }
        return t;
    }();
    return text.c_str();
}

const char* UsageText() {
    // ManPageFromUsage reads this layout: an option line must start with exactly two spaces and a
    // hyphen, and at least two spaces must separate a term from its explanation. Limits and
    // defaults given here, such as levels 1-45 and the 3 second delay, repeat values used in
    // ParseOptions and must change with them.
    return "usage: barricade [options]                   play the game\n"
           "       barricade save show [options]         print the decrypted save file\n"
           "       barricade save export FILE [options]  copy the save file, encrypted as it is, to FILE\n"
           "                                             (a file there is replaced, a link is refused)\n"
           "       barricade save import FILE [options]  check FILE and make it the save (the old one\n"
           "                                             becomes the backup); refused while a game runs\n"
           "\n"
           "options:\n"
           "  --help                 show this help and exit\n"
           "  --version              print the version and exit\n"
           "  --data-dir DIR         keep the save, settings and logs in DIR\n"
           "  --verbose              print the whole debug log on standard error (it always goes to\n"
           "                         the data directory's barricade.log; without this option\n"
           "                         standard error shows only warnings and errors)\n"
           "  --quiet                print nothing but errors on standard error\n"
           "  --headless             run without a window (1/60 s per frame, as fast as possible)\n"
           "  --frames N             stop after N frames (at most 1000000000)\n"
           "  --script FILE          play timed touches and keys from FILE (format below)\n"
           "  --capture FILE.png     save a screenshot of the window ...\n"
           "  --capture-after SEC    ... after SEC seconds of real time (at most 86400; default 3), then quit\n"
           "  --fullscreen           start in fullscreen\n"
           "  --windowed             start in a window\n"
           "  --nosound              no sound or music\n"
           "  --stats                at exit, print frames, frame time median, 95th and 99th\n"
           "                         percentile, and frames over 16.7 ms\n"
           "  --debug-mode           run with the debug build mode\n"
           "  --level N              start straight in the battle of level N (1-45)\n"
           "  --difficulty D         easy, normal or nightmare (only with --level)\n"
           "  --scene NAME           start at a screen with the save as it is: Menu, LevelSelection,\n"
           "                         Weapon, Upgrade or Gameplay (the saved level, or --level N)\n"
           "  --gift-link URL        open a gift link: its gems are awarded at the level map\n"
           "  --record FILE          keep the seed and every touch and key of the run in FILE\n"
           "  --replay FILE          play a recording back (in the window, or with --headless)\n"
           "  --verify               with --replay: run headless and fail when the battle differs\n"
           "\n"
           "       barricade simulate --level N [--difficulty D] [--seed S] [--loadout default|FILE]\n"
           "                          [--bot expert|casual] [--runs K] [--jobs J] [--json] [--record FILE]\n"
           "       barricade simulate --campaign [--bot expert|casual|all] [--seed S] [--runs K]\n"
           "                          [--jobs J] [--loadout default|FILE] [--json] [--csv FILE]\n"
           "                          real battles, headless, played by the bot; one line per run;\n"
           "                          a campaign with --runs K plays seeds S..S+K-1 side by side\n"
           "\n"
           "controls (window):\n"
           "  mouse                  aim and fire on the battlefield (hold to keep firing); click buttons\n"
           "  1-9                    choose a gun of the gun panel\n"
           "  R                      reload\n"
           "  G / F / P / B          throw a grenade, freeze, poison or the big bomb (support panel)\n"
           "  space                  freeze and unfreeze the battle\n"
           "  Escape                 back, or close the front popup; on the title, ask whether to quit\n"
           "  F11, Alt+Enter         fullscreen on and off\n"
           "  F12                    save a screenshot in the data directory\n"
           "  The 1/2 and 2/2 button under the gun panel switches between the guns and the supports.\n"
           "\n"
           "script format (--script FILE), one line each; '#' starts a comment:\n"
           "  SEC tap X Y            touch and release at pixel X Y of a 1280x720 screen\n"
           "  SEC down X Y / SEC move X Y / SEC up X Y\n"
           "  SEC key NAME           press a key: a-z, 0-9, space, esc, enter, f1-f12 ...\n"
           "  wait scene NAME        hold the lines after it until screen NAME shows; their SEC then\n"
           "                         count from that moment, so loading times do not matter\n"
           "  SEC is seconds of real time from the start (or from the last wait met).\n"
           "  Example: assets/scripts/armory_tour.txt\n";
}

// Fills o while it reads, so after a false return o may be half filled and only error is of use.
// The command field is set only for save and simulate; for an ordinary game it must already hold
// "play", which the checks at the end compare with.
bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    int i = 1;
    // Subcommands are recognised only as the first argument: "barricade --quiet save show" is
    // refused with "save" as an unknown option.
    if (i < argc && std::strcmp(argv[i], "save") == 0) {
        const std::string sub = i + 1 < argc ? argv[i + 1] : "";
        if (sub != "show" && sub != "export" && sub != "import") {
            error = "'save' needs a subcommand: save show, save export FILE or save import FILE";
            return false;
        }
        // Gives "save-show", "save-export" or "save-import", the strings RunCommandLine compares
        // with.
        o.command = "save-" + sub;
        i += 2;
        if (sub != "show") {
            // A name starting with "--" counts as missing, so "save export --quiet" is refused
            // instead of writing a file called "--quiet".
            if (i >= argc || !*argv[i] || std::strncmp(argv[i], "--", 2) == 0) {
                error = "save " + sub + " needs a file name";
                return false;
            }
            o.saveFile = argv[i++];
        }
    } else if (i < argc && std::strcmp(argv[i], "simulate") == 0) {
        o.command = "simulate";
        ++i;
    }
    // Moves i onto the value, and the loop's own ++i then steps past it: with "--level 5" at
    // positions 1 and 2 it returns argv[2], and the loop goes on at 3. The next argument is taken
    // whatever it looks like, even another option.
    auto needValue = [&](const char* opt) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(opt) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // When an option with a value is repeated, the last one wins; the same holds between
    // --fullscreen and --windowed, which write one field.
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--help-man")
            o.helpMan = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--debug-mode")
            o.debugMode = true;
        else if (a == "--nosound")
            o.noSound = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--fullscreen")
            o.fullscreen = 1;
        else if (a == "--windowed")
            o.fullscreen = 0;
        else if (a == "--data-dir") {
            const char* v = needValue("--data-dir");
            if (!v) return false;
            // ApplyGlobalOptions takes an empty dataDir as not given, so an empty name would
            // quietly use the default directory.
            if (!*v) {
                error = "--data-dir needs a directory, not an empty name";
                return false;
            }
            o.dataDir = v;
        } else if (a == "--script") {
            const char* v = needValue("--script");
            if (!v) return false;
            o.scriptFile = v;
        } else if (a == "--record" || a == "--replay") {
            const char* v = needValue(a.c_str());
            if (!v) return false;
            // An empty field means that the option was not given, so an empty replay name would
            // start an ordinary game.
            if (!*v) {
                error = a + " needs a file name";
                return false;
            }
            (a == "--record" ? o.recordFile : o.replayFile) = v;
        } else if (a == "--gift-link") {
            const char* v = needValue("--gift-link");
            if (!v) return false;
            // BootWorld skips an empty link, so it is refused here rather than ignored without a
            // word.
            if (!*v) {
                error = "--gift-link needs a link";
                return false;
            }
            o.giftLink = v;
        } else if (a == "--verify") {
            o.verify = true;
        } else if (a == "--capture") {
            const char* v = needValue("--capture");
            if (!v) return false;
            o.captureFile = v;
        } else if (a == "--frames") {
            const char* v = needValue("--frames");
            if (!v) return false;
            // Zero is accepted as a frame count. The value goes straight into o.frames, which a
            // refused number leaves unchanged.
            if (!ParseLong(v, 0, kMaxFrames, o.frames)) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not '" +
                        std::string(v) + "'";
                return false;
            }
        } else if (a == "--capture-after") {
            const char* v = needValue("--capture-after");
            if (!v) return false;
            if (!ParseDouble(v, 0.0, kMaxSeconds, o.captureAfter)) {
                // The cast prints the limit as a whole number; std::to_string of a double would
                // add six decimals.
                error = "--capture-after needs seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                        ", not '" + std::string(v) + "'";
                return false;
            }
        } else if (a == "--level") {
            const char* v = needValue("--level");
            if (!v) return false;
            // ParseLong writes a long while o.level is narrower; the range 1 to 45 makes the cast
            // below lossless. Levels count from 1 here, which leaves 0 to mean that none was
            // given, and BootWorld subtracts one when it starts the battle.
            long n = 0;
            if (!ParseLong(v, 1, 45, n)) {
                error = "--level needs a level from 1 to 45, not '" + std::string(v) + "'";
                return false;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--difficulty") {
            const char* v = needValue("--difficulty");
            if (!v) return false;
            o.difficulty = v;
            // Only these exact lowercase names pass. The field is already set at this point, but a
            // refusal ends the run.
            if (o.difficulty != "easy" && o.difficulty != "normal" && o.difficulty != "nightmare") {
                error = "--difficulty must be easy, normal or nightmare, not '" + o.difficulty + "'";
                return false;
            }
        } else if (a == "--scene") {
            const char* v = needValue("--scene");
            if (!v) return false;
            // The string_view makes std::find compare characters; the list is searched to its end
            // before a name is refused.
            if (std::find(std::begin(kScenes), std::end(kScenes), std::string_view(v)) == std::end(kScenes)) {
                error = std::string("--scene must be one of ") + SceneNamesText() + ", not '" + v + "'";
                return false;
            }
            o.scene = v;
        } else if (o.command == "simulate" && a.rfind("--", 0) == 0) {
            // The simulator reads its own options.
            o.rest.push_back(a);
            // The next argument goes along as a value unless it starts with "--": "--seed 7
            // --json" adds "--seed", "7" and "--json" in that order. A single hyphen does not stop
            // it, so "-5" is passed on as a value. Options matched further up, such as --level and
            // --record, never get here and land in their own fields.
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.rest.push_back(argv[++i]);
        } else {
            // Stray words end here too, as there are no positional arguments beyond the subcommand
            // and its file.
            error = "unknown option '" + a + "' (try --help)";
            return false;
        }
    }
    // The combinations are checked after the loop because options may come in any order. BootWorld
    // looks at the level before the scene, so "--scene Menu --level 3" would open the battle and
    // ignore the menu.
    if (!o.scene.empty() && o.scene != "Gameplay" && o.level > 0) {
        error = "--level starts a battle: it goes with --scene Gameplay, not --scene " + o.scene;
        return false;
    }
    // A negative captureAfter means not given. The accepted range starts at 0, so no accepted
    // value can be mistaken for that.
    if (o.captureFile.empty() && o.captureAfter >= 0) {
        error = "--capture-after says when to take the screenshot: give it --capture FILE.png";
        return false;
    }
    if (!o.captureFile.empty() && o.headless) {
        error = "--capture takes a screenshot of the window; --headless has none";
        return false;
    }
    // Applies to the ordinary game alone; simulate may carry a difficulty without a level past
    // this point.
    if (!o.difficulty.empty() && o.level == 0 && o.command == "play") {
        error = "--difficulty goes with --level N (the battle to start at that difficulty)";
        return false;
    }
    // The default is filled in only now, so that it cannot replace a delay given before or after
    // --capture. "--capture a.png" alone waits 3 seconds, while an explicit 0 stays 0.
    if (!o.captureFile.empty() && o.captureAfter < 0) o.captureAfter = 3.0;
    if (o.verify && o.replayFile.empty()) {
        error = "--verify checks a recording: give it --replay FILE";
        return false;
    }
    // RunCommandLine chooses the replay before it looks at recordFile for a windowed game, so the
    // pair is refused instead of favouring one.
    if (!o.replayFile.empty() && !o.recordFile.empty()) {
        error = "--replay and --record do not go together";
        return false;
    }
    // RunCommandLine runs the save commands and the simulator before it looks at replayFile, so
    // the recording would never be played.
    if (!o.replayFile.empty() && o.command != "play") {
        error = "--replay plays a recording on its own, not with '" + o.command + "'";
        return false;
    }
    // --help and --version do not cut the parsing short: "--help --level 99" is still refused for
    // its level.
    return true;
}

}  // namespace barricade
