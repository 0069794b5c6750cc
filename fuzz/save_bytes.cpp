// Any bytes as the save file on disk: Base64, then AES with the configured
// key, then the record's XML. Almost every input stops at the first step;
// the seeds are real saves, so mutations also reach the later ones.
#include <cstddef>
#include <cstdint>

#include "engine/diag/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Debug::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::OneFile files;
    files.bytes.assign(reinterpret_cast<const char*>(data), size);
    barricade::SaveStore store(files);
    std::string why;
    auto record = store.ReadOne(fuzz::OneFile::kPath, why);
    if (!record) {
        FUZZ_CHECK(!why.empty(), "an unreadable save must say why");
        return 0;
    }
    fuzz::CheckRecordRoundTrip(*record);
    return 0;
}
