/*
 * Taps through the settings, accessibility, rating, note and about popups and checks what the
 * player sees, hears, keeps or loses. A test boots the game, shows a popup through the UI manager,
 * usually runs a frame, takes the popup's controller by reference and taps its buttons. Results
 * are read back from label texts, eng::Settings, the audio log and opened_, the list of pages the
 * game asked to open. Since the counts in those logs add up over a test, several checks compare
 * with a baseline taken just before the tap.
 */
#include <gtest/gtest.h>

#include "data/the_data_manager.h"
#include "screens/about_us.h"
#include "screens/accessibility_panel.h"
#include "screens/note.h"
#include "screens/rate.h"
#include "screens/setting.h"
#include "screens_env.h"
#include "sound/music_manager.h"
#include "sound/sound_mix.h"
#include "sound/the_sound_manager.h"

namespace {

using barricade::AboutUs;
using barricade::MusicManager;
using barricade::Note;
using barricade::Rate;
using barricade::Setting;
using barricade::TheDataManager;
using barricade::TheSoundManager;
using barricade::TheUiManager;
using POP_UP = TheUiManager::POP_UP;
using screens_test::GameTest;
using screens_test::PopupListener;

// Expected address while no store.* key is overridden. If the default package or host changes,
// this literal has to change with it.
const char* kStorePage = "https://play.google.com/store/apps/details?id=com.lastbarricade.game&hl=en";

class Dialogs : public GameTest {
protected:
    // Runs one frame after showing the popup, so callers can tap its buttons at once. Call it
    // again after a restart instead of keeping the old reference.
    Setting& OpenSettings() {
        ui().ShowPopup(POP_UP::setting);
        Frames(1);
        return PopupController<Setting>(POP_UP::setting);
    }
    std::string Label(eng::ui::Button* b) {
        auto* t = b->gameObject().FindChild("Label");
        return t ? t->GetComponent<eng::ui::Text>()->text : "<none>";
    }
};

TEST_F(Dialogs, SettingsSwitchesShowAndStoreTheChoice) {
    Boot();
    Setting& s = OpenSettings();
    EXPECT_EQ(s.txtMusic->text, "MUSIC ON");
    EXPECT_EQ(s.txtSound->text, "SOUND ON");
    // In both sprite arrays index 1 is the picture for on and index 0 the one for off.
    EXPECT_EQ(s.buMusic->targetGraphic->sprite, s.music[1]);

    Tap(s.buMusic);
    EXPECT_EQ(s.txtMusic->text, "MUSIC OFF");
    EXPECT_EQ(s.buMusic->targetGraphic->sprite, s.music[0]);
    EXPECT_TRUE(MusicManager::Instance->Mute());
    EXPECT_EQ(eng::Settings::GetString("Music"), "off");
    Tap(s.buMusic);
    EXPECT_EQ(s.txtMusic->text, "MUSIC ON");
    EXPECT_EQ(eng::Settings::GetString("Music"), "on");

    // The two music taps above have been logged already, so the sound checks count from here.
    const int clicksBefore = audio_.Count("ui_click_next");
    Tap(s.buSound);
    EXPECT_EQ(s.txtSound->text, "SOUND OFF");
    EXPECT_EQ(s.buSound->targetGraphic->sprite, s.sound[0]);
    EXPECT_EQ(eng::Settings::GetString("Sound"), "off");
    EXPECT_EQ(audio_.Count("ui_click_next"), clicksBefore + 1);  // its own click still sounds
    // The music switch serves here as some other button: its click must be silent too, which
    // leaves the count at clicksBefore + 1.
    Tap(s.buMusic);
    EXPECT_EQ(audio_.Count("ui_click_next"), clicksBefore + 1);  // effects are muted now
    EXPECT_TRUE(ui().isShowing(POP_UP::setting));                // only back closes it
}

TEST_F(Dialogs, SwitchesSurviveARestart) {
    Boot();
    Setting& s = OpenSettings();
    Tap(s.buMusic);
    Tap(s.buSound);
    // Without a stored "off" the checks after the restart would prove nothing.
    ASSERT_EQ(eng::Settings::GetString("Music"), "off");

    Restart();
    EXPECT_TRUE(MusicManager::Instance->Mute());
    EXPECT_TRUE(TheSoundManager::Instance->Mute());
    EXPECT_EQ(eng::Settings::GetString("Sound"), "off");  // read, not rewritten
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_FLOAT_EQ(audio_.Loops()[0]->volume, 0.f);  // the track runs, muted
    Setting& again = OpenSettings();
    EXPECT_EQ(again.txtMusic->text, "MUSIC OFF");
    EXPECT_EQ(again.txtSound->text, "SOUND OFF");
    // Counts shots of every kind, so a back click under any clip name would be noticed.
    const size_t shots = audio_.Shots().size();
    Tap(again.buBack);
    EXPECT_EQ(audio_.Shots().size(), shots);  // muted from the first frame

    Tap(OpenSettings().buMusic);
    EXPECT_FALSE(MusicManager::Instance->Mute());
    EXPECT_LT(audio_.Loops()[0]->volume, barricade::sound::mix::kHeadroom);  // fading in, not jumping
    // Thirty frames are enough for the fade to arrive at kHeadroom, the full level of an unmuted
    // track.
    Frames(30);
    EXPECT_FLOAT_EQ(audio_.Loops()[0]->volume, barricade::sound::mix::kHeadroom);
}

TEST_F(Dialogs, SettingsLinksOpenTheStorePageAndAboutStacksOnTop) {
    Boot();
    Setting& s = OpenSettings();
    // The four buttons lead to the same page, so exactly four equal entries are expected, and a
    // button that opened two pages would fail as well.
    for (eng::ui::Button* b : {s.buFacebook, s.buLikeUs, s.buMoregame, s.buReport}) Tap(b);
    EXPECT_EQ(opened_, std::vector<std::string>(4, kStorePage));
    Tap(s.buAbout);
    EXPECT_TRUE(ui().isShowing(POP_UP::about_us));
    EXPECT_TRUE(ui().isShowing(POP_UP::setting));
    // A higher sibling index is drawn later, that is, in front.
    EXPECT_GT(Popup(POP_UP::about_us)->siblingIndex(), Popup(POP_UP::setting)->siblingIndex());
}

TEST_F(Dialogs, TheAccessibilityPanelOpensFromSettingsAndEachSwitchFlipsItsOwnOption) {
    using barricade::AccessibilityOptions;
    using barricade::AccessibilityPanel;
    Boot();
    Setting& s = OpenSettings();
    ASSERT_NE(s.buAccessibility, nullptr);
    Tap(s.buAccessibility);
    ASSERT_TRUE(ui().isShowing(POP_UP::accessibility));
    EXPECT_TRUE(ui().isShowing(POP_UP::setting)) << "the settings stay under the panel";
    AccessibilityPanel& panel = PopupController<AccessibilityPanel>(POP_UP::accessibility);
    // Both arrays run parallel to kAll and to the panel's rows: index i means the same option in
    // each. Large HUD text starts off, so its tap turns it on while the other three turn off.
    const std::string before[] = {"SCREEN SHAKE: ON", "FLASHES: ON", "DAMAGE NUMBERS: ON", "LARGE HUD TEXT: OFF"};
    const std::string after[] = {"SCREEN SHAKE: OFF", "FLASHES: OFF", "DAMAGE NUMBERS: OFF", "LARGE HUD TEXT: ON"};
    for (size_t i = 0; i < AccessibilityPanel::kOptions; ++i) EXPECT_EQ(panel.txtOption[i]->text, before[i]);
    for (size_t i = 0; i < AccessibilityPanel::kOptions; ++i) {
        SCOPED_TRACE(before[i]);
        const auto o = AccessibilityOptions::kAll[i];
        Tap(panel.buOption[i]);
        EXPECT_EQ(panel.txtOption[i]->text, after[i]);
        // Compared with the default and not with a fixed value, because the defaults differ
        // between options.
        EXPECT_EQ(AccessibilityOptions::Get(o), !AccessibilityOptions::DefaultOf(o));
        // Only this option changed.
        for (size_t j = i + 1; j < AccessibilityPanel::kOptions; ++j) EXPECT_EQ(panel.txtOption[j]->text, before[j]);
    }
    // Kept in the settings file under keys of their own.
    eng::Settings::Reload();
    for (const auto o : AccessibilityOptions::kAll) {
        EXPECT_TRUE(eng::Settings::HasKey(AccessibilityOptions::Key(o)));
        // Each option was tapped once, so after the reload it must still be the opposite of its
        // default; a choice held only in memory would be lost here.
        EXPECT_EQ(AccessibilityOptions::Get(o), !AccessibilityOptions::DefaultOf(o));
    }
    Tap(panel.buBack);
    EXPECT_FALSE(ui().isShowing(POP_UP::accessibility));
    EXPECT_TRUE(ui().isShowing(POP_UP::setting));
}

TEST_F(Dialogs, StorePageAndSocialPageComeFromConfiguration) {
    // Both overrides come before Boot, and so before the first link is built. Made later, the
    // package override would have no effect, as the second one below shows.
    eng::Config::Override("store.package", "com.example.zombies");
    eng::Config::Override("store.host", "https://store.example.org/");
    Boot();
    Tap(OpenSettings().buLikeUs);
    // The package is chosen once and kept.
    eng::Config::Override("store.package", "com.example.other");
    // ReportEmail opens the store page as well, hence two equal addresses, both with the first
    // package.
    ui().ReportEmail();
    EXPECT_EQ(opened_,
              std::vector<std::string>(2, "https://store.example.org/store/apps/details?id=com.example.zombies&hl=en"));
    // store.page replaces the whole address and, unlike the package, still takes effect after
    // links have been opened.
    eng::Config::Override("store.page", "https://example.net/our-game");
    ui().LoadLink("ignored");
    EXPECT_EQ(opened_.back(), "https://example.net/our-game");

    EXPECT_EQ(barricade::StoreLinks::SocialPageUrl(), "https://www.facebook.com/lastbarricadegame?ref=settings");
    // This address already has a query, so ref is joined with "&"; the default page above has none
    // and gets "?".
    eng::Config::Override("social.page", "https://social.example/studio?lang=en");
    EXPECT_TRUE(barricade::StoreLinks::ShowFB());
    EXPECT_EQ(opened_.back(), "https://social.example/studio?lang=en&ref=settings");
}

TEST_F(Dialogs, ReportSubjectNamesGameAndVersion) {
    Boot();
    EXPECT_EQ(ui().ReportSubject(),
              std::string("[Android]-Last Barricade[-ver") + eng::PlatformInfo::Version() + "]  Bug Report");
}

// One way through the two questions. The first answer picks secondQuestion, the second decides
// whether a page opens, and opened is the complete list expected at the end. With {false, true}
// the player taps NO REALLY, then OK, SURE, and one store page opens.
struct RateCase {
    bool first, second;  // true: the yes button
    std::string secondQuestion;
    std::vector<std::string> opened;
};

class RateFlow : public Dialogs, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateFlow, SecondAnswerClosesAndOnlyYesesOpenSomething) {
    const RateCase& c = GetParam();
    Boot();
    ui().ShowPopup(POP_UP::rate);
    Frames(1);
    Rate& r = PopupController<Rate>(POP_UP::rate);
    EXPECT_EQ(r.txtContent->text, "Enjoying this game?");
    EXPECT_EQ(Label(r.buYes), "YES");
    EXPECT_EQ(Label(r.buNot), "NO REALLY");
    Tap(c.first ? r.buYes : r.buNot);
    EXPECT_EQ(r.txtContent->text, c.secondQuestion);
    EXPECT_EQ(Label(r.buYes), "OK, SURE");
    EXPECT_EQ(Label(r.buNot), "NO, THANKS");
    EXPECT_TRUE(ui().isShowing(POP_UP::rate));
    Tap(c.second ? r.buYes : r.buNot);
    EXPECT_FALSE(ui().isShowing(POP_UP::rate));
    // The whole list is compared, so a page opened by the first answer would fail here too.
    EXPECT_EQ(opened_, c.opened);

