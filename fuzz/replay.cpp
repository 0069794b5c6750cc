// Replay files: whatever parses must write back out as a file that parses to
// the same replay, and its events must play into the input without fault.
#include "sim/replay.h"

#include <cstddef>
#include <cstdint>

#include "engine/diag/log.h"
#include "fuzz_support.h"

namespace {

bool Same(const barricade::sim::Replay& a, const barricade::sim::Replay& b) {
    return a.seed == b.seed && a.level == b.level && a.difficulty == b.difficulty && a.screen == b.screen &&
           a.sound == b.sound && a.music == b.music && a.recordXml == b.recordXml && a.events == b.events &&
           a.hashes == b.hashes && a.frames == b.frames && a.outcome == b.outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Debug::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    barricade::sim::Replay replay;
    std::string error;
    if (!replay.Parse(text, error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refusal names the line: " + error);
        return 0;
    }
    const std::string written = replay.Serialize();
    barricade::sim::Replay again;
    FUZZ_CHECK(again.Parse(written, error), error + "\n" + written);
    FUZZ_CHECK(Same(again, replay), written);

    // Play it back, feeding each frame that has events (frames between them
    // feed nothing); every event must have been played by the last one.
    eng::Input input;
    barricade::sim::InputPlayback playback(replay);
    for (size_t i = 0; i < replay.events.size(); ++i) {
        if (i > 0 && replay.events[i].frame == replay.events[i - 1].frame) continue;
        input.BeginFrame();
        playback.Feed(input, replay.events[i].frame, {0.5f, 1.5f});
    }
    FUZZ_CHECK(playback.finished(), "every event was played");
    return 0;
}
