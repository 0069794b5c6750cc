#pragma once
// Recorded battles. A replay holds what a run needs to start the same way
// (seed, level, difficulty, the player record it started from, the screen
// size and the sound switches) and the input the game saw, frame by frame;
// a state hash taken every simulated second and the outcome let a playback
// prove it went exactly the same way.
//
// Text file, one item per line:
//   barricade-replay 2
//   seed 1 | level 1 | difficulty easy | screen 1280 720 | sound off | music off
//   speed 1.5                                  the battle speed the run started at
//                                              (written when not 1; later changes
//                                              are the recorded key and touch input)
//   record <the player record's XML, with \n and \\ escaped>
//   <frame> touch <down> <up> <held> <x> <y>   the touch as the frame saw it
//   <frame> key <name> <down|up>               a key pressed or let go
//   <frame> focus <0|1>                        the window lost or got focus
//   <frame> screen <w> <h>                     the screen changed size
//   hash <second> <16 hex digits>
//   end <frames> <victory|defeat|none>
//
// Versions: 2 is written now; its runs drew music, sound variants and cosmetic
// effects from the presentation random stream, so the gameplay stream depends
// on the seed and the input only. Version 1 files were made while those draws
// came from the one gameplay stream (with sound and music off, headless) and
// still play back exactly that way (PrepareRandomFor).
//
// Reading refuses what no recorded run holds: an end past kMaxReplayFrames,
// events or hashes after the end, a negative seed, flags other than 0 or 1,
// screen sizes outside 1..16384 pixels, positions that are not finite.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace barricade::sim {

/// The longest recording read back: a day of play at 60 frames a second.
inline constexpr long kMaxReplayFrames = 60L * 60 * 60 * 24;

struct ReplayEvent {
    enum class Type { Touch, Key, Focus, Screen } type = Type::Touch;
    long frame = 0;
    bool down = false, up = false, held = false;  // touch flags; key: down = pressed
    eng::Vector2 pos{};                           // touch position or screen size
    eng::Key key = eng::Key::None;
    bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
    static constexpr int kVersion = 2;
    int version = kVersion;
    uint64_t seed = 1;
    int level = 0;  // 1-based; 0: the run started at the title screen
    std::string difficulty = "easy";
    eng::Vector2 screen{1280.f, 720.f};
    bool sound = false, music = false;
    /// The remembered battle speed when the run started (1, 1.5 or 2).
    float speed = 1.f;
    std::string recordXml;  // empty: a new player
    std::vector<ReplayEvent> events;
    std::vector<std::pair<long, uint64_t>> hashes;  // (second, hash)
    long frames = 0;
    std::string outcome = "none";

    std::string Serialize() const;
    /// False with "line N: why" in `error`.
    bool Parse(const std::string& text, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    bool Load(const std::string& path, std::string& error);
};

/// The player record a session that starts now will play with, as XML
/// ("" for a new player): the data manager's record once it has loaded, and
/// before that (the data manager loads in its first frame) the save file it
/// is about to load, unless this is the installation's first run.
std::string StartingRecordXml();

/// Sets the random facility up the way a recording of `playback`'s version
/// was made (nullptr: a new run, recorded now). Call before seeding.
void PrepareRandomFor(const Replay* playback);

/// The battle state every second of a replay is checked against: the live
/// zombies' positions and hit points, the defence points, every gun's
/// ammunition and magazine, the support stocks, the wave, the battle status
/// and the random source's state. Outside a battle only the random state
/// and the scene name count.
uint64_t StateHash(eng::World& world);

/// "victory", "defeat" or "none" from the battle controller's status.
std::string BattleOutcome();

/// Watches the input the game reads, once per frame before anything else
/// of the frame runs, and appends what changed to a replay.
class InputRecorder {
public:
    explicit InputRecorder(Replay& out) : out_(out) {}
    /// Called at the start of each frame (frame = the world's frame count).
    void Capture(const eng::Input& in, long frame);
    void Focus(bool focused, long frame);

private:
    Replay& out_;
    bool first_ = true;
    bool held_ = false;
    eng::Vector2 pos_{}, screen_{};
    eng::Input::KeyStates keys_{};
};

/// Plays a replay's events into the input: Feed before each frame.
class InputPlayback {
public:
    explicit InputPlayback(const Replay& replay) : replay_(replay) {}
    /// Feeds the events of `frame` (the frame about to run). `scale` maps the
    /// recorded screen onto the current one (1 when they are the same).
    void Feed(eng::Input& in, long frame, eng::Vector2 scale = {1.f, 1.f});
    bool finished() const { return next_ >= replay_.events.size(); }

private:
    const Replay& replay_;
    size_t next_ = 0;
};

/// Remembers how the last battle ended, from the battle's end events.
class OutcomeWatch {
public:
    OutcomeWatch();
    ~OutcomeWatch();
    OutcomeWatch(const OutcomeWatch&) = delete;
    OutcomeWatch& operator=(const OutcomeWatch&) = delete;
    std::string outcome = "none";
    void Win() { outcome = "victory"; }
    void Lose() { outcome = "defeat"; }
};

/// Takes over the world's input phase (the interface routing still runs
/// after it): records, plays back and hashes at the start of every frame.
/// One per process; the window frontend and the headless loop both use it.
class FrameTap {
public:
    static FrameTap& Get();
    void Install(eng::World& world);
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputPlayback> playback;
    /// Set: touches recorded on a screen of this size are fitted to the
    /// current screen (a window replay); zero: played as recorded.
    eng::Vector2 playbackScreen{};
    std::unique_ptr<OutcomeWatch> outcome;
    long lastFrame = 0;
    /// Called with (second, hash) every 60 frames.
    std::function<void(long, uint64_t)> onHash;
    bool hashing = false;

private:
    static void Phase(eng::World& world);
    uint64_t focusToken = 0;
};

}  // namespace barricade::sim
