// The save against a hostile data directory: planted links, out-of-range
// numbers, a bad key, a file-size limit, a second game and SIGKILL.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>

#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_encryption_manager.h"
#include "data_env.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"

namespace {

using barricade::DeserializePlayerData;
using barricade::SaveFileSystem;
using barricade::SaveStore;
using barricade::SerializePlayerData;
using barricade::ThePlayerData;
namespace fs = std::filesystem;

// Gives no sign of a failed read, so tests that depend on the content compare it with known bytes
// or first check that it is not empty.
std::string ReadFile(const std::string& p) {
    std::string s;
    eng::ReadWholeFile(p, s);
    return s;
}

// Only the gem count differs from a default record, so it works as a label: reading it back tells
// which write a file came from.
ThePlayerData Gems(int gems) {
    ThePlayerData r;
    r.iGem = gems;
    return r;
}

class SaveHardening : public data_test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // Appending to the path makes a sibling of dir_, not a child, so link targets and exported
        // files put here never show up in a listing of the data directory.
        outside_ = dir_ + "-outside";
        fs::create_directories(outside_);
    }
    void TearDown() override {
        // The error_code overload does not throw when removal fails, so the base class still gets
        // its TearDown.
        std::error_code ec;
        fs::remove_all(outside_, ec);
        DataDirTest::TearDown();
    }
    // Reads exactly one file through ReadOne, where Read could answer from the backup instead. A
    // failure is recorded with its reason but does not stop the test; the -1 returned then cannot
    // pass for a real count, since negative gems are refused on reading.
    int GemsIn(const std::string& path) {
        std::string why;
        auto r = store.ReadOne(path, why);
        EXPECT_NE(r, nullptr) << path << ": " << why;
        return r ? r->iGem : -1;
    }

    SaveStore store{SaveFileSystem::Posix()};
    std::string outside_;
};

// ---- planted links ---------------------------------------------------------------------

TEST_F(SaveHardening, LinksAtTheTemporaryNamesAreNotFollowed) {
    const std::string victim = outside_ + "/victim";
    // One write goes through two temporary names, one for the save and one for the backup, so each
    // gets its own round.
    for (const std::string& at : {SaveStore::TempPath(SavePath()), SaveStore::BackupPath(SavePath()) + ".tmp"}) {
        SCOPED_TRACE(at);
        // Starts the round without a save, so record 1 is the one that the write of record 2 has
        // to turn into the backup.
        store.DeleteAll(SavePath());
        ASSERT_TRUE(store.Write(SavePath(), Gems(1)));
        ASSERT_TRUE(eng::WriteFileAtomic(victim, "precious"));
        // The link is planted only after the first write, so it is the second write that meets it.
        // create_symlink throws if the name is taken, so the first write must also have left
        // nothing there.
        fs::create_symlink(victim, at);
        EXPECT_TRUE(store.Write(SavePath(), Gems(2)));
        EXPECT_EQ(ReadFile(victim), "precious");
        EXPECT_EQ(GemsIn(SavePath()), 2);
        // The backup has to be a regular file holding record 1. Had the write renamed the planted
        // link into place, the backup would point at the victim.
        EXPECT_FALSE(fs::is_symlink(SaveStore::BackupPath(SavePath())));
        EXPECT_EQ(GemsIn(SaveStore::BackupPath(SavePath())), 1);
        // With the victim gone, the next link points at nothing. Opening such a link with plain
        // O_CREAT would create the target, which is a different failure from overwriting an
        // existing one.
        fs::remove(victim);
        // A dangling link creates nothing outside either.
        fs::create_symlink(victim, at);
        EXPECT_TRUE(store.Write(SavePath(), Gems(3)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
    }
}

TEST_F(SaveHardening, ASaveThatIsALinkIsNeitherReplacedNorMadeTheBackup) {
    // A good save outside, linked in as the save.
    const std::string victim = outside_ + "/PlayerData.xml";
    // The target is a valid save under the key in use, so the refusal below can only come from its
    // being a link and not from its content.
    ASSERT_TRUE(store.Write(victim, Gems(7)));
    const std::string before = ReadFile(victim);
    fs::create_symlink(victim, SavePath());

    EXPECT_FALSE(store.Write(SavePath(), Gems(8)));
    EXPECT_EQ(ReadFile(victim), before);
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    // symlink_status looks at the entry itself. A plain exists() follows links and would call a
    // dangling one absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveStore::BackupPath(SavePath()))))
        << "the backup must never be a second name for a link";
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveStore::TempPath(SavePath()))));
}

