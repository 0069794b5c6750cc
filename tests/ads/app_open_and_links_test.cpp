// The app-open advertisement on returns of the focus (with a stand-in service
// the test answers), gift links received and shared, and the command line's
// gift link.
#include <regex>

#include "ads_env.h"
#include "app/options.h"
#include "content/screens/screens_content.h"
#include "engine/core/application.h"
#include "engine/diag/log.h"
#include "engine/resources/clipboard.h"
#include "services/ads_config.h"
#include "services/award_given.h"
#include "services/creating_dynamic_link.h"
#include "services/gift_links.h"

namespace ads_test {
namespace {

constexpr std::time_t kNoon = 1715342400;  // 2024-05-10 12:00 UTC
constexpr std::time_t kHour = 3600;

// Boots the game, then puts a fake service under the controller. The service is attached after
// Boot, so loads counts only what the test itself causes.
class AppOpen : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Boot();
        PinUtc(kNoon);
        Ads().m_appOpenService = &fake_;
    }
    void TearDown() override {
        // The fake is a member of this fixture, so the controller must let go of it before the
        // fixture is destroyed; a test may also end with no controller left.
        if (AdsControl::Instance) Ads().m_appOpenService = nullptr;
        AdsTest::TearDown();
    }
    // The calendar day stays kToday whatever the time, so ageing an advertisement by 30 hours does
    // not also turn the day for the game.
    static void PinUtc(std::time_t t) { eng::Clock::Pin(progression_test::kToday, t); }
    static void Return() { eng::Application::focusListeners().Notify(true); }
    FakeAppOpen fake_;
};

TEST_F(AppOpen, ReturningBeforeAnyAdLoadedShowsNothing) {
    Return();
    EXPECT_EQ(fake_.loads, 0);
    EXPECT_EQ(Ads().ad, nullptr);
    EXPECT_FALSE(Ads().isShowingAd);
}

// The limit is exclusive: four hours are 14400 seconds, so an age of 14399 still shows and 14400
// does not. Every round loads a fresh advertisement, whose count of shows starts at 0.
TEST_F(AppOpen, ALoadedAdShowsOnReturnUntilItIsFourHoursOld) {
    const struct {
        std::time_t age;
        bool shown;
    } cases[] = {{0, true}, {4 * kHour - 1, true}, {4 * kHour, false}, {30 * kHour, false}};
    for (const auto& c : cases) {
        PinUtc(kNoon);
        Ads().LoadAppOpenAd();
        ASSERT_NE(fake_.last, nullptr);
        PinUtc(kNoon + c.age);
        Return();
        EXPECT_EQ(fake_.last->shows, c.shown ? 1 : 0) << c.age << " s old";
        EXPECT_EQ(Ads().ad, fake_.last) << "a stale advertisement stays until the next load replaces it";
    }
    eng::Application::focusListeners().Notify(false);
    EXPECT_EQ(fake_.last->shows, 0) << "going to the background shows nothing";
}

TEST_F(AppOpen, WhileOnScreenTheGameStopsAndItsDismissalRestoresThePaceFromBefore) {
    // A pace of 1 is a running game and 0 one already stopped; restoring a fixed 1 on dismissal
    // would pass the first round and fail the second.
    for (float before : {1.f, 0.f}) {
        AdsEvents ads;
        world_->SetTimeScale(before);
        Ads().LoadAppOpenAd();
        // Held separately because the dismissal loads a replacement, after which fake_.last is
        // another object.
        auto shown = fake_.last;
        Return();
        ASSERT_EQ(shown->shows, 1);
        shown->h.presented();
        shown->h.impression();
        EXPECT_TRUE(Ads().isShowingAd);
        EXPECT_EQ(world_->timeScale(), 0.f);
        EXPECT_EQ(ads.opening, 1);
        const int loads = fake_.loads;
        shown->h.dismissed();
        EXPECT_FALSE(Ads().isShowingAd);
        EXPECT_EQ(world_->timeScale(), before) << "a game paused under a popup stays paused";
        EXPECT_EQ(ads.closed, 1);
        EXPECT_EQ(fake_.loads, loads + 1);
        EXPECT_NE(Ads().ad, shown) << "the shown one is cleared and a new one loaded";
    }
}

