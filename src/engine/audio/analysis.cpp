/*
 * Puts numbers on audio clips: gated loudness, loss on a small speaker, mel-band pictures, the
 * energy share of a frequency range and DC offset. Loudness filters each channel over time, sums
 * the squared signals and averages them in overlapping windows. The spectral measures instead mix
 * the clip to mono and pass overlapping frames through Fft. The two match functions correlate
 * pictures from MelBands, which must hold equally many values to be comparable. Nothing is kept
 * between calls.
 */
#include "engine/audio/analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace eng::audio {
namespace {

constexpr double kPi = std::numbers::pi;

// A second-order filter section with its coefficients already divided by a0. z1 and z2 carry its
// memory from one sample to the next, so samples must arrive in order and each channel needs its
// own instance.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    float Run(float x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
};

// The two stages of the K weighting (a head-shaped high shelf, then a low
// cut), from their analogue prototypes so any sample rate gets them right.
Biquad KShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent compensates for the frequency warping of the bilinear transform, so f0 lands
    // where intended at each rate. It needs f0 below half the sample rate.
    const double k = std::tan(kPi * f0 / rate);
    // vh is the shelf's gain at the top of the spectrum, about 1.585 for 4 dB; at zero frequency
    // the gain stays 1.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad HighPass(int rate, double f0, double q) {
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // The 1, -2, 1 pattern cancels any constant offset, and dividing by a0 brings the gain to 1 at
    // the top of the spectrum.
    f.b0 = 1.0 / a0;
    f.b1 = -2.0 / a0;
    f.b2 = 1.0 / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad KLowCut(int rate) {
    // The standard's stage-two numerator is 1, -2, 1 unscaled.
    Biquad f = HighPass(rate, 38.13547087602444, 0.5003270373238773);
    // Rebuilds the a0 that HighPass divided by. Frequency and q must equal those passed above, or
    // the numerator does not return to 1, -2, 1.
    const double k = std::tan(kPi * 38.13547087602444 / rate);
    const double a0 = 1.0 + k / 0.5003270373238773 + k * k;
    f.b0 *= a0;
    f.b1 *= a0;
    f.b2 *= a0;
    return f;
}

using Channels = std::vector<std::vector<float>>;

// Samples are interleaved by frame: in stereo, frame 3 of channel 1 is s[7].
Channels Split(const AudioClip& clip) {
    const size_t ch = static_cast<size_t>(clip.channels());
    Channels out(ch, std::vector<float>(clip.frames()));
    const auto& s = clip.samples();
    for (size_t i = 0; i < clip.frames(); ++i)
        for (size_t c = 0; c < ch; ++c) out[c][i] = static_cast<float>(s[i * ch + c]) / 32768.0f;
    return out;
}

// Silence has no finite logarithm, so it is reported as -120.
double ToLufs(double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -120.0; }

