// Saving and loading a full player record: the crash-safe file write (with
// its flushes to disk) and the read, plus the in-memory halves on their own.
// Look at the *_median rows (microseconds).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_encryption_manager.h"
#include "engine/diag/log.h"

namespace {

using namespace barricade;
using E = TheEnumManager;

// Every gun, defence, upgrade and support, and 30 levels won.
std::unique_ptr<ThePlayerData> FullRecord() {
    auto r = std::make_unique<ThePlayerData>();
    r->iGem = 123456;
    r->CURRENT_DIFFICUFT = E::DIFFICUFT::nightmare;
    // Star counts repeat 1, 2, 3, so the 30 entries hold ten of each.
    for (int i = 0; i < 30; ++i) r->LIST_STAR.push_back(1 + i % 3);
    // This loop and the three below cast 0 up to EnumCount minus one into enum values, so they
    // rely on enumerators that run on from zero without gaps. The contents vary with i: gun 8 gets
    // level value 8 % 7 = 1 and the number 100 * 8 = 800.
    for (int i = 0; i < EnumCount<E::WEAPON>(); ++i)
        r->LIST_WEAPON.push_back(std::make_shared<WeData>(
            WeData{static_cast<E::WEAPON>(i), static_cast<E::ITEM_LEVEL>(i % 7), true, i < 4, 100 * i, 0, i == 0}));
    for (int i = 0; i < EnumCount<E::DEFENSE>(); ++i)
        r->LIST_DEFENSE.push_back(
            std::make_shared<DeData>(DeData{static_cast<E::DEFENSE>(i), E::ITEM_LEVEL::level_4, i == 0, true, true}));
    for (int i = 0; i < EnumCount<E::KIND_OF_UPGRADE>(); ++i)
        r->LIST_UPGRADE.push_back(std::make_shared<Updata>(Updata{static_cast<E::KIND_OF_UPGRADE>(i), i % 2 == 0}));
    for (int i = 0; i < EnumCount<E::SUPPORT>(); ++i)
        r->LIST_SUPPORT.push_back(std::make_shared<SuData>(SuData{static_cast<E::SUPPORT>(i), 5 + i}));
    r->iCurrentDay = 20, r->iCheckInDay = 14, r->iCheckInMonth = 3, r->iCheckInYear = 2027;
    return r;
}

struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the unique suffix over the six X characters, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/barricade-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error_code a failed removal doesn't throw; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_SaveToDisk(benchmark::State& state) {
    eng::Debug::SetQuiet(true);
    TempDir dir;
    const auto record = FullRecord();
    SaveStore store(SaveFileSystem::Posix());
    const std::string path = dir.path + "/PlayerData.xml";
    // One write ahead of the loop puts the file in place, so the timed writes meet an existing
    // save and not an empty directory.
    store.Write(path, *record);
    for (auto _ : state) benchmark::DoNotOptimize(store.Write(path, *record));
}

void BM_LoadFromDisk(benchmark::State& state) {
    eng::Debug::SetQuiet(true);
    TempDir dir;
    SaveStore store(SaveFileSystem::Posix());
    const std::string path = dir.path + "/PlayerData.xml";
    store.Write(path, *FullRecord());
    for (auto _ : state) {
        auto r = store.Read(path);
        // A read that yields no record is reported as an error, so it can't pass for a quick load.
        if (!r.record) state.SkipWithError("the save did not read");
        benchmark::DoNotOptimize(r.record);
    }
}

void BM_SerializeAndEncrypt(benchmark::State& state) {
    const auto record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(TheEncryptionManager::EncryptData(SerializePlayerData(*record)));
}

void BM_DecryptAndParse(benchmark::State& state) {
    // The encrypted text is made once, outside the loop, which leaves only decrypting and parsing
    // in the timing.
    const std::string text = *TheEncryptionManager::EncryptData(SerializePlayerData(*FullRecord()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(DeserializePlayerData(*TheEncryptionManager::DecryptData(text), why));
}

// Nine repetitions run and only their aggregates are printed; the median is the fifth of the nine
// sorted times.
#define BARRICADE_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)

BARRICADE_BENCH(BM_SaveToDisk);
BARRICADE_BENCH(BM_LoadFromDisk);
BARRICADE_BENCH(BM_SerializeAndEncrypt);
BARRICADE_BENCH(BM_DecryptAndParse);

}  // namespace

BENCHMARK_MAIN();
