// Files the game writes never follow a link planted in their place, and
// whole-file reads never hang or throw on something that is not a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "engine/diag/log.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "engine/resources/config.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new directory of its own, with data_ for the files being written and outside_
// for the link targets that must stay as they are.
class FileSafety : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/barricade-files-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test works with empty
        // paths.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        data_ = root_ / "data";
        outside_ = root_ / "outside";
        fs::create_directories(data_);
        fs::create_directories(outside_);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // A failed read is recorded but does not stop the test; the caller then compares whatever the
    // string holds.
    static std::string Read(const fs::path& p) {
        std::string s;
        EXPECT_TRUE(eng::ReadWholeFile(p.string(), s)) << p;
        return s;
    }

    fs::path root_, data_, outside_;
};

// A planted link must leave its target alone, whichever name it sits at.
TEST_F(FileSafety, AtomicWriteNeverWritesThroughALink) {
    // A link at the temporary name does not stop the write, while a link at the file's own name
    // makes it fail. Each is tried with a target that exists and one that does not, since writing
    // through a dangling link would create a file.
    struct Case {
        const char* name;
        const char* linkAt;  // relative to the file being written
        bool targetExists;
        bool writeSucceeds;
    } cases[] = {
        {"link at the temporary name, target present", ".tmp", true, true},
        {"link at the temporary name, target absent", ".tmp", false, true},
        {"the file itself is a link, target present", "", true, false},
        {"the file itself is a link, target absent", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = data_ / "settings.json";
        const fs::path target = outside_ / "victim";
        // The cases share their paths. Removing a link takes away the link and not its target, and
        // removing what is not there is no error, so each case starts from nothing.
        fs::remove(file);
        fs::remove(file.string() + ".tmp");
        fs::remove(target);
        if (c.targetExists) {
            ASSERT_TRUE(eng::WriteFileAtomic(target.string(), "precious"));
        }
        // linkAt is appended to the path: an empty one puts the link at the file itself, ".tmp"
        // puts it at the name beside it.
        fs::create_symlink(target, file.string() + c.linkAt);

        EXPECT_EQ(eng::WriteFileAtomic(file.string(), "new settings"), c.writeSucceeds);
        if (c.targetExists) {
            EXPECT_EQ(Read(target), "precious");
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "a file was created outside";
        }
        if (c.writeSucceeds) {
            EXPECT_FALSE(fs::is_symlink(file));
            EXPECT_EQ(Read(file), "new settings");
        } else {
            EXPECT_TRUE(fs::is_symlink(file)) << "a link it did not make is not replaced either";
        }
        // symlink_status looks at the link itself. A plain exists() would follow a dangling link
        // left here and report that nothing is there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".tmp"))) << "no temporary file is left";
    }
}

TEST_F(FileSafety, AtomicWriteRefusesADirectoryInThePlace) {
    const fs::path file = data_ / "cache.bin";
    // The directory is given content, so the check below also shows that nothing inside it was
    // removed.
    fs::create_directories(file / "inside");
    EXPECT_FALSE(eng::WriteFileAtomic(file.string(), "bytes"));
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(FileSafety, ScreenshotsAndTheLogDoNotFollowLinks) {
    const fs::path target = outside_ / "victim";
    ASSERT_TRUE(eng::WriteFileAtomic(target.string(), "precious"));
    const fs::path shot = data_ / "shot.png", log = data_ / "barricade.log";
    fs::create_symlink(target, shot);
    fs::create_symlink(target, log);

    eng::Image img(2, 2);
    std::string error;
    EXPECT_FALSE(eng::WritePng(shot.string(), img, &error));
    EXPECT_FALSE(error.empty());
    eng::Debug::SetLogFile(log.string());
    eng::Debug::Log("file safety: a line that must not reach the link's target");
    eng::Debug::SetLogFile("");
    EXPECT_EQ(Read(target), "precious");

    // A plain path works as before.
    fs::remove(shot);
    // Same path and same image as the refused write, with only the link gone, so the link was what
    // caused the refusal.
    ASSERT_TRUE(eng::WritePng(shot.string(), img, &error)) << error;
    eng::Image back;
    EXPECT_TRUE(eng::ReadPng(shot.string(), back, &error)) << error;
    EXPECT_EQ(back.Width(), 2);
}

// Reading a FIFO must come back at once; the writer end is opened on a
// timeout only so that a reader stuck in open() is let go and the test ends.
bool ReadsWithoutWaiting(const fs::path& path, bool& readOk) {
    // The read runs on its own thread so that waiting for it can time out. The lambda holds
    // references to this function's arguments, so the thread must have ended before the function
    // returns.
    auto reader = std::async(std::launch::async, [&] {
        std::string s;
        return eng::ReadWholeFile(path.string(), s);
    });
    if (reader.wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
        readOk = reader.get();
        return true;
    }
    const int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    reader.wait();
    if (w >= 0) ::close(w);
    return false;
}

TEST_F(FileSafety, WholeFileReadRefusesWhatIsNotARegularFile) {
    const fs::path fifo = data_ / "fifo", dir = data_ / "dir", link = data_ / "link";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir);
    // Starts as true, so the check that it is false passes only if the read came back and reported
    // failure.
    bool ok = true;
    EXPECT_TRUE(ReadsWithoutWaiting(fifo, ok)) << "reading a FIFO blocked";
    EXPECT_FALSE(ok);
    // A refused read must leave the caller's string as it was. /dev/null matters because it would
    // otherwise pass for a file that was read well and is empty.
    std::string s = "unchanged";
    EXPECT_FALSE(eng::ReadWholeFile(dir.string(), s));
    EXPECT_FALSE(eng::ReadWholeFile("/dev/null", s));
    EXPECT_EQ(s, "unchanged");

    // A link to a regular file still reads (the shipped assets may be links).
    ASSERT_TRUE(eng::WriteFileAtomic((data_ / "real").string(), "content"));
    fs::create_symlink(data_ / "real", link);
    EXPECT_EQ(Read(link), "content");
}

TEST_F(FileSafety, AFifoAsTheConfigurationFileDoesNotHangStartUp) {
    ASSERT_EQ(::mkfifo((data_ / "barricade.cfg").c_str(), 0600), 0);
    // The directory is set before the reload, so the lookup below works with the FIFO and not with
    // settings from another place.
    eng::PlatformInfo::SetDataDir(data_.string());
    eng::Config::Reload();
    auto lookup = std::async(std::launch::async, [] { return eng::Config::GetString("save.key", "fallback"); });
    const bool done = lookup.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    if (!done) {
        const int w = ::open((data_ / "barricade.cfg").c_str(), O_WRONLY | O_NONBLOCK);
        lookup.wait();
        if (w >= 0) ::close(w);
    }
    EXPECT_TRUE(done) << "the configuration read blocked on a FIFO";
    // A configuration that cannot be read acts like one without the key: the caller's default
    // comes back.
    EXPECT_EQ(lookup.get(), "fallback");
    eng::Config::Reload();
    // The data directory is static state that would outlive the test, and TearDown is about to
    // delete the directory it names.
    eng::PlatformInfo::ResetDataDir();
}

}  // namespace
