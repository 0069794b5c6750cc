// Renders sound and music recipes to .wav files so a person can listen, and
// prints length, peak and loudness of each so clipping shows up at once,
// then a table of loudness by category (the spread inside a category is what
// a player hears as one gun or one zombie being oddly loud).
//
//   soundtool [--assets DIR] [--out DIR] [--raw] [--match] [NAME | FILE.json ...]
//
// `--match` also prints, for every pair of the effects rendered, how alike
// their mel pictures are over time (1: alike), and for each effect the share
// of its energy at 2-6 kHz, where a small speaker still carries it.
//
// Names are looked up in assets/sounds then assets/music; no names means all.
// Renders straight from the recipes (no cache), so edits show up at once,
// made at their category's loudness as the game makes them (`--raw`: at the
// recipe's own peak instead). Exits 1 when a recipe fails or a clip reaches
// full scale.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/analysis.h"
#include "engine/audio/clip.h"
#include "engine/audio/synth.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "sound/sound_mix.h"

namespace fs = std::filesystem;

namespace {

template <class T>
void Put(std::ofstream& out, T v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

bool WriteWav(const std::string& path, const eng::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t data = static_cast<uint32_t>(clip.samples().size() * 2);
    const uint16_t ch = static_cast<uint16_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    Put(out, static_cast<uint32_t>(36 + data));
    out.write("WAVEfmt ", 8);
    Put(out, uint32_t{16});
    Put(out, uint16_t{1});
    Put(out, ch);
    Put(out, rate);
    Put(out, static_cast<uint32_t>(rate * ch * 2));
    Put(out, static_cast<uint16_t>(ch * 2));
    Put(out, uint16_t{16});
    out.write("data", 4);
    Put(out, data);
    out.write(reinterpret_cast<const char*>(clip.samples().data()), data);
    return static_cast<bool>(out);
}

double Db(float x) { return x > 0.0f ? 20.0 * std::log10(static_cast<double>(x)) : -120.0; }

void Usage() {
    std::fprintf(stderr, "usage: soundtool [--assets DIR] [--out DIR] [--raw] [--match] [NAME | FILE.json ...]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, outDir = "sound_out";
    std::vector<std::string> wanted;
    bool raw = false, match = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) {
            (a == "--assets" ? assets : outDir) = argv[++i];
        } else if (a == "--raw") {
            raw = true;
        } else if (a == "--match") {
            match = true;
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            Usage();
            return 2;
        } else {
            wanted.push_back(a);
        }
    }
    eng::PlatformInfo::SetExecutablePath(argv[0]);
    if (assets.empty()) assets = eng::PlatformInfo::AssetsDir();

    std::vector<fs::path> files;
    std::error_code ec;
    if (wanted.empty() || (wanted.size() == 1 && wanted[0] == "all")) {
        for (const char* sub : {"sounds", "music"})
            for (fs::directory_iterator it(fs::path(assets) / sub, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().extension() == ".json") files.push_back(it->path());
        std::sort(files.begin(), files.end());
    } else {
        for (const std::string& w : wanted) {
            if (w.size() > 5 && w.substr(w.size() - 5) == ".json") {
                files.push_back(w);
                continue;
            }
            fs::path found;
            for (const char* sub : {"sounds", "music"})
                if (fs::exists(fs::path(assets) / sub / (w + ".json"))) found = fs::path(assets) / sub / (w + ".json");
            if (found.empty()) {
                std::fprintf(stderr, "soundtool: no recipe named %s in %s\n", w.c_str(), assets.c_str());
                return 1;
            }
            files.push_back(found);
        }
    }
    fs::create_directories(outDir, ec);

    namespace mix = barricade::sound::mix;
    struct Range {
        int count = 0;
        float lo = 1e9f, hi = -1e9f;
    };
    std::map<mix::Category, Range> table;
    int bad = 0;
    struct Heard {
        std::string name;
        eng::audio::MelPicture mel;
        float presence = 0.0f;
    };
    std::vector<Heard> heard;
    std::printf("%-26s %6s %2s %8s %8s %8s %8s %7s %6s  %s\n", "clip", "sec", "ch", "peak dB", "mom LUFS", "int LUFS",
                "phone", "ms", "cat", "note");
    for (const fs::path& f : files) {
        const std::string name = f.stem().string();
        std::string text;
        if (!eng::ReadWholeFile(f.string(), text)) {
            std::fprintf(stderr, "soundtool: cannot read %s\n", f.string().c_str());
            ++bad;
            continue;
        }
        try {
            const auto t0 = std::chrono::steady_clock::now();
            eng::synth::Recipe r =
                eng::synth::CompileText(text, f.parent_path().filename().string() + "/" + f.filename().string());
            const mix::Category cat = mix::CategoryOf(name, f.parent_path().filename() == "music");
            if (!raw) r.loudness = mix::TargetLoudness(cat);
            const eng::AudioClip clip =
                eng::synth::Render(r, name, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            int full = 0;
            for (int16_t s : clip.samples()) full += (s >= 32767 || s <= -32767);
            const char* note = full > 0 ? "CLIPS" : (clip.peak() < 0.05f ? "nearly silent" : "");
            if (full > 0) ++bad;
            const eng::audio::Loudness loud = eng::audio::MeasureLoudness(clip);
            // Effects are judged by their loudest moment, tracks by their mean.
            const float level = cat == mix::Category::music ? loud.integrated : loud.momentaryMax;
            Range& range = table[cat];
            ++range.count;
            range.lo = std::min(range.lo, level);
            range.hi = std::max(range.hi, level);
            std::printf("%-26s %6.2f %2d %8.1f %8.1f %8.1f %8.1f %7.0f %6.6s  %s\n", name.c_str(),
                        static_cast<double>(clip.length()), clip.channels(), Db(clip.peak()),
                        static_cast<double>(loud.momentaryMax), static_cast<double>(loud.integrated),
                        static_cast<double>(eng::audio::SmallSpeakerLoss(clip)), ms,
                        std::string(mix::NameOf(cat)).c_str(), note);
            if (match && cat != mix::Category::music)
                heard.push_back({name, eng::audio::MelBands(clip), eng::audio::EnergyFraction(clip, 2000.0f, 6000.0f)});
            const std::string out = (fs::path(outDir) / (name + ".wav")).string();
            if (!WriteWav(out, clip)) {
                std::fprintf(stderr, "soundtool: cannot write %s\n", out.c_str());
                ++bad;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundtool: %s\n", e.what());
            ++bad;
        }
    }
    std::printf("\n%-12s %5s %9s %9s %9s %9s\n", "category", "clips", "target", "quietest", "loudest", "spread");
    for (mix::Category c : mix::kCategories) {
        auto it = table.find(c);
        if (it == table.end()) continue;
        const Range& r = it->second;
        std::printf("%-12s %5d %9.1f %9.1f %9.1f %9.1f\n", std::string(mix::NameOf(c)).c_str(), r.count,
                    static_cast<double>(mix::TargetLoudness(c)), static_cast<double>(r.lo), static_cast<double>(r.hi),
                    static_cast<double>(r.hi - r.lo));
    }
    std::printf(
        "(LUFS: loudest 400 ms window of an effect, gated mean of a track; phone: dB lost on a small speaker)\n");
    if (match) {
        std::printf("\n%-26s %9s\n", "clip", "2-6 kHz");
        for (const Heard& h : heard) std::printf("%-26s %9.3f\n", h.name.c_str(), static_cast<double>(h.presence));
        std::printf("\n%-26s %-26s %6s\n", "clip", "against", "alike");
        for (size_t i = 0; i < heard.size(); ++i)
            for (size_t j = i + 1; j < heard.size(); ++j)
                std::printf("%-26s %-26s %6.3f\n", heard[i].name.c_str(), heard[j].name.c_str(),
                            static_cast<double>(eng::audio::TimeFrequencyMatch(heard[i].mel, heard[j].mel)));
    }
    std::printf("%zu clips written to %s\n", files.size() - static_cast<size_t>(bad), outDir.c_str());
    return bad ? 1 : 0;
}
