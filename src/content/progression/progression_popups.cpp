// The contents of the pause, victory, defeat, reward and check-in popups.
#include <string>

#include "content/progression/progression_build.h"
#include "content/progression/progression_content.h"
#include "data/unlock_announcement.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "screens/check_in.h"
#include "screens/gameover.h"
#include "screens/pause.h"
#include "screens/popup_dim.h"
#include "screens/victory.h"
#include "screens/victory_reward.h"

namespace barricade::content {

namespace {
namespace b = build;
namespace pb = progression;
using eng::Vector2;

// Returns the transform rather than the picture, since that is what the victory and reward screens
// store. Call it before creating whatever should appear in front of the rays.
eng::Transform* Ray(eng::GameObject* parent, Vector2 pos, float size, float alpha = 1.f) {
    auto* ray = b::Picture(parent, "Ray", "ui/ray", pos, {size, size});
    ray->color = {1.f, 1.f, 1.f, alpha};
    return &ray->transform();
}
}  // namespace

// The pattern of the builders here: the frame comes first, the screen's component goes on the
// popup object itself, the widgets go on the frame's panel, and their pointers are stored in the
// component. No close button is requested; the popups that pass true are the ones that use
// parts.close.
void BuildPausePopup(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "PAUSED", {600.f, 500.f}, false);
    auto* p = popup->AddComponent<Pause>();
    eng::GameObject* panel = parts.panel;
    p->buBack =
        pb::WideButton(panel, "Resume", {0.f, 96.f}, {400.f, 100.f}, "ui/button_green", "RESUME", "icon/play", 38.f);
    // The component that the screens put on their back buttons goes on Resume here, which makes
    // Resume this popup's way back.
    p->buBack->gameObject().AddComponent<eng::ui::BackButton>();
    p->buReplay =
        pb::WideButton(panel, "Replay", {0.f, -20.f}, {400.f, 100.f}, "ui/button_blue", "REPLAY", "icon/replay", 38.f);
    p->buLevelSelection = pb::WideButton(panel, "LevelSelection", {0.f, -136.f}, {400.f, 100.f}, "ui/button_yellow",
                                         "MAP", "icon/home", 38.f);
}

// The frame must be built before the dimming is adjusted: the PopupDim is looked up among the
// popup's children and used without a null test. The title and its shade hang on the popup rather
// than on the panel, because they stand above the frame. The panel's top is at -56 + 250 = 194,
// while the title's lower edge is at 292 - 62 = 230.
void BuildVictoryPopup(eng::GameObject* popup) {
    // The level on the ribbon; the big title sits above the frame.
    auto parts = b::PopupFrame(popup, "LEVEL 1", {780.f, 500.f}, false, {0.f, -56.f});
    // The result's title stands where the battle's top bar is: cover the bar well.
    popup->GetComponentInChildren<PopupDim>()->alone = 0.86f;
    auto* v = popup->AddComponent<Victory>();
    eng::GameObject* panel = parts.panel;
    v->txtLevel = parts.title;
    // Created before the sockets and stars, so the rays stay behind them.
    v->m_tranOfRay = Ray(panel, {0.f, 52.f}, 540.f, 0.85f);
    // A shade under the title: the battle's top bar must not read between its letters.
    b::Picture(popup, "TitleShade", "ui/panel_dark", {0.f, 292.f}, {640.f, 150.f}, true)->color = {0.02f, 0.03f, 0.06f,
                                                                                                   0.9f};
    // Comes after the shade so that the lettering lies over it. The shade is 120 units wider and
    // 26 higher than the title, which leaves a dark margin around it.
    b::Picture(popup, "Title", "ui/title_victory", {0.f, 292.f}, {520.f, 124.f});

    // Empty sockets, and the stars that land in them one by one.
    const struct {
        Vector2 pos;
        float size;
    } spots[3] = {{{-190.f, 36.f}, 150.f}, {{0.f, 70.f}, 186.f}, {{190.f, 36.f}, 150.f}};
    // Sockets and stars read the same table, so a star lands exactly over its socket. A socket is
    // 78 percent of its star's size, 117 for a star of 150, and so disappears under the star.
    for (int i = 0; i < 3; ++i)
        b::Picture(panel, "Socket_" + std::to_string(i + 1), "ui/star_off", spots[i].pos,
                   {spots[i].size * 0.78f, spots[i].size * 0.78f});
    // The list runs from left to right, so index 1 is the larger star in the middle. The stars are
    // left visible here; showing them one by one is up to the Victory component.
    for (int i = 0; i < 3; ++i)
        v->LIST_STAR[static_cast<size_t>(i)] = b::Picture(panel, "Star_" + std::to_string(i + 1), "ui/star_big",
                                                          spots[i].pos, {spots[i].size, spots[i].size});
    b::Label(panel, "Message", "The barricade held! Every zombie is down.", {0.f, -82.f}, {640.f, 50.f}, pb::Ink(30.f));

    // The two buttons differ in width but are balanced as a pair: Rate spans -305 to -35 and
    // Continue -25 to 305. Changing one width means moving both centres.
    v->buRate =
        pb::WideButton(panel, "Rate", {-170.f, -166.f}, {270.f, 96.f}, "ui/button_yellow", "RATE", "ui/star_on", 34.f);
    v->buContinue = pb::WideButton(panel, "Continue", {140.f, -166.f}, {330.f, 96.f}, "ui/button_green", "CONTINUE",
                                   "icon/next", 34.f);
}