// ---- numbers out of range ------------------------------------------------------------------

TEST(SaveBounds, ValuesOutsideWhatTheGameHoldsMakeTheDocumentUnreadable) {
    const auto doc = [](const std::string& body) { return "<ThePlayerData>" + body + "</ThePlayerData>"; };
    // The weapon entry is complete apart from the field under test, so that field is the only
    // thing to object to.
    const auto weapon = [](const std::string& field) {
        return "<LIST_WEAPON><WeData><eWeapon>m134</eWeapon>" + field + "</WeData></LIST_WEAPON>";
    };
    // 46 is one more than the 45 levels, numbered 0 to 44. Each star is a valid 3, so only the
    // length of the list is wrong.
    std::string stars46 = "<LIST_STAR>";
    for (int i = 0; i < 46; ++i) stars46 += "<int>3</int>";
    stars46 += "</LIST_STAR>";
    // Each case holds a single bad value. Several sit one step past a limit that is accepted
    // further down: 1000000001 gems against 1000000000, level 45 against 44, day -2 against -1.
    // Others, such as 2147483648 gems, do not fit an int at all and would turn negative if simply
    // narrowed.
    struct Case {
        const char* what;
        std::string body;
        const char* field;  // named in the reason
    } cases[] = {
        {"gems of the smallest int", "<iGem>-2147483648</iGem>", "iGem"},
        {"negative gems", "<iGem>-1</iGem>", "iGem"},
        {"gems past the cap", "<iGem>1000000001</iGem>", "iGem"},
        {"gems past an int", "<iGem>2147483648</iGem>", "iGem"},
        {"level of the largest int", "<iCurrentLevel>2147483647</iCurrentLevel>", "iCurrentLevel"},
        {"level past the last", "<iCurrentLevel>45</iCurrentLevel>", "iCurrentLevel"},
        {"negative level", "<iCurrentLevel>-1</iCurrentLevel>", "iCurrentLevel"},
        {"a star of 4", "<LIST_STAR><int>4</int></LIST_STAR>", "LIST_STAR"},
        {"a negative star", "<LIST_STAR><int>-1</int></LIST_STAR>", "LIST_STAR"},
        {"stars whose sum overflows", "<LIST_STAR><int>2147483647</int><int>2147483647</int></LIST_STAR>", "LIST_STAR"},
        {"more stars than levels", stars46, "LIST_STAR"},
        {"negative ammunition", weapon("<iCurrentAmmo>-5</iCurrentAmmo>"), "iCurrentAmmo"},
        {"ammunition past the cap", weapon("<iCurrentAmmo>2147483647</iCurrentAmmo>"), "iCurrentAmmo"},
        {"negative magazine", weapon("<iCurrentAmmoInMagazin>-4</iCurrentAmmoInMagazin>"), "iCurrentAmmoInMagazin"},
        {"negative support count",
         "<LIST_SUPPORT><SuData><_support>grenade</_support><iCurrentValue>-3</iCurrentValue></SuData></LIST_SUPPORT>",
         "iCurrentValue"},
        {"check-in day past the calendar", "<iCurrentDay>36</iCurrentDay>", "iCurrentDay"},
        {"check-in day below none", "<iCurrentDay>-2</iCurrentDay>", "iCurrentDay"},
        {"month 13", "<iCheckInMonth>13</iCheckInMonth>", "iCheckInMonth"},
        {"day 32", "<iCheckInDay>32</iCheckInDay>", "iCheckInDay"},
        {"year 10000", "<iCheckInYear>10000</iCheckInYear>", "iCheckInYear"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(DeserializePlayerData(doc(c.body), why), nullptr) << c.what;
        // Checking the reason as well keeps a case from passing because the document was refused
        // for some unrelated cause.
        EXPECT_NE(why.find(c.field), std::string::npos) << c.what << ": " << why;
    }
    // The edges themselves are values the game can hold.
    std::string stars45 = "<LIST_STAR>";
    for (int i = 0; i < 45; ++i) stars45 += "<int>3</int>";
    stars45 += "</LIST_STAR>";
    std::string why;
    // All the limits go into one document, so a check that is off by one in any of them makes it
    // unreadable. Fields left out are accepted, which also shows that the short documents above
    // were not refused for being incomplete.
    auto r = DeserializePlayerData(doc("<iGem>1000000000</iGem><iCurrentLevel>44</iCurrentLevel>" + stars45 +
                                       "<iCurrentDay>-1</iCurrentDay><iCheckInDay>31</iCheckInDay>"
                                       "<iCheckInMonth>12</iCheckInMonth><iCheckInYear>9999</iCheckInYear>" +
                                       weapon("<iCurrentAmmo>1000000000</iCurrentAmmo>")),
                                   why);
    ASSERT_NE(r, nullptr) << why;
    // 45 levels with 3 stars each make 135.
    EXPECT_EQ(r->GetTotalStar(), 135);
    EXPECT_EQ(r->iGem, 1000000000);
}

TEST_F(SaveHardening, AnOutOfRangeSaveIsKeptAsideAndTheBackupUsed) {
    ASSERT_TRUE(store.Write(SavePath(), Gems(5)));
    // The second write moves record 5 into the backup, so 5 gems after the read prove that the
    // backup was used and not the save, which held 6.
    ASSERT_TRUE(store.Write(SavePath(), Gems(6)));
    std::string xml = SerializePlayerData(Gems(6));
    // 14 is the length of the text replaced: 6 for the opening tag, 1 for the digit and 7 for the
    // closing tag. If the tag were not found, replace would throw on npos instead of quietly
    // leaving a good record.
    xml.replace(xml.find("<iGem>6</iGem>"), 14, "<iGem>-2147483648</iGem>");
    // Encrypting the altered text properly gets it through decryption and XML parsing, so only the
    // range check can stop it.
    const std::string bad = *barricade::TheEncryptionManager::EncryptData(xml);
    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), bad));
    auto r = store.Read(SavePath());
    EXPECT_EQ(r.outcome, SaveStore::Outcome::LoadedBackup);
    ASSERT_NE(r.record, nullptr);
    EXPECT_EQ(r.record->iGem, 5);
    EXPECT_EQ(ReadFile(r.keptAs), bad);
}

