#pragma once
// What the command line asked for.
#include <string>
#include <vector>

namespace barricade {

struct AppOptions {
    std::string command = "play";  // play | save-show | save-export | save-import | simulate
    bool help = false;
    bool helpMan = false;  // --help-man: the manual page, made from the help text (the build runs it)
    bool version = false;
    bool quiet = false;
    bool verbose = false;  // the whole debug log on standard error, not only warnings and errors
    bool headless = false;
    bool debugMode = false;
    bool noSound = false;
    bool stats = false;   // --stats: frame times at exit
    int fullscreen = -1;  // -1 remembered, 0 windowed, 1 fullscreen
    long frames = -1;
    std::string dataDir;
    std::string scriptFile;
    std::string captureFile;
    double captureAfter = -1.0;
    int level = 0;                  // 1-based; 0 = not asked
    std::string difficulty;         // easy | normal | nightmare
    std::string scene;              // --scene: the screen to start at; empty = the title
    std::string recordFile;         // --record: keep the seed and input here
    std::string replayFile;         // --replay: play a recording back
    bool verify = false;            // with --replay: headless, compare hashes and outcome
    std::string saveFile;           // save export / save import: the player's file
    std::string giftLink;           // --gift-link: a gift link opened with the game
    std::vector<std::string> rest;  // subcommand arguments
};

/// The longest run `--frames` asks for (about 193 days at 60 frames a second).
inline constexpr long kMaxFrames = 1'000'000'000;
/// The latest moment a time on the command line or in a script may name: a day.
inline constexpr double kMaxSeconds = 86400.0;

/// Parses argv; on a bad argument returns false with a message in `error`.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
/// The screens --scene accepts, comma separated.
const char* SceneNamesText();
const char* UsageText();

}  // namespace barricade
