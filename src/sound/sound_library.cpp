#include "sound/sound_library.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/audio/synth.h"
#include "engine/core/threads.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"
#include "sound/sound_mix.h"

namespace fs = std::filesystem;

namespace barricade::sound {

// ---------------------------------------------------------------------------
namespace sound_cache {
namespace {

constexpr char kMagic[8] = {'B', 'C', 'S', 'N', 'D', 'P', 'C', 'M'};
constexpr uint32_t kFormat = 3;

// Samples are kept as the error of a straight-line guess from the two before
// (per channel), low bytes then high bytes, deflated: synthesised music is
// smooth enough that this halves it, where deflate alone saves a seventh.
std::string PackSamples(const std::vector<int16_t>& pcm, int channels) {
    const size_t n = pcm.size(), ch = static_cast<size_t>(channels);
    std::string planes(n * 2, '\0');
    for (size_t i = 0; i < n; ++i) {
        const int p1 = i >= ch ? pcm[i - ch] : 0, p2 = i >= 2 * ch ? pcm[i - 2 * ch] : 0;
        const auto r = static_cast<uint16_t>(pcm[i] - (2 * p1 - p2));
        planes[i] = static_cast<char>(r & 0xff);
        planes[n + i] = static_cast<char>(r >> 8);
    }
    uLongf size = compressBound(static_cast<uLong>(planes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(planes.data()),
                  static_cast<uLong>(planes.size()), 6) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

bool UnpackSamples(const char* packed, size_t size, int channels, std::vector<int16_t>& pcm) {
    const size_t n = pcm.size(), ch = static_cast<size_t>(channels);
    std::vector<uint8_t> planes(n * 2);
    uLongf got = static_cast<uLongf>(planes.size());
    if (uncompress(planes.data(), &got, reinterpret_cast<const Bytef*>(packed), static_cast<uLong>(size)) != Z_OK ||
        got != planes.size())
        return false;
    for (size_t i = 0; i < n; ++i) {
        const int p1 = i >= ch ? pcm[i - ch] : 0, p2 = i >= 2 * ch ? pcm[i - 2 * ch] : 0;
        const auto r = static_cast<uint16_t>(planes[i] | (planes[n + i] << 8));
        pcm[i] = static_cast<int16_t>(static_cast<uint16_t>(2 * p1 - p2 + r));
    }
    return true;
}

// Word-at-a-time mixing: fast enough to check tens of megabytes at start-up.
uint64_t Checksum(const char* p, size_t n) {
    uint64_t h = 0x243F6A8885A308D3ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class Cursor {
public:
    Cursor(const std::string& s, size_t end) : s_(s), end_(end) {}
    template <class T>
    bool Get(T& v) {
        if (end_ - pos_ < sizeof v) return false;
        std::memcpy(&v, s_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return true;
    }
    bool Bytes(size_t n, const char*& p) {
        if (end_ - pos_ < n) return false;
        p = s_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == end_; }

private:
    const std::string& s_;
    size_t end_;
    size_t pos_ = 0;
};

// A directory, FIFO or unreadable file in the cache's place is a miss: the
// clips are made again and the cache rewritten where it can be.
bool ReadFile(const std::string& path, std::string& out) { return eng::ReadWholeFile(path, out); }

}  // namespace

uint64_t KeyOf(const std::string& recipeText) {
    const std::string salted = "synth v" + std::to_string(eng::synth::kVersion) + "\n" + recipeText;
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : salted) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

bool Write(const std::string& path, const std::vector<Entry>& entries, Packing packing) {
    std::string out;
    out.append(kMagic, sizeof kMagic);
    Put(out, kFormat);
    Put(out, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        const eng::AudioClip& c = *e.clip;
        std::string packed;
        if (packing == Packing::deflated) {
            packed = PackSamples(c.samples(), c.channels());
            if (packed.empty() && !c.samples().empty()) return false;
        } else {
            packed.assign(reinterpret_cast<const char*>(c.samples().data()), c.samples().size() * sizeof(int16_t));
        }
        Put(out, static_cast<uint32_t>(c.name().size()));
        out += c.name();
        Put(out, e.key);
        Put(out, static_cast<uint32_t>(c.sampleRate()));
        Put(out, static_cast<uint32_t>(c.channels()));
        Put(out, static_cast<uint64_t>(c.samples().size()));
        Put(out, static_cast<uint32_t>(packing));
        Put(out, static_cast<uint64_t>(packed.size()));
        out += packed;
    }
    Put(out, Checksum(out.data(), out.size()));
    return eng::WriteFileAtomic(path, out);
}

bool Read(const std::string& path, std::vector<Entry>& entries, std::string& why) {
    entries.clear();
    std::string data;
    if (!ReadFile(path, data)) {
        why = "missing";
        return false;
    }
    if (data.size() < sizeof kMagic + 16 || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a sound cache";
        return false;
    }
    const size_t body = data.size() - sizeof(uint64_t);
    uint64_t sum = 0;
    std::memcpy(&sum, data.data() + body, sizeof sum);
    if (sum != Checksum(data.data(), body)) {
        why = "checksum mismatch";
        return false;
    }
    Cursor in(data, body);
    const char* skip = nullptr;
    uint32_t format = 0, count = 0;
    if (!in.Bytes(sizeof kMagic, skip) || !in.Get(format) || !in.Get(count) || format != kFormat) {
        why = "unknown format";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLen = 0, rate = 0, channels = 0, packing = 0;
        uint64_t key = 0, samples = 0, packedSize = 0;
        const char* name = nullptr;
        const char* packed = nullptr;
        if (!in.Get(nameLen) || !in.Bytes(nameLen, name) || !in.Get(key) || !in.Get(rate) || !in.Get(channels) ||
            !in.Get(samples) || samples > (1ull << 31) || !in.Get(packing) || !in.Get(packedSize) ||
            !in.Bytes(static_cast<size_t>(packedSize), packed) || (channels != 1 && channels != 2) || rate == 0 ||
            rate > 192000 || packing > static_cast<uint32_t>(Packing::deflated) ||
            (packing == static_cast<uint32_t>(Packing::raw) && packedSize != samples * 2)) {
            why = "entry " + std::to_string(i) + " is cut short or malformed";
            entries.clear();
            return false;
        }
        std::vector<int16_t> v(static_cast<size_t>(samples));
        if (packing == static_cast<uint32_t>(Packing::raw) && !v.empty()) {  // no bytes for a silent clip
            std::memcpy(v.data(), packed, v.size() * sizeof(int16_t));
        } else if (!v.empty() &&
                   !UnpackSamples(packed, static_cast<size_t>(packedSize), static_cast<int>(channels), v)) {
            why = "entry " + std::to_string(i) + " does not inflate";
            entries.clear();
            return false;
        }
        entries.push_back({key, std::make_shared<eng::AudioClip>(std::string(name, nameLen), static_cast<int>(rate),
                                                                 static_cast<int>(channels), std::move(v))});
    }
    if (!in.AtEnd()) {
        why = "trailing bytes";
        entries.clear();
        return false;
    }
    return true;
}

}  // namespace sound_cache

// ---------------------------------------------------------------------------

namespace {

struct Recipe {
    std::string name;
    uint64_t key = 0;
    eng::synth::Recipe compiled;
};

/// Reads and compiles every recipe of one folder; a bad one is logged and skipped.
std::vector<Recipe> ReadRecipes(const fs::path& dir, const std::string& shownDir, int& failed) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::vector<Recipe> out;
    for (const fs::path& f : files) {
        const std::string shown = shownDir + "/" + f.filename().string();
        std::string text;
        if (!eng::ReadWholeFile(f.string(), text)) {
            eng::Debug::Log("sound: cannot read " + shown);
            ++failed;
            continue;
        }
        try {
            const std::string name = f.stem().string();
            eng::synth::Recipe compiled = eng::synth::CompileText(text, shown);
            // Every clip is made at its category's loudness; the target is part
            // of what the cache keys, so retuning the mix remakes the clips.
            compiled.loudness = mix::TargetLoudness(mix::CategoryOf(name, shownDir == "music"));
            char target[48];
            std::snprintf(target, sizeof target, "\nloudness %.2f", static_cast<double>(compiled.loudness));
            out.push_back({name, sound_cache::KeyOf(text + target), std::move(compiled)});
        } catch (const std::runtime_error& e) {
            eng::Debug::Log(std::string("sound: skipped ") + e.what());
            ++failed;
        }
    }
    return out;
}

unsigned Workers(size_t jobs) {
    const unsigned hw = eng::UsableCores();
    return static_cast<unsigned>(std::min<size_t>(jobs, std::max(1u, hw - 1)));
}

}  // namespace

struct SoundLibrary::State {
    Options options;
    std::string cacheDir;  // empty: no cache
    std::vector<std::string> sounds, music;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> soundClips;
    Stats stats;

    struct Track {
        Recipe recipe;
        std::shared_ptr<eng::AudioClip> clip;
        bool queued = false;  // a job for it was handed to the workers
        bool done = false;
        bool registered = false;
    };
    mutable std::mutex mutex;
    std::map<std::string, Track> tracks;
    std::deque<std::function<void()>> jobs;
    std::vector<std::string> messages;  // the log is main-thread only
    std::vector<std::thread> threads;
    bool stopping = false;
    bool held = false;  // musicAfterFirstFrame: no worker before the second Poll
    bool loaded = false;
    bool workerRunning = false;
    size_t polls = 0;

    void Report(std::string line) {
        std::lock_guard lock(mutex);
        messages.push_back(std::move(line));
    }

    /// Runs queued jobs until none is left, or `limit` of them have run.
    void RunJobs(size_t limit = SIZE_MAX) {
        for (size_t n = 0; n < limit; ++n) {
            std::function<void()> job;
            {
                std::lock_guard lock(mutex);
                if (stopping || jobs.empty()) {
                    workerRunning = false;
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }

    /// Hands a track to the workers unless it already was; the caller holds the lock.
    void QueueLocked(const std::string& name) {
        Track& t = tracks.at(name);
        if (t.queued || stopping) return;
        t.queued = true;
        jobs.push_back([this, name] { MakeTrack(name); });
    }

    /// Starts a worker when jobs wait and none runs; the caller holds the lock.
    void WakeLocked() {
        if (!eng::kWorkerThreads || workerRunning || jobs.empty() || stopping || held || !options.musicInBackground)
            return;
        workerRunning = true;
        threads.emplace_back([this] { RunJobs(); });
    }

    void MakeTrack(const std::string& name) {
        if (options.beforeTrack) options.beforeTrack(name);
        Recipe* r = nullptr;
        {
            std::lock_guard lock(mutex);
            r = &tracks.at(name).recipe;
        }
        std::shared_ptr<eng::AudioClip> clip;
        bool cached = false;
        const std::string file =
            cacheDir.empty() ? std::string() : (fs::path(cacheDir) / ("music_" + name + ".pcm")).string();
        if (!file.empty()) {
            std::vector<sound_cache::Entry> entries;
            std::string why;
            if (sound_cache::Read(file, entries, why)) {
                if (entries.size() == 1 && entries[0].key == r->key && entries[0].clip->name() == name) {
                    clip = entries[0].clip;
                    cached = true;
                }
            } else if (why != "missing") {
                Report("sound: music cache " + file + " " + why + "; rebuilding");
            }
        }
        if (!clip) {
            // One track at a time over the spare cores, so the first one asked for arrives soonest.
            const auto t0 = std::chrono::steady_clock::now();
            clip =
                std::make_shared<eng::AudioClip>(eng::synth::Render(r->compiled, name, static_cast<int>(Workers(64))));
            if (!eng::kWorkerThreads) {
                // Made on the main thread, between two frames: how long those frames waited.
                char line[112];
                std::snprintf(line, sizeof line, "sound: made the music %s on the main thread in %.0f ms", name.c_str(),
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                Report(line);
            }
            if (!file.empty() && !sound_cache::Write(file, {{r->key, clip}}))
                Report("sound: cannot write music cache " + file);
        }
        std::lock_guard lock(mutex);
        Track& t = tracks.at(name);
        t.clip = std::move(clip);
        t.done = true;
        ++(cached ? stats.musicFromCache : stats.musicMade);
    }

    /// Never waits: a track still being made is "nothing there yet". A track
    /// left in its cache file is read now, in the background.
    std::shared_ptr<eng::AudioClip> ReadyTrack(const std::string& name) {
        std::lock_guard lock(mutex);
        auto it = tracks.find(name);
        if (it == tracks.end()) return nullptr;
        if (!it->second.done) {
            QueueLocked(name);
            WakeLocked();
        }
        return it->second.done ? it->second.clip : nullptr;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            jobs.clear();
        }
        for (std::thread& t : threads) t.join();
        threads.clear();
    }
};

SoundLibrary::SoundLibrary() : SoundLibrary(Options{}) {}

SoundLibrary::SoundLibrary(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
}

SoundLibrary::~SoundLibrary() { state_->Stop(); }

void SoundLibrary::Load() {
    State& s = *state_;
    if (s.loaded) return;
    s.loaded = true;
    const auto t0 = std::chrono::steady_clock::now();
    const fs::path assets =
        s.options.assetsDir.empty() ? fs::path(eng::PlatformInfo::AssetsDir()) : fs::path(s.options.assetsDir);
    if (s.options.useCache) {
        s.cacheDir = s.options.cacheDir.empty() ? eng::PlatformInfo::DataPath("cache/sounds") : s.options.cacheDir;
        std::error_code ec;
        fs::create_directories(s.cacheDir, ec);
        if (ec) {
            eng::Debug::Log("sound: cannot use cache directory " + s.cacheDir + ": " + ec.message());
            s.cacheDir.clear();
        }
    }

    // Effects: all of them from one cache file when it is up to date.
    std::vector<Recipe> effects = ReadRecipes(assets / "sounds", "sounds", s.stats.failed);
    std::map<std::string, sound_cache::Entry> cached;
    const std::string bundle = s.cacheDir.empty() ? std::string() : (fs::path(s.cacheDir) / "sounds.pcm").string();
    if (!bundle.empty()) {
        std::vector<sound_cache::Entry> entries;
        std::string why;
        if (sound_cache::Read(bundle, entries, why)) {
            for (auto& e : entries) cached[e.clip->name()] = e;
        } else if (why != "missing") {
            eng::Debug::Log("sound: effect cache " + bundle + " " + why + "; rebuilding");
        }
    }
    std::vector<std::shared_ptr<eng::AudioClip>> clips(effects.size());
    std::vector<size_t> toMake;
    for (size_t i = 0; i < effects.size(); ++i) {
        auto it = cached.find(effects[i].name);
        if (it != cached.end() && it->second.key == effects[i].key)
            clips[i] = it->second.clip;
        else
            toMake.push_back(i);
    }
    if (!toMake.empty()) {
        // Cold start: spread the effects over the cores, this thread included.
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t k; (k = next.fetch_add(1)) < toMake.size();) {
                const Recipe& r = effects[toMake[k]];
                clips[toMake[k]] = std::make_shared<eng::AudioClip>(eng::synth::Render(r.compiled, r.name));
            }
        };
        std::vector<std::thread> helpers;
        const unsigned spare = eng::kWorkerThreads ? Workers(toMake.size()) : 0;
        for (unsigned i = 1; i < spare + 1 && i < toMake.size(); ++i) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        s.sounds.push_back(effects[i].name);
        s.soundClips[effects[i].name] = clips[i];
        eng::Resources::Register<eng::AudioClip>("Sounds/" + effects[i].name, clips[i]);
    }
    s.stats.soundsMade = static_cast<int>(toMake.size());
    s.stats.soundsFromCache = static_cast<int>(effects.size() - toMake.size());
    const bool rewrite = !toMake.empty() || cached.size() != effects.size();

    // Music: compiled here so errors reach the log now; rendered by workers.
    std::vector<Recipe> tracks = ReadRecipes(assets / "music", "music", s.stats.failed);
    std::vector<std::string> order;
    {
        std::lock_guard lock(s.mutex);
        for (Recipe& r : tracks) {
            s.music.push_back(r.name);
            order.push_back(r.name);
            State::Track t;
            t.recipe = std::move(r);
            s.tracks.emplace(t.recipe.name, std::move(t));
        }
        std::stable_partition(order.begin(), order.end(),
                              [&](const std::string& n) { return n == s.options.firstMusic; });
        // The title's track is read (or made) now. The others are made now
        // only when no cache holds them; a cached one stays on disk until a
        // screen asks for it, so the title does not hold every track.
        State* raw = &s;
        for (const std::string& n : order) {
            std::error_code ec;
            const bool cached = !s.cacheDir.empty() && s.options.musicInBackground &&
                                fs::is_regular_file(fs::path(s.cacheDir) / ("music_" + n + ".pcm"), ec);
            if (n == s.options.firstMusic || !cached) s.QueueLocked(n);
        }
        if (!bundle.empty() && rewrite) {
            std::vector<sound_cache::Entry> entries;
            for (size_t i = 0; i < effects.size(); ++i) entries.push_back({effects[i].key, clips[i]});
            // Writing fsyncs; keep it off the start-up path.
            auto write = [raw, bundle, entries = std::move(entries)] {
                // Kept as they are: the effects are read on the start's path, where
                // inflating them costs more time than the disk they would save.
                if (!sound_cache::Write(bundle, entries, sound_cache::Packing::raw))
                    raw->Report("sound: cannot write effect cache " + bundle);
            };
            // On a thread of its own, not behind the music: a game closed
            // before the title's track is read still leaves the effects for
            // the next start (Stop waits for it instead of dropping it).
            if (eng::kWorkerThreads && s.options.musicInBackground)
                s.threads.emplace_back(std::move(write));
            else
                s.jobs.push_back(std::move(write));
        }
        s.held = s.options.musicAfterFirstFrame && s.options.musicInBackground;
    }
    s.stats.soundsMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    std::weak_ptr<State> weak = state_;
    eng::Resources::RegisterLoader<eng::AudioClip>("Music/",
                                                   [weak](const std::string& path) -> std::shared_ptr<eng::AudioClip> {
                                                       auto st = weak.lock();
                                                       return st ? st->ReadyTrack(path.substr(6)) : nullptr;
                                                   });

    if (s.options.musicInBackground) {
        std::lock_guard lock(s.mutex);
        s.WakeLocked();
    } else {
        s.RunJobs();
        Poll();
    }
}

void SoundLibrary::Poll() {
    State& s = *state_;
    const size_t poll = s.polls++;
    // Without worker threads a track is made here, one a call, but not in the
    // first: that frame shows the first picture and should not wait for music.
    if (!eng::kWorkerThreads && s.options.musicInBackground && poll > 0) s.RunJobs(1);
    if (poll > 0) {
        std::lock_guard lock(s.mutex);
        if (s.held) {
            s.held = false;
            s.WakeLocked();
        }
    }
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::shared_ptr<eng::AudioClip>>> ready;
    {
        std::lock_guard lock(s.mutex);
        lines.swap(s.messages);
        for (auto& [name, t] : s.tracks)
            if (t.done && !t.registered && t.clip) {
                t.registered = true;
                ready.emplace_back(name, t.clip);
            }
    }
    for (const std::string& l : lines) eng::Debug::Log(l);
    for (auto& [name, clip] : ready) eng::Resources::Register<eng::AudioClip>("Music/" + name, clip);
}

void SoundLibrary::WaitForMusic() {
    State& s = *state_;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [name, t] : s.tracks) s.QueueLocked(name);
        s.held = false;
        s.WakeLocked();
    }
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(s.mutex);
            running.swap(s.threads);
        }
        if (running.empty()) break;
        for (std::thread& t : running) t.join();
    }
    s.RunJobs();  // without background workers, the jobs run here
    Poll();
}

bool SoundLibrary::MusicReady(const std::string& track) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->tracks.find(track);
    return it != state_->tracks.end() && it->second.done && it->second.clip;
}

const std::vector<std::string>& SoundLibrary::Sounds() const { return state_->sounds; }
const std::vector<std::string>& SoundLibrary::Music() const { return state_->music; }

SoundLibrary::Stats SoundLibrary::stats() const {
    std::lock_guard lock(state_->mutex);
    return state_->stats;
}

std::shared_ptr<eng::AudioClip> SoundLibrary::Sound(const std::string& name) const {
    auto it = state_->soundClips.find(name);
    return it == state_->soundClips.end() ? nullptr : it->second;
}

}  // namespace barricade::sound