// ---- a bad key --------------------------------------------------------------------------------

TEST_F(SaveHardening, AnUnusableKeyLeavesAGoodSaveWhereItIs) {
    ASSERT_TRUE(store.Write(SavePath(), Gems(9)));
    const std::string before = ReadFile(SavePath());
    // The key is changed after the save was written, so the file is sound and the key alone is at
    // fault. Treating it like a damaged file would move a good save aside.
    eng::Config::Override("save.key", "short");
    auto r = store.Read(SavePath());
    EXPECT_EQ(r.record, nullptr);
    EXPECT_TRUE(r.keptAs.empty());
    EXPECT_EQ(ReadFile(SavePath()), before);
    // This is the first name a file set aside would get. Checking the disk as well as keptAs
    // catches a move that the result does not mention.
    EXPECT_FALSE(fs::exists(SavePath() + ".unreadable-1"));
    EXPECT_NE(r.why.find("save.key"), std::string::npos) << r.why;
}

TEST_F(SaveHardening, AFailedFirstSaveDoesNotClaimAPreviousOne) {
    // The directory has no save yet, so a message saying that the previous one is kept would be
    // untrue.
    eng::Config::Override("save.key", "short");
    EXPECT_FALSE(store.Write(SavePath(), Gems(1)));
    EXPECT_EQ(eng::Debug::LastLine().find("previous save is kept"), std::string::npos) << eng::Debug::LastLine();
    EXPECT_NE(eng::Debug::LastLine().find("save failed"), std::string::npos);
}

// ---- SIGKILL at random moments -----------------------------------------------------------