/// `weight` counts a mono signal on both speakers.
Loudness Measure(Channels chans, int rate, double weight, bool smallSpeaker) {
    const size_t n = chans.empty() ? 0 : chans[0].size();
    std::vector<double> sq(n, 0.0);
    for (auto& x : chans) {
        // The filters are created anew for each channel, so one channel's memory never colours the
        // next.
        Biquad a = KShelf(rate), b = KLowCut(rate);
        // Two 300 Hz sections in series model the small speaker, falling towards 24 dB per octave
        // below that.
        Biquad s1 = HighPass(rate, 300.0, 0.7071), s2 = HighPass(rate, 300.0, 0.7071);
        for (size_t i = 0; i < n; ++i) {
            float v = b.Run(a.Run(x[i]));
            if (smallSpeaker) v = s2.Run(s1.Run(v));
            sq[i] += weight * static_cast<double>(v) * v;
        }
    }
    // Windows last 0.4 s and start every 0.1 s: 19200 and 4800 samples at 48 kHz.
    const size_t win = static_cast<size_t>(rate * 4 / 10), hop = static_cast<size_t>(rate / 10);
    std::vector<double> windows;
    // With running sums, a window's energy is a single subtraction whatever its length.
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + sq[i];
    if (n <= win) {
        // A short clip is still divided by the full window, as if padded with silence: a steady
        // 0.1 s sound reads about 6 dB lower than a 0.4 s one.
        windows.push_back(prefix[n] / static_cast<double>(win));
    } else {
        for (size_t s = 0; s + win <= n; s += hop)
            windows.push_back((prefix[s + win] - prefix[s]) / static_cast<double>(win));
        // The end of the clip counts even when the hops miss it.
        windows.push_back((prefix[n] - prefix[n - win]) / static_cast<double>(win));
    }
    Loudness out;
    double best = 0.0;
    for (double w : windows) best = std::max(best, w);
    out.momentaryMax = static_cast<float>(ToLufs(best));
    // Averages energies, not decibels, over the windows above the gate; 0 when none pass.
    auto gatedMean = [&](double gateLufs) {
        double sum = 0.0;
        int count = 0;
        for (double w : windows)
            if (ToLufs(w) > gateLufs) {
                sum += w;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    // The second gate sits 10 below the first mean, so quiet stretches do not dilute the result.
    // Windows at -20 and -40 first average about -23; the gate at -33 then drops the quieter one,
    // leaving -20.
    out.integrated = static_cast<float>(ToLufs(absolute > 0.0 ? gatedMean(ToLufs(absolute) - 10.0) : 0.0));
    return out;
}

// Transforms in place and without scaling; the size must be a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, which the merging passes below expect. For eight
    // elements, 1 swaps with 4 and 3 with 6; `i < j` keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of half-length transforms, until one spans the whole array.
    for (size_t len = 2; len <= n; len <<= 1) {
        const float ang = static_cast<float>(-2.0 * kPi / static_cast<double>(len));
        const std::complex<float> w(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> wk(1.0f, 0.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

constexpr size_t kFft = 1024, kHop = 512;

std::vector<float> Mono(const AudioClip& clip) {
    const size_t ch = static_cast<size_t>(clip.channels());
    std::vector<float> out(clip.frames());
    for (size_t i = 0; i < out.size(); ++i) {
        float s = 0.0f;
        for (size_t c = 0; c < ch; ++c) s += clip.samples()[i * ch + c];
        // Dividing by the channel count averages the channels, so equal but opposite signals
        // cancel out.
        out[i] = s / (32768.0f * static_cast<float>(ch));
    }
    return out;
}

/// Power spectra of Hann-windowed frames; `frames` 0 means as many as the clip fills.
std::vector<std::vector<float>> Spectra(const std::vector<float>& x, size_t frames) {
    // The extra frame covers the tail: 1500 samples give two frames, the second starting at 512
    // and filled up with zeros.
    if (frames == 0) frames = x.size() <= kFft ? 1 : (x.size() - kFft) / kHop + 2;
    std::vector<std::vector<float>> out(frames, std::vector<float>(kFft / 2 + 1));
    std::vector<std::complex<float>> buf(kFft);
    for (size_t f = 0; f < frames; ++f) {
        for (size_t i = 0; i < kFft; ++i) {
            const size_t at = f * kHop + i;
            // The window fades each frame in and out; at half-frame hops, neighbouring windows add
            // up to one.
            const float w = 0.5f - 0.5f * static_cast<float>(std::cos(2.0 * kPi * static_cast<double>(i) / kFft));
            buf[i] = {at < x.size() ? x[at] * w : 0.0f, 0.0f};
        }
        Fft(buf);
        // For real input the upper half mirrors the lower, so bins 0 to 512 are enough.
        for (size_t k = 0; k <= kFft / 2; ++k) out[f][k] = std::norm(buf[k]);
    }
    return out;
}

// Equal steps in mel are narrow in hertz at the low end and wide at the top; 1000 Hz is about 1000
// mel. Hz is the inverse.
float Mel(float hz) { return 2595.0f * std::log10(1.0f + hz / 700.0f); }
float Hz(float mel) { return 700.0f * (std::pow(10.0f, mel / 2595.0f) - 1.0f); }

// Decibels are taken relative to the loudest entry, so overall volume drops out, and are cut off
// at -60. For all-zero input the tiny minimums avoid a division by zero, and each entry becomes
// -60.
void FloorDb(std::vector<float>& v) {
    float top = 1e-20f;
    for (float e : v) top = std::max(top, e);
    for (float& e : v) e = std::max(-60.0f, 10.0f * std::log10(std::max(e, 1e-30f) / top));
}

float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0f;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= static_cast<double>(a.size());
    mb /= static_cast<double>(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double x = a[i] - ma, y = b[i] - mb;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    // Constant input has no variance to divide by: two constant lists count as a full match, one
    // against a varying list as none.
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : (aa == bb ? 1.0f : 0.0f);
}

}  // namespace

Loudness MeasureLoudness(const AudioClip& clip) {
    return Measure(Split(clip), clip.sampleRate(), clip.channels() == 1 ? 2.0 : 1.0, false);
}

Loudness MeasureLoudness(const std::vector<float>& mono, int sampleRate) {
    return Measure(Channels{mono}, sampleRate, 2.0, false);
}

// Compares the loudest window of each measurement, so the two may come from different moments. The
// more of the sound lies below 300 Hz, the larger the result.
float SmallSpeakerLoss(const AudioClip& clip) {
    const double w = clip.channels() == 1 ? 2.0 : 1.0;
    const Loudness full = Measure(Split(clip), clip.sampleRate(), w, false);
    const Loudness small = Measure(Split(clip), clip.sampleRate(), w, true);
    return full.momentaryMax - small.momentaryMax;
}

MelPicture MelBands(const AudioClip& clip, float seconds, int bands) {
    MelPicture p;
    p.bands = bands;
    // The frame count follows `seconds`, not the clip's length, so clips of one sample rate give
    // pictures of equal size. One second at 48 kHz makes 93 frames.
    const size_t frames = static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(clip.sampleRate()) / kHop));
    p.frames = static_cast<int>(frames);
    const auto spectra = Spectra(Mono(clip), frames);
    const float binHz = static_cast<float>(clip.sampleRate()) / kFft;
    const float lo = Mel(40.0f), hi = Mel(std::min(16000.0f, clip.sampleRate() * 0.5f));
    // Band b rises from edge b, peaks at edge b + 1 and falls to edge b + 2, so n bands need n + 2
    // edges and neighbours overlap.
    std::vector<float> edges(static_cast<size_t>(bands) + 2);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = Hz(lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(bands + 1));
    p.db.assign(frames * static_cast<size_t>(bands), 0.0f);
    p.profile.assign(static_cast<size_t>(bands), 0.0f);
    for (size_t f = 0; f < frames; ++f)
        for (int b = 0; b < bands; ++b) {
            const float l = edges[static_cast<size_t>(b)], c = edges[static_cast<size_t>(b) + 1],
                        r = edges[static_cast<size_t>(b) + 2];
            float e = 0.0f;
            // Starts at the bin at or just below the left edge; a weight of zero or less there is
            // skipped.
            for (size_t k = static_cast<size_t>(l / binHz); k <= kFft / 2 && static_cast<float>(k) * binHz <= r; ++k) {
                const float hz = static_cast<float>(k) * binHz;
                const float w = hz < c ? (hz - l) / std::max(c - l, 1e-3f) : (r - hz) / std::max(r - c, 1e-3f);
                if (w > 0.0f) e += w * spectra[f][k];
            }
            p.db[f * static_cast<size_t>(bands) + static_cast<size_t>(b)] = e;
            p.profile[static_cast<size_t>(b)] += e;
        }
    // Converted only now, because the profile has to add up plain energies over time.
    FloorDb(p.db);
    FloorDb(p.profile);
    return p;
}

float TimeFrequencyMatch(const MelPicture& a, const MelPicture& b) { return Correlation(a.db, b.db); }
float SpectrumMatch(const MelPicture& a, const MelPicture& b) { return Correlation(a.profile, b.profile); }

float EnergyFraction(const AudioClip& clip, float lowHz, float highHz) {
    const auto spectra = Spectra(Mono(clip), 0);
    const float binHz = static_cast<float>(clip.sampleRate()) / kFft;
    double in = 0.0, all = 0.0;
    for (const auto& s : spectra)
        for (size_t k = 1; k < s.size(); ++k) {
            const float hz = static_cast<float>(k) * binHz;
            all += s[k];
            // The upper limit is exclusive, so adjoining ranges never count a bin twice.
            if (hz >= lowHz && hz < highHz) in += s[k];
        }
    return all > 0.0 ? static_cast<float>(in / all) : 0.0f;
}

float DcOffset(const AudioClip& clip) {
    const size_t ch = static_cast<size_t>(clip.channels());
    float worst = 0.0f;
    for (size_t c = 0; c < ch; ++c) {
        double sum = 0.0;
        for (size_t i = 0; i < clip.frames(); ++i) sum += clip.samples()[i * ch + c];
        // The sign is dropped per channel, so opposite offsets in two channels cannot hide each
        // other. The minimum of 1 avoids dividing by zero for an empty clip.
        worst = std::max(worst, static_cast<float>(std::fabs(sum / std::max<size_t>(1, clip.frames())) / 32768.0));
    }
    return worst;
}

}  // namespace eng::audio
