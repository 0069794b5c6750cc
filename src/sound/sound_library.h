#pragma once
// Makes every clip of the game from the recipes in assets/sounds (effects)
// and assets/music (tracks), and registers them as eng::AudioClip under
// "Sounds/<name>" and "Music/<name>".
//
// Effects are ready when Load() returns. Music is made on worker threads so
// start-up never waits for it: until a track is ready, Resources::Load of
// "Music/<name>" yields nothing (ask again later, or MusicReady()); Poll()
// registers finished tracks and logs what the workers reported, and
// WaitForMusic() blocks for tools and tests. Synthesised PCM is cached in
// the data directory, keyed by the recipe text and the synth version; a
// damaged or stale cache is ignored and rewritten (something that is not a
// regular file in a cache file's place is ignored and left alone). A cache
// file being written when the library goes is finished first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace barricade::sound {

class SoundLibrary {
public:
    struct Options {
        std::string assetsDir;  // empty: eng::PlatformInfo::AssetsDir()
        std::string cacheDir;   // empty: eng::PlatformInfo::DataPath("cache/sounds")
        bool useCache = true;
        bool musicInBackground = true;    // false: Load() also makes the music
        std::string firstMusic = "menu";  // the title screen wants this one first
        /// Music work (reading a track or making one) waits for the second
        /// Poll(): the first comes in the frame that shows the first picture,
        /// which plays no music (a window's sound device opens after it) and
        /// should have the cores to itself. WaitForMusic() does not wait for it.
        bool musicAfterFirstFrame = false;
        /// Test hook: runs on the worker thread before each track is made.
        std::function<void(const std::string&)> beforeTrack;
    };
    struct Stats {
        int soundsFromCache = 0;
        int soundsMade = 0;
        int musicFromCache = 0;
        int musicMade = 0;
        int failed = 0;         // recipes skipped for errors
        double soundsMs = 0.0;  // wall time Load() spent on the effects
    };

    SoundLibrary();
    explicit SoundLibrary(Options options);
    /// Lets the track being made finish, drops the rest.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Reads all recipes, makes and registers the effects, starts the music.
    /// A bad recipe costs one log line and that clip only. Runs once; the
    /// music lookup it installs is the one for "Music/" until Resources::Clear().
    void Load();
    /// Main thread: registers finished tracks and logs what the workers reported.
    void Poll();
    /// Blocks until every track is made (tools, tests and benchmarks).
    void WaitForMusic();
    bool MusicReady(const std::string& track) const;

    /// Names that loaded, sorted.
    const std::vector<std::string>& Sounds() const;
    const std::vector<std::string>& Music() const;
    Stats stats() const;

    /// The clip of an effect (nullptr when it did not load).
    std::shared_ptr<eng::AudioClip> Sound(const std::string& name) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

/// The on-disk PCM cache: one file holds one or more clips, each stored with
/// the key of the recipe that made it, and a checksum over the whole file.
/// Samples are stored as they are or deflated (about half the size, the cost
/// of inflating them when read: music, read in the background).
namespace sound_cache {

enum class Packing : uint32_t { raw = 0, deflated = 1 };

struct Entry {
    uint64_t key = 0;
    std::shared_ptr<eng::AudioClip> clip;
};

/// Key of a recipe's text for this synth version.
uint64_t KeyOf(const std::string& recipeText);
bool Write(const std::string& path, const std::vector<Entry>& entries, Packing packing = Packing::deflated);
/// Reads a cache file; false (with `why`) when it is missing or damaged.
bool Read(const std::string& path, std::vector<Entry>& entries, std::string& why);

}  // namespace sound_cache

}  // namespace barricade::sound