    ui().ShowPopup(POP_UP::rate);  // starts over
    // No frame runs in between: showing the popup must by itself put the first question back.
    EXPECT_EQ(r.txtContent->text, "Enjoying this game?");
}

// All four pairs of answers. The question text follows the first answer alone and the opened page
// the second alone.
INSTANTIATE_TEST_SUITE_P(
    Screens, RateFlow,
    ::testing::Values(RateCase{false, true, "Would you mind giving us some feedback?", {kStorePage}},
                      RateCase{false, false, "Would you mind giving us some feedback?", {}},
                      RateCase{true, true, "How about a rating on store, then?", {kStorePage}},
                      RateCase{true, false, "How about a rating on store, then?", {}}));

TEST_F(Dialogs, NoteShowsKnownMessagesAndDoneOnlyClosesThem) {
    Boot();
    PopupListener events;
    ui().ShowPopup(POP_UP::note);
    Note::SetNote("no_gem");
    Note& n = PopupController<Note>(POP_UP::note);
    EXPECT_EQ(n.txtContent->text, "You don't have enough gems. \n Do you want more?");
    // An unknown key is still stored in NOTE_CONTENT, but the text on screen stays that of the
    // last known one.
    Note::SetNote("no_such_message");
    EXPECT_EQ(n.txtContent->text, "You don't have enough gems. \n Do you want more?");
    EXPECT_EQ(Note::NOTE_CONTENT, "no_such_message");
    Note::SetNote("no_enought_star_to_upgrade");
    EXPECT_EQ(n.txtContent->text, "You don't have enough stars to upgrade!");
    Frames(1);
    // A fresh record holds 200 gems, so 999 would not survive if Done wrongly started the reset.
    TheDataManager::Instance->THE_DATA_PLAYER().iGem = 999;
    Tap(n.buDone);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(events.hidden, (std::vector<POP_UP>{POP_UP::note}));
    EXPECT_EQ(TheDataManager::Instance->THE_DATA_PLAYER().iGem, 999);
    EXPECT_EQ(audio_.Count("ui_click_next"), 1);
}

