// The advertising controller's object: the controller, the desktop's two
// supply-drop breaks, the welcome-back card and the award panel, on a canvas
// drawn over everything else.
#include <memory>
#include <string>

#include "content/screens/screens_content.h"
#include "content/screens/ui_build.h"
#include "engine/resources/config.h"
#include "engine/ui/ui.h"
#include "services/ads_config.h"
#include "services/ads_control.h"
#include "services/ads_open_app.h"
#include "services/award_given.h"
#include "services/desktop_ads.h"
#include "services/share_sheet.h"
#include "services/short_links.h"

namespace barricade::content {

namespace {

using eng::Vector2;
namespace b = build;

// Larger than the picture, so it covers the bars of a wider window too.
constexpr Vector2 kCover{eng::ui::Canvas::kWidth * 1.6f, eng::ui::Canvas::kHeight * 1.6f};

// The outline steps up only above size 30: Bright(44) and Bright(40) get an outline of 4, while
// Bright(24) and exactly 30 get 3.
b::TextStyle Bright(float size) {
    b::TextStyle st;
    st.size = size;
    st.outline = size > 30.f ? 4.f : 3.f;
    return st;
}

b::TextStyle Ink(float size) {
    b::TextStyle st;
    st.size = size;
    st.color = b::kInk;
    st.outline = 0.f;
    return st;
}

// Holds what differs between the two breaks; their layout is shared. The members are bare pointers
// that own nothing, so string literals are the right thing to pass.
struct BreakLook {
    const char* name;
    eng::Color background;
    const char* title;
    const char* crate;
    const char* fill;
};

// The component goes on the holder and the visuals under a child called Screen. Only Screen is
// switched off at the end, so the SupplyDropBreak itself stays on an active object and can show
// its screen through objScreen. The caller gets a pointer to a component that belongs to the
// holder, not something to delete.
SupplyDropBreak* BuildBreak(eng::GameObject* canvas, const BreakLook& look, float seconds) {
    eng::GameObject* holder = b::Node(canvas, look.name);
    auto* drop = holder->AddComponent<SupplyDropBreak>();
    drop->fLength = seconds;
    eng::GameObject* screen = b::Node(holder, "Screen");
    drop->objScreen = screen;
    auto* bg = b::Picture(screen, "Background", "ui/white", {}, kCover);
    bg->color = look.background;
    // The cover takes the pointer hits, so a press beside the close button does not reach whatever
    // lies under the break.
    bg->raycastTarget = true;
    b::Picture(screen, "Ray", "ui/ray", {0.f, 40.f}, {620.f, 620.f})->color = {1.f, 0.95f, 0.7f, 0.35f};
    b::Picture(screen, "Glow", "ui/glow", {0.f, 40.f}, {360.f, 360.f})->color = {1.f, 0.95f, 0.7f, 0.8f};
    b::Picture(screen, "Crate", look.crate, {0.f, 40.f}, {240.f, 240.f});
    b::Picture(screen, "Ribbon", "ui/popup_title_ribbon", {0.f, 262.f}, {560.f, 120.f}, true);
    b::Label(screen, "Title", look.title, {0.f, 272.f}, {440.f, 60.f}, Bright(44.f));
    drop->txtCountdown = b::Label(screen, "Countdown", "", {0.f, -160.f}, {700.f, 56.f}, Bright(40.f));
    b::Picture(screen, "Track", "ui/bar_bg", {0.f, -224.f}, {560.f, 40.f}, true);
    // The fill has the same position and size as the track, so a fillAmount of 1 covers the track
    // exactly and 0.5 covers half of its 560 units. It starts at 0, an empty bar.
    auto* fill = b::Picture(screen, "Fill", look.fill, {0.f, -224.f}, {560.f, 40.f});
    fill->type = eng::ui::Image::Type::Filled;
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    drop->imaProgress = fill;
    b::TextStyle hint = Bright(24.f);
    hint.color = {1.f, 1.f, 1.f, 0.8f};
    b::Label(screen, "Hint", "Wait for the drop to land for your reward. Closing now loses it.", {0.f, -290.f},
             {900.f, 36.f}, hint);
    b::ButtonLook close;
    close.face = "ui/close";
    close.sliced = false;
    drop->buClose = b::MakeButton(screen, "Close", {560.f, 290.f}, {92.f, 92.f}, close);
    drop->buClose->gameObject().AddComponent<eng::ui::BackButton>();
    screen->SetActive(false);
    return drop;
}

// Same split as in BuildBreak: the card component sits on the active holder and only its Screen
// child is hidden. Keep the two apart, since hiding the holder would also switch off the object
// the component lives on.
WelcomeBackCard* BuildWelcomeBack(eng::GameObject* canvas) {
    eng::GameObject* holder = b::Node(canvas, "WelcomeBack");
    auto* card = holder->AddComponent<WelcomeBackCard>();
    eng::GameObject* screen = b::Node(holder, "Screen");
    card->objScreen = screen;
    auto* bg = b::Picture(screen, "Background", "ui/white", {}, kCover);
    bg->color = eng::Color::rgb(0x1b2233);
    bg->raycastTarget = true;
    b::Picture(screen, "Logo", "ui/logo", {0.f, 110.f}, {640.f, 276.f});
    b::Label(screen, "Text", "Welcome back! The barricade is waiting.", {0.f, -90.f}, {900.f, 50.f}, Bright(36.f));
    b::ButtonLook play;
    play.label = "PLAY ON";
    play.labelSize = 40.f;
    play.icon = "icon/play";
    play.iconSize = 60.f;
    card->buClose = b::MakeButton(screen, "PlayOn", {0.f, -210.f}, {320.f, 110.f}, play);
    card->buClose->gameObject().AddComponent<eng::ui::BackButton>();
    screen->SetActive(false);
    return card;
}

// Here the AwardGiven component sits on the very object that is hidden, unlike the breaks, and the
// caller receives that object rather than the component.
eng::GameObject* BuildAwardPanel(eng::GameObject* canvas) {
    eng::GameObject* panelObj = b::Node(canvas, "AwardPanel");
    auto parts = b::PopupFrame(panelObj, "GIFT", {780.f, 420.f}, false);
    auto* award = panelObj->AddComponent<AwardGiven>();
    b::Picture(parts.panel, "Gems", "ui/gem_pile", {0.f, 70.f}, {200.f, 150.f});
    // The text starts empty and is reached later through AwardText, so the panel needs its message
    // before it is shown.
    award->AwardText = b::Label(parts.panel, "AwardText", "", {0.f, -40.f}, {700.f, 60.f}, Ink(34.f));
    b::ButtonLook ok;
    ok.label = "OK";
    ok.labelSize = 38.f;
    eng::ui::Button* bu = b::MakeButton(parts.panel, "Ok", {0.f, -140.f}, {240.f, 96.f}, ok);
    bu->gameObject().AddComponent<eng::ui::BackButton>();
    // The lambda copies two raw pointers. That holds because the button is a descendant of
    // panelObj and award is a component on it, so the listener has no life beyond theirs.
    bu->AddListener([award, panelObj] { award->DeactivateThisPanel(panelObj); });
    panelObj->SetActive(false);
    return panelObj;
}

}  // namespace

// Every field of the controller is filled between BeginConstruction and EndConstruction. The check
// for an existing instance comes before the bracket opens, so the early return cannot leave it
// open; a return added further down would have to close it.
void AddAdsControl(eng::World& world) {
    if (AdsControl::Instance) return;
    world.BeginConstruction();
    eng::GameObject* root = world.CreateObject("AdsControl");
    auto* ads = root->AddComponent<AdsControl>();
    root->AddComponent<AdsOpenApp>();
    ads->fFreeGemCooldown =
        static_cast<float>(eng::Config::GetInt(config::kFreeGemCooldown, config::kFreeGemCooldownDefault));

    eng::GameObject* canvasObj = world.CreateObject("CanvasOfAds", root);
    auto* canvas = canvasObj->AddComponent<eng::ui::Canvas>();
    // Higher than the popup canvas, which uses 200, so a break or the award panel covers an open
    // popup as well.
    canvas->sortingOrder = 400;
    // Read once and handed to both breaks, so they share one length, and a later change of the
    // setting does not reach breaks already built.
    const float seconds = static_cast<float>(eng::Config::GetInt(config::kBreakSeconds, config::kBreakSecondsDefault));
    ads->m_firstService = BuildBreak(
        canvasObj, {"SupplyDrop_1", eng::Color::rgb(0x23361f), "SUPPLY DROP", "ui/gift_pack_4", "ui/bar_fill_green"},
        seconds);
    ads->m_secondService = BuildBreak(
        canvasObj, {"SupplyDrop_2", eng::Color::rgb(0x1d2b45), "AIR DROP", "ui/gift_pack_3", "ui/bar_fill_blue"},
        seconds);
    WelcomeBackCard* card = BuildWelcomeBack(canvasObj);
    // The card is built either way, but the controller learns of it only when the setting is on.
    // With the setting off, it stays in the tree with its screen hidden.
    if (eng::Config::GetBool(config::kAppOpenAds, config::kAppOpenAdsDefault)) ads->m_appOpenService = card;
    ads->AwardPanel = BuildAwardPanel(canvasObj);
    ads->m_shareSheet = std::make_shared<ClipboardShareSheet>();
    // The concrete type matters: ReceiveGiftLink passes a link on only if this service is a
    // LocalShortLinks.
    ads->m_shortLinks = std::make_shared<LocalShortLinks>();
    world.EndConstruction();
}

// The controller is looked up in the given world, and the link is dropped when there is none. Call
// this after AddAdsControl, since nothing here keeps a link for later.
void ReceiveGiftLink(eng::World& world, const std::string& link) {
    AdsControl* ads = AdsControl::Instance.in(world);
    if (!ads) return;
    // The cast gives null for an empty pointer as well as for another kind of service, so in both
    // cases the link is ignored without an error.
    if (auto* local = dynamic_cast<LocalShortLinks*>(ads->m_shortLinks.get())) local->Receive(link);
}

}  // namespace barricade::content
