#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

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
        if (opened && Mix_OpenAudio(eng::AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, 1024) == 0) opened = 2;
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
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), channels_(channels) {
    allocated_ = Mix_AllocateChannels(32);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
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

eng::VoiceId SdlAudioBackend::Play(const eng::AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return eng::kNoVoice;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0 && allocated_ < kMaxChannels) {
        allocated_ = Mix_AllocateChannels(std::min(kMaxChannels, allocated_ * 2));
        ch = Mix_GroupAvailable(-1);
    }
    if (ch < 0) return eng::kNoVoice;  // every channel busy: the newest sound is the one dropped
    Mix_Volume(ch, MixVolume(volume));
    ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kMaxChannels) return eng::kNoVoice;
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
    if (const int ch = Channel(v); ch >= 0) Mix_HaltChannel(ch);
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
