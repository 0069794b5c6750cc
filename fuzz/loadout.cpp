// Loadout files (simulate --loadout): JSON over a new player's record. What
// is accepted must come out as a record that reads back unchanged; what is
// refused must name the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/diag/log.h"
#include "fuzz_support.h"
#include "sim/simulate.h"

namespace {

std::string g_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Debug::SetQuiet(true);
    // The reader takes a path; one scratch file per process is rewritten for each input.
    char tmpl[] = "/tmp/fuzz-loadout-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd < 0) fuzz::Fail("cannot make a scratch file");
    ::close(fd);
    g_path = tmpl;
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(g_path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr, g_path);
    FUZZ_CHECK(std::fwrite(data, 1, size, f) == size, g_path);
    std::fclose(f);

    std::string xml, error;
    if (!barricade::LoadoutRecord(g_path, xml, error)) {
        FUZZ_CHECK(error.find(g_path) != std::string::npos, "a refusal names the file: " + error);
        return 0;
    }
    std::string why;
    auto record = barricade::DeserializePlayerData(xml, why);
    FUZZ_CHECK(record != nullptr, why + "\n" + xml);
    fuzz::CheckRecordRoundTrip(*record);
    return 0;
}
