// Renders sound and music recipes to .wav files so a person can listen, and
// prints length, peak and loudness of each so clipping shows up at once.
//
//   soundtool [--assets DIR] [--out DIR] [NAME | FILE.json ...]
//
// Names are looked up in assets/sounds then assets/music; no names means all.
// Renders straight from the recipes (no cache), so edits show up at once.
// Exits 1 when a recipe fails or a clip reaches full scale.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/synth.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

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

/// Loudest 50 ms stretch: how loud a clip feels, where whole-clip RMS is
/// dragged down by a quiet tail.
float MomentaryRms(const eng::AudioClip& c) {
    const auto& s = c.samples();
    const size_t win = static_cast<size_t>(c.sampleRate() / 20 * c.channels());
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= win) sum -= double(s[i - win]) * s[i - win];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(std::min(win, s.size()))) / 32768.0);
}

double Db(float x) { return x > 0.0f ? 20.0 * std::log10(static_cast<double>(x)) : -120.0; }

void Usage() {
    std::fprintf(stderr, "usage: soundtool [--assets DIR] [--out DIR] [NAME | FILE.json ...]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, outDir = "sound_out";
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--assets" || a == "--out") && i + 1 < argc) {
            (a == "--assets" ? assets : outDir) = argv[++i];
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

    int bad = 0;
    std::printf("%-26s %6s %2s %8s %8s %8s %8s  %s\n", "clip", "sec", "ch", "peak dB", "rms dB", "loud dB", "ms", "note");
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
            const eng::synth::Recipe r = eng::synth::CompileText(text, f.parent_path().filename().string() + "/" + f.filename().string());
            const eng::AudioClip clip = eng::synth::Render(r, name, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            int full = 0;
            for (int16_t s : clip.samples()) full += (s >= 32767 || s <= -32767);
            const char* note = full > 0 ? "CLIPS" : (clip.peak() < 0.05f ? "nearly silent" : "");
            if (full > 0) ++bad;
            std::printf("%-26s %6.2f %2d %8.1f %8.1f %8.1f %8.1f  %s\n", name.c_str(), static_cast<double>(clip.length()),
                        clip.channels(), Db(clip.peak()), Db(clip.rms()), Db(MomentaryRms(clip)), ms, note);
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
    std::printf("%zu clips written to %s\n", files.size() - static_cast<size_t>(bad), outDir.c_str());
    return bad ? 1 : 0;
}
