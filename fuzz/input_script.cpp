// Input scripts (--script): what parses must hold events in time order at
// finite, non-negative times and finite places, and must play to the end.
#include "engine/input/input_script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::InputScript script;
    std::string error;
    if (!script.Parse(text, error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refusal names the line: " + error);
        return 0;
    }
    double previous = 0.0;
    for (const eng::ScriptEvent& ev : script.events()) {
        // A run stops one second after the last event, so each time must be a real one.
        FUZZ_CHECK(std::isfinite(ev.time) && ev.time >= previous, std::to_string(ev.time));
        FUZZ_CHECK(std::isfinite(ev.pos.x) && std::isfinite(ev.pos.y), "positions are finite");
        previous = ev.time;
    }
    // Every call plays at least one due event or releases a tap, so the whole
    // script has played after twice as many calls as it has events.
    eng::Input input;
    input.SetScreenSize({640.f, 360.f});
    for (size_t i = 0; i <= 2 * script.events().size() && !script.finished(); ++i) {
        input.BeginFrame();
        script.Feed(input, script.endTime());
    }
    FUZZ_CHECK(script.finished(), "every event was played by the script's end time");
    return 0;
}
