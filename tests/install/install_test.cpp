// The installed game: `cmake --install` into a temporary prefix, the prefix
// moved elsewhere (as a player or a package would put it), and the game run
// from there, with nothing of the build tree to lean on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "app/man_page.h"
#include "app/options.h"
#include "data/the_data_manager.h"
#include "engine/render/image.h"
#include "engine/render/png.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace {

namespace fs = std::filesystem;

// Status -1 stands for no exit code: the pipe could not be opened, or the shell did not end by
// exiting. An ordinary exit gives 0 to 255.
struct Outcome {
    int status = -1;
    std::string out;  // standard output and error together
};

// Hands the text to the shell, so callers quote their paths themselves. The redirection is
// appended at the end: in a pipeline it covers the errors of the last command only, whose exit
// code is also the one returned. The output is read to its end before pclose, since closing the
// pipe early could kill a command that is still writing.
Outcome Shell(const std::string& cmd) {
    Outcome r;
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    // pclose returns a wait status, not the exit code; on Linux an exit with 1 arrives as 256, so
    // the macros have to unpack it.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

bool OnPath(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null").status == 0; }

// The result of the read is dropped, so a missing file shows up in the caller's search of the text
// instead of as an error of its own.
std::string Read(const fs::path& p) {
    std::string s;
    eng::ReadWholeFile(p.string(), s);
    return s;
}

// Every file under `root` with its size and modification time, to tell
// whether a run wrote anything there.
std::map<std::string, std::string> Listing(const fs::path& root) {
    // Keyed by path and including directories, so an entry that appears or vanishes makes two
    // listings differ just as a changed one does.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        // The nanoseconds matter: a file rewritten at the same size within the same second would
        // otherwise look untouched.
        files[e.path().string()] = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                                   std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

// Installs the built game once into a fresh temporary directory, renames the prefix and lets the
// tests run the game from its new place. What the runs write goes beside the prefix, not into it,
// so the installation can be compared before and after.
class InstallTree : public ::testing::Test {
protected:
    // One install per test program run: the tree is only read by the tests.
    static void SetUpTestSuite() {
        // Has to be a writable array, because mkdtemp replaces the six X in place to make the name
        // unique.
        char tmpl[] = "/tmp/barricade-install-XXXXXX";
        root_ = new fs::path(::mkdtemp(tmpl));
        const fs::path first = *root_ / "first";
        // The single quotes keep paths with spaces in one piece when the shell splits the command.
        const Outcome install = Shell(std::string("'") + BARRICADE_CMAKE + "' --install '" + BARRICADE_BUILD_DIR +
                                      "' --prefix '" + first.string() + "'");
        // Kept for SetUp, which prints it when the install did not work.
        installLog_ = new std::string(install.out);
        installed_ = install.status == 0;
        // A prefix is not tied to where it was installed.
        std::error_code ec;
        // With the error_code form a failed rename ends up in installed_ instead of being thrown;
        // after a failed install there may be nothing to rename.
        fs::rename(first, *root_ / "moved", ec);
        installed_ = installed_ && !ec;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // Takes the tests' scratch directories along, since they lie under the same root.
        fs::remove_all(*root_, ec);
        delete root_;
        delete installLog_;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a broken install is
        // reported with the installer's own output and not as a string of missing files.
        ASSERT_TRUE(installed_) << *installLog_;
        // The installed game must find everything by itself: not through the
        // test environment's assets folder, and with its art cache at work.
        ::unsetenv("BARRICADE_ASSETS");
        ::unsetenv("BARRICADE_ART_CACHE");
        ::unsetenv("BARRICADE_DATA_DIR");
    }

    static fs::path Prefix() { return *root_ / "moved"; }
    // Returns the program's path already quoted for the shell, so callers just append their
    // options.
    static std::string Game() {
        std::string quoted = "'";
        quoted += (Prefix() / "games" / "barricade").string();
        quoted += '\'';
        return quoted;
    }
    // Only names a path and creates nothing. The home test makes its directory itself, while the
    // battle test leaves that to the game.
    static fs::path Scratch(const std::string& name) { return *root_ / name; }

    // Pointers, so that both values are made and freed by the suite functions and not by static
    // constructors and destructors.
    static inline fs::path* root_ = nullptr;
    static inline std::string* installLog_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(InstallTree, TheMovedTreeRunsAHeadlessBattleFromItsOwnAssets) {
    const auto before = Listing(Prefix());
    const fs::path data = Scratch("data");

    const Outcome battle =
        Shell(Game() + " --headless --scene Gameplay --level 1 --frames 600 --data-dir '" + data.string() + "'");
    ASSERT_EQ(battle.status, 0) << battle.out;
    const std::string log = Read(data / "barricade.log");
    EXPECT_NE(log.find("ran 600 frames"), std::string::npos) << log;
    // The log has to name the moved prefix, which shows that the assets are found from where the
    // program is now and not from where it was installed. The comma closes the path, so a longer
    // one with the same beginning does not match.
    EXPECT_NE(log.find("assets in " + (Prefix() / "share" / "barricade").string() + ","), std::string::npos) << log;
    EXPECT_TRUE(fs::is_regular_file(data / barricade::TheDataManager::kSaveFileName))
        << "what the run writes lands in the player's data directory";

    // Uses the battle's data directory again, so it shows the save which that run has just left
    // there.
    const Outcome show = Shell(Game() + " save show --data-dir '" + data.string() + "'");
    ASSERT_EQ(show.status, 0) << show.out;
    EXPECT_NE(show.out.find("<?xml"), std::string::npos) << show.out.substr(0, 200);
    EXPECT_NE(show.out.find("<iGem>200</iGem>"), std::string::npos) << show.out.substr(0, 400);

    // The recorded battle plays out the same, frame for frame, from the installed program.
    const Outcome replay =
        Shell(Game() + " --quiet --replay '" + BARRICADE_SOURCE_DIR +
              "/assets/replays/level1_easy_seed1.replay' --verify --data-dir '" + Scratch("replay").string() + "'");
    // The recording is read from the source tree because recordings are not installed; the exit
    // code alone carries the result of the verification.
    EXPECT_EQ(replay.status, 0) << replay.out;

    // Covers the three runs above together: the battle, the save listing and the replay.
    EXPECT_EQ(Listing(Prefix()), before) << "a run wrote into the installation";
}

TEST_F(InstallTree, WithoutADataDirectoryTheGameKeepsItsFilesInThePlayersHome) {
    const fs::path home = Scratch("home");
    fs::create_directories(home);
    const auto before = Listing(Prefix());
    // XDG_DATA_HOME would take precedence over HOME, so it is removed and the default below
    // .local/share applies. HOME points into the scratch area, which keeps the run away from the
    // real home directory.
    const Outcome run =
        Shell("env -u XDG_DATA_HOME HOME='" + home.string() + "' " + Game() + " --headless --frames 30");
    ASSERT_EQ(run.status, 0) << run.out;
    const fs::path data = home / ".local" / "share" / "barricade";
    EXPECT_TRUE(fs::is_regular_file(data / "PlayerData.xml"));
    EXPECT_TRUE(fs::is_regular_file(data / "barricade.log"));
    EXPECT_EQ(Listing(Prefix()), before) << "a run wrote into the installation";
}

TEST_F(InstallTree, TheFilesAreWhereDesktopsLookForThem) {
    const fs::path share = Prefix() / "share";
    const std::string id = eng::PlatformInfo::PackageId();
    const Outcome version = Shell(Game() + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find(eng::PlatformInfo::Version()), std::string::npos) << version.out;
    EXPECT_TRUE(fs::is_directory(share / "barricade" / "data"));
    EXPECT_FALSE(fs::exists(share / "barricade" / "replays")) << "the test recordings are not shipped";

    const std::string desktop = Read(share / "applications" / (id + ".desktop"));
    // The line breaks on both sides tie the match to a whole line: neither TryExec=barricade nor
    // Exec=barricade with an argument would pass. Categories below is left open at the end because
    // more of them may follow.
    EXPECT_NE(desktop.find("\nExec=barricade\n"), std::string::npos) << desktop;
    // An icon is named without path or extension and looked up in the icon theme, so this id has
    // to equal the file name of the icons checked below.
    EXPECT_NE(desktop.find("\nIcon=" + id + "\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nCategories=Game;"), std::string::npos) << desktop;
    const std::string meta = Read(share / "metainfo" / (id + ".metainfo.xml"));
    EXPECT_NE(meta.find("<id>" + id + "</id>"), std::string::npos);
    // The closing quote ends the version, so 1.2 is not found in a release called 1.20.
    EXPECT_NE(meta.find("<release version=\"" + std::string(eng::PlatformInfo::Version()) + "\""), std::string::npos)
        << "the metadata names this version's release";

    // Each icon is the tile drawn at its size: clear in the corner, solid in the middle.
    for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        // For size 48 this gives icons/hicolor/48x48/apps and the id with .png; hicolor is the
        // theme that icon lookup falls back to.
        const fs::path file = share / "icons" / "hicolor" / (n + "x" + n) / "apps" / (id + ".png");
        eng::Image icon;
        std::string error;
        // Asserts instead of expecting, since the pixel checks below need a loaded image.
        ASSERT_TRUE(eng::ReadPng(file.string(), icon, &error)) << file << ": " << error;
        EXPECT_EQ(icon.Width(), size);
        EXPECT_EQ(icon.Height(), size);
        EXPECT_EQ(eng::Image::A(icon.Get(0, 0)), 0) << size;
        EXPECT_EQ(eng::Image::A(icon.Get(size / 2, size / 2)), 255) << size;
    }
}

TEST_F(InstallTree, TheDesktopEntryPassesTheValidator) {
    if (!OnPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup.sh --deps-only --packaging adds it)";
    const fs::path entry =
        Prefix() / "share" / "applications" / (std::string(eng::PlatformInfo::PackageId()) + ".desktop");
    const Outcome r = Shell("desktop-file-validate '" + entry.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // The validator can exit with 0 and still print remarks, so the status alone is not enough.
    EXPECT_EQ(r.out, "") << "no warnings or hints either";
}

TEST_F(InstallTree, TheMetadataPassesAppStreamValidation) {
    if (!OnPath("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is not installed (scripts/setup.sh --deps-only --packaging adds it)";
    const fs::path meta =
        Prefix() / "share" / "metainfo" / (std::string(eng::PlatformInfo::PackageId()) + ".metainfo.xml");
    // Offline: the home page and screenshot addresses are not fetched.
    const Outcome r = Shell("appstreamcli validate --no-net --pedantic '" + meta.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(InstallTree, TheManualPageDocumentsEveryOptionOfTheHelp) {
    const fs::path page = Prefix() / "share" / "man" / "man6" / "barricade.6.gz";
    const Outcome text = Shell("gzip -dc '" + page.string() + "'");
    ASSERT_EQ(text.status, 0) << text.out;
    // A reverse search that starts at position 0 can match only there, which makes this a test of
    // how the page begins.
    EXPECT_EQ(text.out.rfind(".TH BARRICADE 6 ", 0), 0u) << text.out.substr(0, 80);
    // The help comes from the code linked into this test and the page from the installed tree, so
    // an option present in one but not in the other is noticed.
    const std::string usage = barricade::UsageText();
    int options = 0;
    // Finds options that begin a line after exactly two spaces: from a line with --frames N the
    // second group is --frames. Options mentioned inside a description do not match.
    const std::regex option("(^|\\n)  (--[a-z-]+)");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) {
        std::string roff = "\\fB";
        for (char c : (*it)[2].str()) {
            // The page writes each hyphen as \-, so --frames has to be searched for as \-\-frames.
            if (c == '-') roff += '\\';
            roff += c;
        }
        // The leading .TP asks for an entry of its own, not a mere mention, and the closing \fR
        // keeps a short option from matching the start of a longer one.
        EXPECT_NE(text.out.find(".TP\n" + roff + "\\fR"), std::string::npos) << (*it)[2];
        ++options;
    }
    // Guards against an empty loop: if the layout of the help changed, the pattern might find
    // nothing and the test would pass unchecked.
    EXPECT_GT(options, 10) << "the help's options were not found";
    if (OnPath("groff")) {
        // With -z groff formats the page without printing it, so what is left in the output is its
        // complaints, and -ww turns all warnings on.
        const Outcome fmt = Shell("gzip -dc '" + page.string() + "' | groff -man -Tutf8 -ww -z");
        EXPECT_EQ(fmt.status, 0);
        EXPECT_EQ(fmt.out, "") << "groff's warnings";
    }
}

TEST(ManPage, OptionsCommandsAndContinuationsBecomeEntries) {
    // A made-up help text with the layouts in question: descriptions on the same line, on
    // continuation lines and below a command that itself wraps. It needs no installed tree, hence
    // the plain TEST.
    const std::string page = barricade::ManPageFromUsage(
        "usage: barricade [options]       play the game\n"
        "       barricade run FILE        run FILE (a file there\n"
        "                                 is read)\n"
        "\n"
        "options:\n"
        "  --frames N   stop after N\n"
        "               frames\n"
        "  --go         .. then\\ quit\n"
        "\n"
        "       barricade simulate --level N\n"
        "                          [--runs K]\n"
        "                          played by the bot\n",
        "9.8.7");
    EXPECT_EQ(page.rfind(".TH BARRICADE 6 \"\" \"Last Barricade 9.8.7\" \"Games\"\n", 0), 0u) << page;
    // The synopsis keeps the commands and drops the descriptions that follow the wide gap, with
    // .br between one command and the next.
    EXPECT_NE(
        page.find(
            ".SH SYNOPSIS\n\\fBbarricade\\fR [\\fIoptions\\fR]\n.br\n\\fBbarricade\\fR \\fBrun\\fR \\fIFILE\\fR\n"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find(".TP\n\\fBbarricade\\fR \\fBrun\\fR \\fIFILE\\fR\nrun FILE (a file there is read)\n"),
              std::string::npos)
        << page;
    // The two description lines are joined by a single space whatever their indentation. N is set
    // in italics in the heading but stays plain in the text.
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-frames\\fR \\fIN\\fR\nstop after N frames\n"), std::string::npos) << page;
    // A line of text never starts with a dot (troff would take it as a request), and backslashes are literal.
    EXPECT_NE(page.find(".TP\n\\fB\\-\\-go\\fR\n\\&.. then\\e quit\n"), std::string::npos) << page;
    // The bracketed line continues the command; the plain one says what it does.
    EXPECT_NE(
        page.find(
            ".TP\n\\fBbarricade\\fR \\fBsimulate\\fR \\fB\\-\\-level\\fR \\fIN\\fR [\\fB\\-\\-runs\\fR \\fIK\\fR]\n"
            "played by the bot\n"),
        std::string::npos)
        << page;
    // Looks for two dots because a single one starts genuine requests such as .TP.
    EXPECT_EQ(page.find("\n.."), std::string::npos) << page;
}

}  // namespace