// A child saves records 1, 2, 3, ... and reports each one after Write returns;
// it is killed at a random moment. The save must then read as the last
// reported record or the one being written, never the backup or nothing.
TEST_F(SaveHardening, KilledAtRandomMomentsTheSaveIsTheLastRecordOrTheNext) {
    // Memory-backed when the machine has it: a SIGKILL loses no written page,
    // so what is tested is the order of the steps, and a few hundred kills
    // fit in a second instead of waiting on the disk's flushes.
    std::string where = dir_;
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char shm[] = "/dev/shm/barricade-kill-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(shm)) where = shm;
    const std::string save = where + "/PlayerData.xml";
    eng::Debug::SetQuiet(true);
    // Random moments spread over a few saves' time.
    const auto t0 = std::chrono::steady_clock::now();
    // These saves serve both to measure the time of one save and to leave a save and a backup in
    // place before the first kill. That is why committed starts at 3.
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(store.Write(save, Gems(i)));
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 3;
    // The fixed seed repeats the same random sequence, but where each kill lands still depends on
    // scheduling.
    std::mt19937 rng(12345);
    // The range covers about three saves but is at least 200 microseconds. At 100 per save it runs
    // to 300; at 40 it would be 120 and is raised to 200.
    std::uniform_int_distribution<long> pause(0, std::max<long>(200, 3 * perSave.count()));  // microseconds
    int committed = 3, kills = 0, landedMidWrite = 0;
    const auto start = std::chrono::steady_clock::now();
    // The time bound only guards a machine so loaded that forks crawl; a normal run takes about a second.
    while (kills < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        // A new pipe for each child keeps reports of different rounds apart and lets the reader
        // see the end of this child's reports.
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFd[0]);
            SaveStore child(SaveFileSystem::Posix());
            // The child never leaves this loop, so it cannot return into the test framework's copy
            // of the run. Numbering goes on from the last known record, and a number is sent only
            // after Write succeeded. An int is far below PIPE_BUF, so it arrives whole or not at
            // all.
            for (int n = committed + 1;; ++n)
                if (child.Write(save, Gems(n))) (void)!::write(pipeFd[1], &n, sizeof n);
        }
        ::close(pipeFd[1]);
        ::usleep(static_cast<useconds_t>(pause(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting here makes sure the child is gone before the save is read, so nothing changes
        // the files during the checks.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Reports already in the pipe outlive the child. The parent closed its own write end, so
        // once they are used up read returns 0 instead of blocking, and committed keeps the last
        // number.
        for (int n; ::read(pipeFd[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) committed = n;
        ::close(pipeFd[0]);
        ++kills;
        auto r = store.Read(save);
        ASSERT_EQ(r.outcome, SaveStore::Outcome::Loaded) << "after kill " << kills << ": " << r.why;
        // For example, the child reported 7 and died during the write of 8. The file holds 7 if
        // the new record was not yet in place and 8 if it was; 6 would mean a reported save was
        // lost.
        ASSERT_TRUE(r.record->iGem == committed || r.record->iGem == committed + 1)
            << "after kill " << kills << " the save holds " << r.record->iGem << ", last committed " << committed;
        landedMidWrite += r.record->iGem == committed + 1;
        // A record that landed without being reported counts from here on, so the next child
        // starts one above what the file really holds.
        committed = r.record->iGem;
    }
    eng::Debug::SetQuiet(false);
    // Only the directory made here is removed; dir_ belongs to the base fixture.
    if (where != dir_) fs::remove_all(where);
    // Fewer than the 300 aimed for, because the time limit may end the loop early on a slow
    // machine.
    EXPECT_GE(kills, 100);
    EXPECT_GT(committed, 3) << "no save completed between kills";
    RecordProperty("kills", kills);
    RecordProperty("landedAfterRenameBeforeReport", landedMidWrite);
}

// ---- through the game's own command line --------------------------------------------------

struct Result {
    // Stays -1 when no pipe could be made, which matches no exit code a test expects.
    int status = -1;  // exit code, or 128 + signal
    std::string err;
};

// Runs the game with arguments and an optional file-size limit; stderr is captured.
Result Barricade(const std::vector<std::string>& args, rlim_t fileLimit = RLIM_INFINITY) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errPipe[1], 2);
        // Opened for reading and writing, so one descriptor can stand in for both standard input
        // and standard output.
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::close(errPipe[0]);
        // Set in the child, the limit spares the test process and carries over through execv. It
        // applies to files and not to pipes, so error messages still come through.
        if (fileLimit != RLIM_INFINITY) {
            const rlimit lim{fileLimit, fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        std::vector<std::string> all = {BARRICADE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        // argv points into the strings of all, which therefore must not change or go away before
        // execv.
        std::vector<char*> argv;
        for (auto& s : all) argv.push_back(s.data());
        // execv needs the null at the end and returns only if it failed. The child then leaves
        // with 127 through _exit, which skips the exit handlers copied from the test process.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Result r;
    std::array<char, 4096> buf{};
    // The pipe is emptied before waitpid. The other way round, a game writing more than the pipe
    // holds would block while the test waits for it to end.
    for (ssize_t n; (n = ::read(errPipe[0], buf.data(), buf.size())) > 0;)
        r.err.append(buf.data(), static_cast<size_t>(n));
    ::close(errPipe[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // Exit code 2 stays 2, while death by SIGKILL, signal 9, becomes 137.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

class GameOnDisk : public SaveHardening {
protected:
    // All runs in a test share dir_, so each one finds what the previous left. Extra arguments go
    // last, so a second --frames comes after the default 5.
    Result Play(const std::vector<std::string>& extra = {}, rlim_t fileLimit = RLIM_INFINITY) {
        std::vector<std::string> args = {"--headless", "--quiet", "--frames", "5", "--nosound", "--data-dir", dir_};
        args.insert(args.end(), extra.begin(), extra.end());
        return Barricade(args, fileLimit);
    }
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to make two listings
        // comparable. Only names are compared; changed content needs a check of its own.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(GameOnDisk, AKeyShorterThanSixteenBytesStopsTheGameAndTouchesNothing) {
    ASSERT_EQ(Play().status, 0);
    const std::string save = ReadFile(SavePath());
    ASSERT_FALSE(save.empty());
    // The second key is 15 bytes, just under the limit. The third shows that bytes are what
    // counts.
    for (const char* key : {"short", "fifteen bytes!!", "ééééééé"}) {  // 14 UTF-8 bytes of 7 characters
        SCOPED_TRACE(key);
        ASSERT_TRUE(eng::WriteFileAtomic(Path("barricade.cfg"), std::string("save.key = ") + key + "\n"));
        // Taken after the configuration file was written, so the listing already includes it and
        // any difference comes from the game.
        const auto listing = Listing();
        const std::string log = ReadFile(Path("barricade.log"));
        const Result r = Play();
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("save.key"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("16"), std::string::npos) << r.err;
        // One newline means the player gets a single line of explanation and no trail of follow-up
        // errors.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(ReadFile(SavePath()), save);
        EXPECT_EQ(Listing(), listing);
        EXPECT_EQ(ReadFile(Path("barricade.log")), log);
    }
    // Sixteen bytes and more are a usable key (only the first 16 count).
    ASSERT_TRUE(eng::WriteFileAtomic(Path("barricade.cfg"), "save.key = zebrafinchtaco9876XYZ\n"));
    EXPECT_EQ(Play().status, 0);
    EXPECT_EQ(GemsIn(SavePath()), 200) << "the same first 16 bytes read the same save";
}

TEST_F(GameOnDisk, AFileSizeLimitFailsTheSaveAndKeepsThePreviousOne) {
    ASSERT_EQ(Play().status, 0);
    const std::string save = ReadFile(SavePath());
    // The save has to be larger than the limit used below, or the write would fit and the test
    // would prove nothing.
    ASSERT_GT(save.size(), 2048u);
    // A run that changes the record (another difficulty), so it has something to write.
    const Result r = Play({"--level", "1", "--difficulty", "nightmare"}, 2048);
    // Writing past the limit raises SIGXFSZ, which by default kills the process. A status under
    // 128 shows that the game survived it and met an ordinary write error.
    EXPECT_LT(r.status, 128) << "killed by signal " << r.status - 128;
    EXPECT_EQ(ReadFile(SavePath()), save);
    // The write was cut off partway, so neither temporary name may keep the remains.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveStore::TempPath(SavePath()))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveStore::BackupPath(SavePath()) + ".tmp")));
    EXPECT_NE(r.err.find("save failed"), std::string::npos) << r.err;
}

// Which file is there, as the file system sees it: a rewrite (even of the
// same bytes) makes a new inode or a new time.
std::string Identity(const std::string& path) {
    struct stat st {};
    // Absence gets a value of its own, so a file that is missing before and after compares as
    // unchanged. lstat describes a link itself and not its target.
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
}

TEST_F(GameOnDisk, APlainStartWritesNothingAndARealChangeIsKept) {
    ASSERT_EQ(Play().status, 0);
    const std::vector<std::string> files = {SavePath(), SaveStore::BackupPath(SavePath()), Path("settings.json")};
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(Identity(f));
    // The save and the settings must exist after the first start. The backup at index 1 may still
    // be missing, and then has to stay so.
    ASSERT_NE(before[0], "missing");
    ASSERT_NE(before[2], "missing");

    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--frames", "120"}}) {
        ASSERT_EQ(Play(extra).status, 0);
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Identity(files[i]), before[i]) << files[i];
    }

    // Another difficulty is a change: it is written, and the old save becomes the backup.
    const std::string save = ReadFile(SavePath());
    ASSERT_EQ(Play({"--level", "1", "--difficulty", "nightmare"}).status, 0);
    EXPECT_NE(Identity(SavePath()), before[0]);
    EXPECT_EQ(ReadFile(SaveStore::BackupPath(SavePath())), save);
    std::string xml, why;
    ASSERT_TRUE(SaveStore(SaveFileSystem::Posix()).DecryptFile(SavePath(), xml, why)) << why;
    EXPECT_NE(xml.find("<CURRENT_DIFFICUFT>nightmare</CURRENT_DIFFICUFT>"), std::string::npos) << xml;
}

TEST_F(GameOnDisk, ASecondGameOnTheSameDataDirectoryStops) {
    ASSERT_EQ(Play().status, 0);
    const std::string save = ReadFile(SavePath());
    // Another game holds the lock: an open lock file with an exclusive flock.
    const int fd = ::open(Path("barricade.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // An flock belongs to the open file and not to the process, so a game that opens the lock file
    // itself collides with this one. LOCK_NB makes the test fail at once instead of hanging if the
    // lock is still taken.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--frames", "30"}}) {
        const Result r = Play(extra);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("another game"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(SavePath()), save);
    }
    // Import replaces the save, so it needs the lock just as a running game does.
    const Result imp = Barricade({"save", "import", SavePath(), "--data-dir", dir_});
    EXPECT_EQ(imp.status, 1);
    EXPECT_NE(imp.err.find("another game"), std::string::npos) << imp.err;
    EXPECT_EQ(Barricade({"save", "show", "--data-dir", dir_}).status, 0) << "reading needs no lock";
    ::close(fd);
    // Closing the descriptor released the lock. The lock file is still there, so its mere presence
    // must not stop a start.
    EXPECT_EQ(Play().status, 0);

    // A holder killed with SIGKILL leaves no lock behind.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int held = ::open(Path("barricade.lock").c_str(), O_RDWR);
        // This call waits, unlike the one above, because a game started by the parent's loop may
        // hold the lock at that moment.
        if (held < 0 || ::flock(held, LOCK_EX) != 0) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    // Each try is a whole run of the game, and status 1 means the child has the lock. If the child
    // gave up, the tries run out and the next check fails.
    for (int i = 0; i < 200 && Play().status != 1; ++i) ::usleep(10000);  // until the child holds it
    EXPECT_EQ(Play().status, 1);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The kernel drops the lock once the holder's descriptors are closed at its death, and the
    // waitpid before this makes sure that has happened.
    EXPECT_EQ(Play().status, 0);
}

TEST_F(GameOnDisk, ErrorsReachStandardErrorEvenWhenQuiet) {
    ASSERT_TRUE(eng::WriteFileAtomic(Path("bad.txt"), "1.0 tap 10 10\nnan tap 5 5\n"));
    const Result r = Play({"--script", Path("bad.txt")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    const Result missing = Play({"--script", Path("none.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
    // Started without Play, so --frames is given just once. The number has 23 digits, more than a
    // 64-bit integer can hold.
    const Result frames =
        Barricade({"--headless", "--quiet", "--data-dir", dir_, "--frames", "99999999999999999999999"});
    EXPECT_EQ(frames.status, 2);
    EXPECT_NE(frames.err.find("--frames"), std::string::npos) << frames.err;
}

// ---- export and import ------------------------------------------------------------------

TEST_F(GameOnDisk, ExportWritesTheFileAsItIsAndNeverThroughALink) {
    ASSERT_EQ(Play().status, 0);
    const std::string save = ReadFile(SavePath());
    const std::string out = outside_ + "/backup.sav";
    ASSERT_EQ(Barricade({"save", "export", out, "--data-dir", dir_}).status, 0);
    EXPECT_EQ(ReadFile(out), save);
    // Again over the same regular file: a player expects it replaced.
    ASSERT_TRUE(eng::WriteFileAtomic(out, "older backup"));
    ASSERT_EQ(Barricade({"save", "export", out, "--data-dir", dir_}).status, 0);
    EXPECT_EQ(ReadFile(out), save);
    // A link in the place is refused and its target left alone.
    const std::string victim = outside_ + "/victim", link = outside_ + "/link.sav";
    ASSERT_TRUE(eng::WriteFileAtomic(victim, "precious"));
    fs::create_symlink(victim, link);
    // The message has to name the path the player typed.
    const Result r = Barricade({"save", "export", link, "--data-dir", dir_});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(link), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(victim), "precious");
    // Nothing to export.
    fs::remove(SavePath());
    const Result none = Barricade({"save", "export", out, "--data-dir", dir_});
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.err.find("no save file"), std::string::npos) << none.err;
}

TEST_F(GameOnDisk, ImportInstallsAReadableSaveWithTheOldOneAsBackup) {
    // A save made elsewhere, with 777 gems.
    const std::string file = outside_ + "/friend.sav";
    ThePlayerData theirs;
    theirs.iGem = 777;
    // Written by the test process itself, so the import depends on the game using the same key.
    ASSERT_TRUE(store.Write(file, theirs));
    ASSERT_EQ(Play().status, 0);
    const std::string mine = ReadFile(SavePath());

    const Result r = Barricade({"save", "import", file, "--data-dir", dir_});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(GemsIn(SavePath()), 777);
    // The player's own save has to survive byte for byte, so that the import can be undone.
    EXPECT_EQ(ReadFile(SaveStore::BackupPath(SavePath())), mine);
    // The game then plays on with it.
    ASSERT_EQ(Play().status, 0);
    EXPECT_EQ(GemsIn(SavePath()), 777);
}

TEST_F(GameOnDisk, ImportIntoAFreshDataDirectoryIsKeptOnTheFirstStart) {
    const std::string file = outside_ + "/friend.sav";
    // No game has run yet, so the import itself puts the first save into the data directory.
    ASSERT_TRUE(store.Write(file, Gems(555)));
    ASSERT_EQ(Barricade({"save", "import", file, "--data-dir", dir_}).status, 0);
    ASSERT_EQ(Play().status, 0);
    EXPECT_EQ(GemsIn(SavePath()), 555) << "the first start must not throw the imported save away";
}

TEST_F(GameOnDisk, ImportRefusesAnythingUnreadableAndChangesNothing) {
    ASSERT_EQ(Play().status, 0);
    const auto listing = Listing();
    const std::string mine = ReadFile(SavePath()), bak = ReadFile(SaveStore::BackupPath(SavePath()));
    std::string xml = SerializePlayerData(Gems(3));
    // replace returns the changed string, so what gets encrypted is the altered text. As above, 14
    // covers the tag with its one-digit value.
    const std::string outOfRange = *barricade::TheEncryptionManager::EncryptData(
        xml.replace(xml.find("<iGem>3</iGem>"), 14, "<iGem>-2147483648</iGem>"));
    const auto otherKey = barricade::TheEncryptionManager::CreateRijndaelManaged("another key text, 16+");
    // The cases fail at successive stages: Base64, decryption, XML parsing and the range check.
    // The last field is text that the error must contain, which shows that the import stopped at
    // the stage intended.
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"not base64", "hello", "not Base64"},
        {"other key", barricade::TheEncryptionManager::ToBase64(*otherKey->Encrypt(SerializePlayerData(Gems(3)))),
         "bad padding"},
        {"bad xml", *barricade::TheEncryptionManager::EncryptData("<ThePlayerData><iGem>"), "malformed XML"},
        {"out of range", outOfRange, "iGem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is rewritten for each case, outside dir_ so that it cannot disturb the
        // listing.
        const std::string file = outside_ + "/in.sav";
        ASSERT_TRUE(eng::WriteFileAtomic(file, c.bytes));
        const Result r = Barricade({"save", "import", file, "--data-dir", dir_});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(ReadFile(SavePath()), mine);
        EXPECT_EQ(ReadFile(SaveStore::BackupPath(SavePath())), bak);
        EXPECT_EQ(Listing(), listing);
    }
    // One path does not exist and the other is a directory, so neither can be read as a file.
    for (const std::string& odd : {outside_ + "/missing.sav", outside_}) {
        const Result r = Barricade({"save", "import", odd, "--data-dir", dir_});
        EXPECT_EQ(r.status, 1) << odd;
        EXPECT_NE(r.err.find(odd), std::string::npos) << r.err;
    }
}

}  // namespace
