#pragma once
// What the fuzz programs share: a check that stops the run with a message
// (libFuzzer keeps the input that did it), a save file layer holding one file
// in memory, and the record round trip every reader that yields a record must
// survive.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/player_data_xml.h"
#include "data/save_file.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                  \
    do {                                          \
        if (!(cond)) ::fuzz::Fail(#cond, detail); \
    } while (0)

/// The save file layer with one readable file; every write is refused, so a
/// reader that tried to change anything would show up as a failed check.
class OneFile final : public barricade::SaveFileSystem {
public:
    static constexpr const char* kPath = "/fuzz/PlayerData.xml";
    std::string bytes;
    bool Exists(const std::string& p) override { return p == kPath; }
    bool ReadAll(const std::string& p, std::string& out) override {
        if (p != kPath) return false;
        out = bytes;
        return true;
    }
    bool WriteDurably(const std::string&, std::string_view) override { return false; }
    bool Link(const std::string&, const std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return false; }
    bool SyncDirectory(const std::string&) override { return false; }
};

/// A record that was read must write out as XML that reads back to the same
/// record: otherwise the next save would lose or change what this one held.
inline void CheckRecordRoundTrip(const barricade::ThePlayerData& record) {
    const std::string xml = barricade::SerializePlayerData(record);
    std::string why;
    auto again = barricade::DeserializePlayerData(xml, why);
    FUZZ_CHECK(again != nullptr, why + "\n" + xml);
    const std::string xml2 = barricade::SerializePlayerData(*again);
    FUZZ_CHECK(xml2 == xml, xml + "\n----\n" + xml2);
}

}  // namespace fuzz