// "You don't have enough gems. Do you want more?": OK leads to the free gifts,
// back only closes.
TEST_F(Dialogs, OkOnTooFewGemsLeadsToTheFreeGifts) {
    Boot();
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "back");
        // The OK pass leaves the free gifts showing; without this the back pass would find them
        // still open and fail.
        ui().HideAll();
        ui().ShowPopup(POP_UP::note);
        Note::SetNote("no_gem");
        Frames(1);
        Note& n = PopupController<Note>(POP_UP::note);
        Tap(ok ? n.buDone : n.buBack);
        EXPECT_FALSE(ui().isShowing(POP_UP::note));
        EXPECT_EQ(ui().isShowing(POP_UP::video_reward), ok);
    }
}

TEST_F(Dialogs, AboutShowsGameInfoAndResetNeedsTheNoteConfirmation) {
    Boot();
    TheDataManager::Instance->THE_DATA_PLAYER().iGem = 1234;
    ui().ShowPopup(POP_UP::about_us);
    Frames(1);
    AboutUs& a = PopupController<AboutUs>(POP_UP::about_us);
    const barricade::InfoGame* info = TheDataManager::Instance->GAME_INFO();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(a.txtContent->text, "Add: " + info->strAddress + "\n Email: " + info->strEmailReport);

    // Unlike its namesake in the settings, this button opens no page and leaves the popup up.
    Tap(a.buMoregame);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(ui().isShowing(POP_UP::about_us));

    Tap(a.buResetGame);
    ASSERT_TRUE(ui().isShowing(POP_UP::note));
    Note& n = PopupController<Note>(POP_UP::note);
    EXPECT_EQ(n.txtContent->text, "You will lost all data! \n Do you want continue?");
    // Backing out must wipe nothing, so the 1234 gems set above are still there.
    Tap(n.buBack);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(TheDataManager::Instance->THE_DATA_PLAYER().iGem, 1234);

    Tap(a.buResetGame);
    // Puts a key into the store that the wipe has to remove.
    eng::Settings::SetString("Music", "off");
    Tap(n.buDone);
    // The store is wiped but for the first-run mark, the record starts over.
    EXPECT_FALSE(eng::Settings::HasKey("Music"));
    EXPECT_EQ(eng::Settings::GetInt("firsttime"), 1);
    // 200 is what a new record starts with; the 1234 from before are gone.
    EXPECT_EQ(TheDataManager::Instance->THE_DATA_PLAYER().iGem, 200);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    // Back to the title through the fade.
    EXPECT_TRUE(ui().bLoadingScene);
    // The scene was Menu before the reset too, so it is bLoadingScene above that proves a load was
    // started.
    EXPECT_EQ(ui().CURRENT_SCENE, TheUiManager::SCENE::Menu);
    Seconds(1.f);
    EXPECT_FALSE(ui().bLoadingScene);
    // The about popup was still open when the reset was confirmed; the scene change has to close
    // it.
    EXPECT_FALSE(ui().isShowing());
}

}  // namespace