TEST_F(AppOpen, AFailedPresentationClearsTheAdAndLoadsOnceMore) {
    Ads().LoadAppOpenAd();
    auto shown = fake_.last;
    Return();
    // Set only now, so the first load succeeds and the reload after the failed presentation does
    // not. The count of one more load shows that this second failure is not retried in turn.
    fake_.failWith = "no fill";
    const int loads = fake_.loads;
    shown->h.failedToPresent("busy");
    EXPECT_EQ(fake_.loads, loads + 1);
    EXPECT_EQ(Ads().ad, nullptr) << "the failed load keeps the ad as it was: none";
    EXPECT_EQ(eng::Debug::LastLine(), "Failed to load the ad. (reason: no fill)");
    EXPECT_EQ(world_->timeScale(), 1.f);
}

class DesktopCard : public AdsTest {};

TEST_F(DesktopCard, IsOffUnlessTheConfigurationTurnsItOn) {
    Boot();
    EXPECT_EQ(Ads().m_appOpenService, nullptr);
    eng::Application::focusListeners().Notify(true);
    EXPECT_FALSE(world_->Find("WelcomeBack")->GetComponent<barricade::WelcomeBackCard>()->showing());

    // The switch takes effect when the game starts, so the override needs the restart, and the
    // card has to be looked up again in the world that follows.
    eng::Config::Override(barricade::config::kAppOpenAds, "1");
    Restart();
    auto* card = world_->Find("WelcomeBack")->GetComponent<barricade::WelcomeBackCard>();
    ASSERT_EQ(Ads().m_appOpenService, card);
    eng::Application::focusListeners().Notify(true);
    ASSERT_TRUE(card->showing());
    EXPECT_EQ(world_->timeScale(), 0.f);
    Tap(card->buClose);
    EXPECT_FALSE(card->showing());
    EXPECT_EQ(world_->timeScale(), 1.f);
    EXPECT_NE(Ads().ad, nullptr) << "the next card is ready";
}

// ---- gift links -----------------------------------------------------------------------------

class GiftLinks : public AdsTest {
protected:
    void Receive(const std::string& link) {
        barricade::content::ReceiveGiftLink(*world_, link);
        Frames(1);
    }
    eng::GameObject* Panel() { return Ads().AwardPanel; }
    std::string PanelText() { return Panel()->GetComponent<barricade::AwardGiven>()->AwardText->text; }
    void ClosePanel() { Panel()->SetActive(false); }
};

// Covers a link repeated at once, after another link, and after a restart. Last_String holds one
// link, so comparing with it alone would pay the first again once the second had come. 25 and 30
// are paid once each, hence 55.
TEST_F(GiftLinks, ALinkPaysOnceEvenWhenTwoLinksAlternate) {
    MapWithoutCheckIn();
    const std::string a = "https://gift.lastbarricade.game/&amount=25";
    const std::string b = "https://gift.lastbarricade.game/&amount=30";
    const int gems = Record().iGem;
    Receive(a);
    EXPECT_EQ(Record().iGem, gems + 25);
    ASSERT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(PanelText(), "You are awarded with 25 Free Gems");
    EXPECT_EQ(eng::Settings::GetString("Last_String"), a);
    EXPECT_EQ(Saved()->iGem, gems + 25) << "written to the save";
    ClosePanel();

    Receive(a);
    EXPECT_EQ(Record().iGem, gems + 25);
    EXPECT_FALSE(Panel()->activeSelf());
    Receive(b);
    EXPECT_EQ(Record().iGem, gems + 55);
    ClosePanel();
    Receive(a);
    Receive(b);
    EXPECT_EQ(Record().iGem, gems + 55);
    EXPECT_FALSE(Panel()->activeSelf());

    // The memory outlives the run.
    Restart();
    // Links are taken at the level map, so the check needs to get there first; otherwise the gems
    // would stay the same for the wrong reason.
    GoTo(SCENE::LevelSelection);
    const int now = Record().iGem;
    Receive(a);
    EXPECT_EQ(Record().iGem, now);
}

// The whole value has to be a plain number: 12abc and a leading space are refused, not read as 12
// and 5. 99999999999 exceeds a 32-bit integer (at most 2147483647) and is refused too, unlike 5000
// in the next test, which is lowered to the maximum.
TEST_F(GiftLinks, ALinkWithoutAPlainPositiveAmountAwardsNothingAndStoresNothing) {
    MapWithoutCheckIn();
    const int gems = Record().iGem;
    const char* bad[] = {
        "https://gift.lastbarricade.game/amount=5",     // no second piece
        "https://gift.lastbarricade.game/&amount",      // no value
        "https://gift.lastbarricade.game/&amount=abc",  // not a number
        "https://gift.lastbarricade.game/&amount=-5",
        "https://gift.lastbarricade.game/&amount=0",
        "https://gift.lastbarricade.game/&amount=12abc",
        "https://gift.lastbarricade.game/&amount= 5",
        "https://gift.lastbarricade.game/&amount=99999999999",
        "https://gift.lastbarricade.game/&gems=5",  // some other parameter
        "https://gift.lastbarricade.game/&amount=5\nhttps://x/&amount=6",
    };
    for (const char* link : bad) {
        Receive(link);
        EXPECT_EQ(Record().iGem, gems) << link;
        EXPECT_FALSE(Panel()->activeSelf()) << link;
        EXPECT_FALSE(eng::Settings::HasKey("Last_String")) << link;
        EXPECT_FALSE(barricade::GiftLink::Honoured(link)) << link;
    }
}