// Follows the victory popup, including the darker dimming, which again needs the frame to exist
// first. The panel is not shifted here, and the large title picture lies inside it.
void BuildGameoverPopup(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "GAME OVER", {720.f, 500.f}, false);
    // The result's title stands where the battle's top bar is: cover the bar well.
    popup->GetComponentInChildren<PopupDim>()->alone = 0.86f;
    auto* g = popup->AddComponent<Gameover>();
    eng::GameObject* panel = parts.panel;
    b::Picture(panel, "Title", "ui/title_defeat", {0.f, 100.f}, {520.f, 130.f});
    b::Label(panel, "Message", "The zombies broke through the barricade.\nArm up and try again!", {0.f, -20.f},
             {600.f, 100.f}, pb::Ink(30.f));
    // Equal widths at mirrored positions: 324 between the centres less 300 of width leaves a gap
    // of 24.
    g->buLevelSelection = pb::WideButton(panel, "LevelSelection", {-162.f, -150.f}, {300.f, 100.f}, "ui/button_yellow",
                                         "MAP", "icon/home", 32.f);
    g->buReplay = pb::WideButton(panel, "Replay", {162.f, -150.f}, {300.f, 100.f}, "ui/button_green", "REPLAY",
                                 "icon/replay", 32.f);
}

// Besides filling the popup, it assigns the UnlockAnnouncement hook at the end. Until this builder
// has run, that hook does not lead to this popup, so it must run before the first unlock is to be
// announced.
void BuildRewardPopup(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "REWARD", {640.f, 520.f}, false);
    auto* r = popup->AddComponent<VictoryReward>();
    eng::GameObject* panel = parts.panel;
    // The ray, the glow and the icon share one centre and are created in that order, which stacks
    // them from back to front.
    r->m_tranOfRay = Ray(panel, {0.f, 64.f}, 440.f);
    b::Picture(panel, "Glow", "ui/glow", {0.f, 64.f}, {300.f, 300.f})->color = {1.f, 0.95f, 0.7f, 0.8f};
    r->imaIcon = b::Picture(panel, "Icon", "ui/gem", {0.f, 64.f}, {200.f, 200.f});
    // The box is passed on separately from the picture's own size of 200 by 200, so resizing the
    // gem picture here does not change it.
    r->vIconBox = {240.f, 200.f};
    r->txtContent = b::Label(panel, "Content", "", {0.f, -88.f}, {500.f, 70.f}, pb::Ink(32.f));
    r->buReceive =
        pb::WideButton(panel, "Receive", {0.f, -180.f}, {320.f, 100.f}, "ui/button_green", "CLAIM", "ui/check", 38.f);
    b::ButtonLook x2;
    x2.face = "ui/button_yellow";
    x2.label = "x2";
    x2.labelSize = 38.f;
    x2.icon = "icon/video";
    x2.iconSize = 58.f;
    // Built like the other widgets even though it starts hidden, so buX2Gem is set and the button
    // only has to be switched on.
    r->buX2Gem = b::MakeButton(panel, "X2Gem", {200.f, 40.f}, {170.f, 96.f}, x2);
    r->buX2Gem->gameObject().SetActive(false);  // offered only while an advertising controller exists

    // Guns and defences announce their unlock here.
    UnlockAnnouncement::Show = &VictoryReward::ShowUnlock;
}

