// The input as the record's XML inside a correctly encrypted save, so the
// fuzzer works on the XML reader rather than on the cipher.
#include <cstddef>
#include <cstdint>

#include "data/the_encryption_manager.h"
#include "engine/diag/log.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Debug::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    auto sealed = barricade::TheEncryptionManager::EncryptData(xml);
    FUZZ_CHECK(sealed.has_value(), "the default key encrypts");
    fuzz::OneFile files;
    files.bytes = *sealed;
    barricade::SaveStore store(files);

    std::string plain, why;
    FUZZ_CHECK(store.DecryptFile(fuzz::OneFile::kPath, plain, why), why);
    FUZZ_CHECK(plain == xml, "decryption gives back what was encrypted");

    auto record = store.ReadOne(fuzz::OneFile::kPath, why);
    if (!record) {
        FUZZ_CHECK(!why.empty(), "an unreadable record must say why");
        return 0;
    }
    fuzz::CheckRecordRoundTrip(*record);
    return 0;
}
