/*
 * Runs the built program in a child shell and checks its save show command by exit status and
 * captured text. Barricade turns a command line into an Outcome, and the tests judge that Outcome,
 * using Count for repeated elements. Each test first needs the save file in a given state, absent,
 * written by a headless run or filled with plain text, because the command itself only reads it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "data_env.h"
#include "engine/resources/file_util.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

// Standard output only, or with the error stream appended after it.
Outcome Barricade(const std::string& args, bool withErrors = false) {
    Outcome r;
    const std::string cmd = std::string(BARRICADE_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    // A raw wait status is not the exit code, so it is unpacked here; a child ended by a signal
    // gives -1, which no exit code can equal.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    // Stepping on by one character counts overlapping matches too: "aa" is found twice in "aaa",
    // at 0 and at 1.
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

class SaveShow : public data_test::DataDirTest {};

TEST_F(SaveShow, PrintsTheRecordOfANewPlayerAfterAHeadlessRun) {
    // This run creates the save file that the commands below read.
    ASSERT_EQ(Barricade("--headless --quiet --frames 30 --data-dir " + dir_).status, 0);
    const Outcome show = Barricade("save show --data-dir " + dir_);
    ASSERT_EQ(show.status, 0);
    EXPECT_EQ(show.out.rfind("<?xml", 0), 0u) << show.out.substr(0, 100);
    EXPECT_NE(show.out.find("<iGem>200</iGem>"), std::string::npos);
    EXPECT_EQ(Count(show.out, "<WeData>"), 10);
    EXPECT_EQ(Count(show.out, "<DeData>"), 3);
    EXPECT_EQ(Count(show.out, "<Updata>"), 20);
    EXPECT_EQ(Count(show.out, "<SuData>"), 4);

    // Read-only: the file is byte for byte what it was.
    std::string before, after;
    ASSERT_TRUE(eng::ReadWholeFile(SavePath(), before));
    Barricade("save show --data-dir " + dir_);
    ASSERT_TRUE(eng::ReadWholeFile(SavePath(), after));
    EXPECT_EQ(before, after);
}

TEST_F(SaveShow, MissingOrUnreadableFilesFail) {
    Outcome r = Barricade("save show --data-dir " + dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty());
    // The second run merges the streams, since the first had to prove that standard output alone
    // stays empty.
    r = Barricade("save show --data-dir " + dir_, true);
    EXPECT_NE(r.out.find("no save file at " + SavePath()), std::string::npos) << r.out;

    ASSERT_TRUE(eng::WriteFileAtomic(SavePath(), "not a save"));
    r = Barricade("save show --data-dir " + dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty());
    r = Barricade("save show --data-dir " + dir_, true);
    EXPECT_NE(r.out.find("is unreadable: not Base64 text"), std::string::npos) << r.out;
    std::string kept;
    ASSERT_TRUE(eng::ReadWholeFile(SavePath(), kept));
    EXPECT_EQ(kept, "not a save") << "save show never moves or changes the file";
}

}  // namespace