// Builds one page of four day cells. The day texts and values are starting text to be overwritten
// as pages change, which is why the cells are made once and listed in LIST_TRACK.
void BuildCheckInPopup(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "DAILY REWARD", {1100.f, 620.f}, true, {0.f, -10.f});
    auto* c = popup->AddComponent<CheckIn>();
    eng::GameObject* panel = parts.panel;
    c->buClose = parts.close;
    // The animator sits on the panel, so the pop scales the frame's contents but not the popup
    // object.
    c->m_animator = pb::AddPopAnimator(panel);
    b::Label(panel, "Hint", "Come back every day for a bigger reward!", {0.f, 218.f}, {800.f, 40.f}, pb::Ink(26.f));

    for (int i = 0; i < 4; ++i) {
        CheckIn::Track t;
        // Centres are at -384, -128, 128 and 384. With cells 224 wide, the step of 256 leaves gaps
        // of 32.
        const float x = -384.f + 256.f * static_cast<float>(i);
        b::ButtonLook cell;
        cell.face = "ui/day_cell";
        eng::ui::Button* bu = b::MakeButton(panel, "Day_" + std::to_string(i + 1), {x, 14.f}, {224.f, 290.f}, cell);
        t.buGetReward = bu;
        eng::GameObject* o = &bu->gameObject();
        // The claimable day: a golden cell and a "TODAY" tag.
        t.objNote = b::Node(o, "Note");
        // 8 units larger than the plain cell in both directions, so it covers the cell entirely.
        // The note node is made before the icon and texts, so the golden cell stays beneath them.
        b::Picture(t.objNote, "Today", "ui/day_cell_today", {}, {232.f, 298.f}, true);
        // A child of the cell, not of the note, so the rays can be switched separately from the
        // TODAY marking.
        t.objRay = &b::Picture(o, "Ray", "ui/ray", {0.f, -6.f}, {250.f, 250.f})->gameObject();
        t.imaIcon = b::Picture(o, "Icon", "ui/gem", {0.f, -6.f}, {124.f, 124.f});
        t.txtDay = b::Label(o, "Day", "Day 1", {0.f, 112.f}, {190.f, 44.f}, pb::Bright(30.f));
        t.txtValue = b::Label(o, "Value", "+0", {0.f, -96.f}, {190.f, 50.f}, pb::Ink(40.f));
        // Parented to the note so that it appears and disappears with the golden cell. It hangs
        // over the lower edge: the cell ends at -145 and the tag reaches down to -183.
        b::Picture(t.objNote, "Tag", "ui/popup_title_ribbon", {0.f, -150.f}, {236.f, 66.f}, true);
        b::Label(t.objNote, "TagText", "TODAY", {0.f, -144.f}, {150.f, 36.f}, pb::Bright(23.f));
        // The list receives a copy, so the track has to be complete by now. A pointer set on t
        // after this line would not reach the screen.
        c->LIST_TRACK.push_back(t);
    }
    c->buBackPage = b::RoundButton(panel, "BackPage", {-150.f, -250.f}, 84.f, "icon/back");
    c->buNextPage = b::RoundButton(panel, "NextPage", {150.f, -250.f}, 84.f, "icon/next");
    b::Picture(panel, "PagePlate", "ui/counter", {0.f, -250.f}, {150.f, 56.f}, true);
    c->txtCountPage = b::Label(panel, "CountPage", "1/9", {0.f, -248.f}, {130.f, 44.f}, pb::Bright(32.f));
}

}  // namespace barricade::content
