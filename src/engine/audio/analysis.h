#pragma once
// Measures of how a clip sounds, for tools and tests: loudness as a listener
// hears it (K-weighted mean square over 400 ms windows, as broadcast meters
// measure it) and a mel-band picture of where its energy sits over time.
#include <vector>

#include "engine/audio/clip.h"

namespace eng::audio {

struct Loudness {
    /// The loudest 400 ms window (hop 100 ms), LUFS: how loud a short effect feels.
    float momentaryMax = -120.0f;
    /// Gated mean over the windows (absolute -70, relative -10 LU), LUFS: how loud a track sits.
    float integrated = -120.0f;
};

/// Loudness of a clip as it plays: a mono clip counts as sent to both
/// speakers. A clip shorter than a window is measured over one window.
Loudness MeasureLoudness(const AudioClip& clip);
/// Same for mono float samples at `sampleRate`, counted on both speakers.
Loudness MeasureLoudness(const std::vector<float>& mono, int sampleRate);

/// Log energies in mel bands, one row per 1024-sample frame (hop 512) for
/// the first `seconds` of the clip (silence past its end), flattened.
struct MelPicture {
    int bands = 0;
    int frames = 0;
    std::vector<float> db;  // frames * bands, each floored 60 dB under the loudest cell
    /// Energy per band summed over time, in dB, floored likewise.
    std::vector<float> profile;
};
MelPicture MelBands(const AudioClip& clip, float seconds = 0.6f, int bands = 32);

/// Cosine similarity of two pictures' cells above their floors (1: alike).
float TimeFrequencyMatch(const MelPicture& a, const MelPicture& b);
/// Cosine similarity of the band profiles above their floors.
float SpectrumMatch(const MelPicture& a, const MelPicture& b);

/// Fraction of a clip's energy in [lowHz, highHz).
float EnergyFraction(const AudioClip& clip, float lowHz, float highHz);

/// Loudness lost through a small speaker (a 12 dB/octave roll-off under
/// 300 Hz, the usual phone or laptop driver), in dB, by momentary maximum.
float SmallSpeakerLoss(const AudioClip& clip);

/// Mean of each channel as a fraction of full scale (largest of the channels).
float DcOffset(const AudioClip& clip);

}  // namespace eng::audio