// The extra from parameter after the amount does not spoil the link. The expected text spells out
// 100, so it has to follow a change of kGiftMaxGemsDefault.
TEST_F(GiftLinks, AnAmountAboveTheMostPaysTheMost) {
    MapWithoutCheckIn();
    const int gems = Record().iGem;
    Receive("https://gift.lastbarricade.game/&amount=5000&from=friend");
    EXPECT_EQ(Record().iGem, gems + barricade::config::kGiftMaxGemsDefault);
    EXPECT_EQ(PanelText(), "You are awarded with 100 Free Gems");
}

TEST_F(GiftLinks, ALinkOpenedAtStartIsHonouredAtTheLevelMap) {
    // Dating the last check-in to today keeps the daily check-in out of the way, so the 40 gems
    // and the panel come from the link.
    BootWith([](barricade::ThePlayerData& r) {
        r.iCheckInDay = progression_test::kToday.day;
        r.iCheckInMonth = progression_test::kToday.month;
        r.iCheckInYear = progression_test::kToday.year;
    });
    const int gems = Record().iGem;
    Receive("https://gift.lastbarricade.game/&amount=40");
    EXPECT_EQ(Record().iGem, gems) << "the title screen does not take it";
    GoTo(SCENE::LevelSelection);
    EXPECT_EQ(Record().iGem, gems + 40);
    EXPECT_TRUE(Panel()->activeInHierarchy());
}

TEST_F(GiftLinks, AShortLinkMadeInThisRunArrivesAsItsLongLink) {
    MapWithoutCheckIn();
    auto* maker = world_->Find("LevelSelectionCanvas")->GetComponent<barricade::CreatingDynamicLink>();
    ASSERT_TRUE(maker && maker->ready());
    maker->createDynamicLink(35);
    std::smatch m;
    // The match keeps iterators into this string, so it needs a name and must live as long as m.
    // It is read right after the link is made because LastLine gives only the latest line.
    const std::string line = eng::Debug::LastLine();
    ASSERT_TRUE(std::regex_match(line, m, std::regex("###_rs Short Link Generated short link (https://\\S+/\\w{17})")))
        << line;
    const int gems = Record().iGem;
    Receive(m[1]);
    EXPECT_EQ(Record().iGem, gems + 35);
    // The long link is what gets remembered, even though the short one was received.
    EXPECT_EQ(eng::Settings::GetString("Last_String"), "https://gift.lastbarricade.game/&amount=35");
}

TEST_F(GiftLinks, SharingCopiesTheLinkAndSaysSoInANote) {
    MapWithoutCheckIn();
    Ads().OnGiftSharingClick("https://gift.lastbarricade.game/Abc");
    Frames(1);
    EXPECT_EQ(eng::Clipboard::GetText(), "https://gift.lastbarricade.game/Abc");
    EXPECT_TRUE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(NoteText(), "Your gift link is copied. \n Paste it to a friend!");
}

TEST(GiftLinkOption, TheCommandLineTakesOneLink) {
    auto parse = [](std::vector<std::string> args, barricade::AppOptions& o, std::string& error) {
        // The program name goes in first: it belongs at argv[0], and an insertion after the
        // pointers below were taken could move the strings.
        args.insert(args.begin(), "barricade");
        std::vector<char*> argv;
        for (auto& s : args) argv.push_back(s.data());
        return barricade::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
    };
    barricade::AppOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--gift-link", "https://gift.lastbarricade.game/&amount=5"}, o, error)) << error;
    EXPECT_EQ(o.giftLink, "https://gift.lastbarricade.game/&amount=5");
    barricade::AppOptions empty;
    EXPECT_FALSE(parse({"--gift-link", ""}, empty, error));
    EXPECT_FALSE(parse({"--gift-link"}, empty, error));
}

}  // namespace
}  // namespace ads_test
