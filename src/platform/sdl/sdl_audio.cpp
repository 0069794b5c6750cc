#include "platform/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/diag/log.h"

namespace barricade {
namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Sound libraries print their own complaints while probing devices; the
// game says what happened in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    int opened = 0;
    {
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? 1 : 0;
        // Float, so the channels sum without clipping and the limiter sees the real peaks.
        if (opened && Mix_OpenAudio(eng::AudioClip::kDefaultSampleRate, AUDIO_F32SYS, 2, 1024) == 0) opened = 2;
    }
    if (opened == 0) {
        eng::Debug::Logf("audio: no sound system (%s); running silent", SDL_GetError());
        return nullptr;
    }
    if (opened == 1) {
        // The audio subsystem stays up until SDL_Quit: stopping it now would
        // wait out ALSA's device-watch thread (a tenth of a second) at start-up.
        eng::Debug::Logf("audio: no sound device (%s); running silent", Mix_GetError());
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    eng::Debug::Logf("audio: %s at %d Hz, %d channels", SDL_GetCurrentAudioDriver(), rate, channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), channels_(channels), limiter_(rate, channels) {
    allocated_ = Mix_AllocateChannels(32);
    table_.Resize(allocated_);
    Mix_SetPostMix(&SdlAudioBackend::PostMix, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    const eng::audio::Limiter::Stats st = limiterStats();
    if (st.frames > 0)
        eng::Debug::Logf(
            "audio: limiter: %llu frames, %.4f%% over the ceiling, %.4f%% would have clipped, peak %.2f, "
            "deepest cut %.1f dB",
            static_cast<unsigned long long>(st.frames),
            100.0 * static_cast<double>(st.framesOverCeiling) / static_cast<double>(st.frames),
            100.0 * static_cast<double>(st.framesOverFullScale) / static_cast<double>(st.frames),
            static_cast<double>(st.inputPeak), 20.0 * std::log10(std::max(1e-6, static_cast<double>(st.lowestGain))));
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const eng::AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) {
        // A clip freed and another made at the same address must not play the old sound.
        if (it->second.source == clip.samples().data() && it->second.sourceSize == clip.samples().size())
            return it->second.chunk;
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    if (clip.samples().empty() || (clip.channels() != 1 && clip.channels() != 2) || clip.sampleRate() <= 0)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(), format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        eng::Debug::Logf("audio: cannot convert %s (%s)", clip.name().c_str(), SDL_GetError());
        return nullptr;
    }
    const size_t srcBytes = clip.samples().size() * sizeof(int16_t);
    Converted c;
    c.source = clip.samples().data();
    c.sourceSize = clip.samples().size();
    c.bytes.resize(srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip.samples().data(), srcBytes);
    if (cvt.needed) {
        cvt.len = static_cast<int>(srcBytes);
        cvt.buf = c.bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            eng::Debug::Logf("audio: cannot convert %s (%s)", clip.name().c_str(), SDL_GetError());
            return nullptr;
        }
        c.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    // The vector's buffer moves with the node, never reallocates again.
    return chunks_.emplace(&clip, std::move(c)).first->second.chunk;
}

void SdlAudioBackend::PostMix(void* self, Uint8* stream, int len) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    const size_t ch = static_cast<size_t>(std::max(1, b->channels_));
    if (b->format_ == AUDIO_F32SYS) {
        b->limiter_.Process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (sizeof(float) * ch));
        return;
    }
    if (b->format_ != AUDIO_S16SYS) return;  // a device that took neither: left as mixed
    // Already clipped by the mixer's sum, but the limiter still keeps it off the rails.
    auto* s16 = reinterpret_cast<int16_t*>(stream);
    const size_t n = static_cast<size_t>(len) / sizeof(int16_t);
    b->scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) b->scratch_[i] = static_cast<float>(s16[i]) / 32768.0f;
    b->limiter_.Process(b->scratch_.data(), n / ch);
    for (size_t i = 0; i < n; ++i) s16[i] = static_cast<int16_t>(std::lround(b->scratch_[i] * 32767.0f));
}

eng::audio::Limiter::Stats SdlAudioBackend::limiterStats() const {
    SDL_LockAudio();
    const eng::audio::Limiter::Stats st = limiter_.stats();
    SDL_UnlockAudio();
    return st;
}

eng::VoiceId SdlAudioBackend::Play(const eng::AudioClip& clip, const eng::Voicing& voicing) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return eng::kNoVoice;
    const eng::audio::VoiceTable::Request req{&clip, voicing.priority, voicing.maxCopies};
    // More channels first; only a mixer grown to its limit makes sounds give way.
    if (Mix_GroupAvailable(-1) < 0 && allocated_ < kMaxChannels) {
        allocated_ = Mix_AllocateChannels(std::min(kMaxChannels, allocated_ * 2));
        table_.Resize(allocated_);
    }
    const eng::audio::VoiceTable::Choice pick = table_.Choose(req, [](int c) { return Mix_Playing(c) != 0; });
    if (pick.channel < 0) return eng::kNoVoice;  // the mixer is full of sounds that outrank this one
    int ch = pick.channel;
    if (pick.stolen) Mix_HaltChannel(ch);
    Mix_Volume(ch, MixVolume(voicing.volume));
    ch = Mix_PlayChannel(ch, chunk, voicing.loop ? -1 : 0);
    if (ch < 0 || ch >= kMaxChannels) return eng::kNoVoice;
    table_.Started(ch, req);
    const int gen = ++generation_[static_cast<size_t>(ch)] & 0x7fffff;
    return gen << 8 | ch;
}

int SdlAudioBackend::Channel(eng::VoiceId v) const {
    if (v < 0) return -1;
    const int ch = v & 0xff;
    if (ch >= kMaxChannels || (generation_[static_cast<size_t>(ch)] & 0x7fffff) != (v >> 8)) return -1;
    return ch;
}

void SdlAudioBackend::Stop(eng::VoiceId v) {
    if (const int ch = Channel(v); ch >= 0) {
        Mix_HaltChannel(ch);
        table_.Stopped(ch);
    }
}

void SdlAudioBackend::FadeOut(eng::VoiceId v, float seconds) {
    if (const int ch = Channel(v); ch >= 0) {
        // No longer counted as a copy or a sound to give way; its channel
        // stays busy until the fade ends.
        table_.Stopped(ch);
        Mix_FadeOutChannel(ch, std::max(1, static_cast<int>(std::lround(seconds * 1000.f))));
    }
}

void SdlAudioBackend::SetVolume(eng::VoiceId v, float volume) {
    if (const int ch = Channel(v); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(eng::VoiceId v) const {
    const int ch = Channel(v);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::StopAll() { Mix_HaltChannel(-1); }

}  // namespace barricade
