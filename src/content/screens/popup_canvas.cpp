// The popup canvas: one object per popup, in the order of the POP_UP values.
#include <string>

#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"
#include "content/screens/ui_build.h"
#include "data/the_data_manager.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/about_us.h"
#include "screens/accessibility_panel.h"
#include "screens/loading.h"
#include "screens/note.h"
#include "screens/pad_focus_frame.h"
#include "screens/rate.h"
#include "screens/setting.h"
#include "screens/the_ui_manager.h"
#include "screens/video_reward.h"

namespace barricade::content {

namespace {

using eng::Vector2;
using POP_UP = TheUiManager::POP_UP;
namespace b = build;

// Plain ink text without an outline, for reading on a panel. The default of 34 serves the note and
// rate popups; longer texts pass a smaller size, such as 28 in the about popup.
b::TextStyle BodyText(float size = 34.f) {
    b::TextStyle st;
    st.size = size;
    st.color = b::kInk;
    st.outline = 0.f;
    return st;
}

// Builds the widgets and hands each to the Setting component on the popup's root. No listener is
// attached here, so what a press does is up to Setting, and a button left unassigned would be out
// of its reach.
void BuildSetting(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "SETTINGS", {780.f, 600.f}, true);
    auto* s = popup->AddComponent<Setting>();
    s->buBack = parts.close;
    // Both pairs are ordered off first, then on, so the on sprite is at index 1. Keep music and
    // sound in the same order.
    s->music = {eng::SpriteAtlas::Get("screens/switch_music_off"), eng::SpriteAtlas::Get("screens/switch_music_on")};
    s->sound = {eng::SpriteAtlas::Get("screens/switch_sound_off"), eng::SpriteAtlas::Get("screens/switch_sound_on")};

    // The two switches: a round face and its state written under it.
    eng::GameObject* panel = parts.panel;
    b::Picture(panel, "SwitchBoard", "ui/panel_dark", {0.f, 88.f}, {600.f, 230.f}, true)->color = {1, 1, 1, 0.55f};
    // The label comes back through the reference parameter and the button through the return
    // value, so one call fills both fields of a switch. The label is a child of the button and
    // moves with it: 100 below a button centred at 112 puts it at 12 in the panel.
    auto makeSwitch = [&](const char* name, float x, eng::ui::Text*& label) {
        b::ButtonLook look;
        look.face = "screens/switch_music_on";
        // The face is round, so it is drawn whole instead of being stretched from its borders like
        // the wide buttons.
        look.sliced = false;
        eng::ui::Button* bu = b::MakeButton(panel, name, {x, 112.f}, {150.f, 150.f}, look);
        b::TextStyle st;
        st.size = 30.f;
        label = b::Label(&bu->gameObject(), "Label", "", {0.f, -100.f}, {240.f, 40.f}, st);
        return bu;
    };
    s->buMusic = makeSwitch("Music", -150.f, s->txtMusic);
    s->buSound = makeSwitch("Sound", 150.f, s->txtSound);

    // The width is a parameter because the rows differ. Two buttons of 290 at -150 and 150 leave a
    // gap of 10; three of 236 at -244, 0 and 244 leave gaps of 8 and reach 362 from the centre,
    // inside the panel's half width of 390.
    auto wide = [&](const char* name, Vector2 pos, float w, std::string_view face, const char* label,
                    std::string_view icon) {
        b::ButtonLook look;
        look.face = face;
        look.label = label;
        look.labelSize = 22.f;
        look.icon = icon;
        look.iconSize = 48.f;
        return b::MakeButton(panel, name, pos, {w, 92.f}, look);
    };
    s->buFacebook = wide("Facebook", {-150.f, -92.f}, 290.f, "ui/button_blue", "FOLLOW US", "screens/icon_heart");
    s->buLikeUs = wide("LikeUs", {150.f, -92.f}, 290.f, "ui/button_yellow", "RATE US", "ui/star_on");
    s->buReport = wide("Report", {-244.f, -196.f}, 236.f, "ui/button_green", "REPORT", "icon/mail");
    s->buAbout = wide("About", {0.f, -196.f}, 236.f, "ui/button_green", "ABOUT", "icon/info");
    s->buMoregame = wide("MoreGame", {244.f, -196.f}, 236.f, "ui/button_green", "GAMES", "icon/play");
    // Between the two switches: the way to the comfort options.
    s->buAccessibility = b::RoundButton(panel, "Accessibility", {0.f, 112.f}, 96.f, "icon/settings");
    b::TextStyle st;
    st.size = 24.f;
    b::Label(&s->buAccessibility->gameObject(), "Label", "OPTIONS", {0.f, -76.f}, {120.f, 32.f}, st);
}

// One wide switch per comfort option, its state in its label.
void BuildAccessibility(eng::GameObject* popup) {
    // The popup's own close button serves as the way back, so the panel below holds nothing but
    // options.
    auto parts = b::PopupFrame(popup, "ACCESSIBILITY", {720.f, 600.f}, true);
    auto* a = popup->AddComponent<AccessibilityPanel>();
    a->buBack = parts.close;
    // The loop is bound by the panel's own constant, so the buttons and labels always match its
    // arrays in number, and index i means the same option in both.
    for (size_t i = 0; i < AccessibilityPanel::kOptions; ++i) {
        b::ButtonLook look;
        look.face = "ui/button_blue";
        // A blank placeholder: the real wording depends on the option's state and is written
        // through txtOption.
        look.label = " ";
        look.labelSize = 30.f;
        // Rows are 105 apart and 90 tall, leaving 15 between them: the first is centred at 150,
        // the second at 45, the third at -60. A fourth would end at -210, but a fifth would reach
        // -315, past the panel's lower edge at -300.
        const float y = 150.f - 105.f * static_cast<float>(i);
        a->buOption[i] = b::MakeButton(parts.panel, "Option_" + std::to_string(i), {0.f, y}, {520.f, 90.f}, look);
        a->txtOption[i] = b::ButtonLabel(a->buOption[i]);
    }
}

// The frame is asked for no close button, so Back and Done are the two ways out built here. The
// content starts empty because the same popup serves different messages.
void BuildNote(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "NOTICE", {700.f, 420.f}, false);
    auto* n = popup->AddComponent<Note>();
    n->txtContent = b::Label(parts.panel, "Content", "", {0.f, 40.f}, {560.f, 150.f}, BodyText());
    b::ButtonLook back;
    back.face = "ui/button_red";
    back.label = "BACK";
    back.labelSize = 34.f;
    n->buBack = b::MakeButton(parts.panel, "Back", {-140.f, -120.f}, {230.f, 96.f}, back);
    b::ButtonLook done;
    done.label = "OK";
    done.labelSize = 34.f;
    n->buDone = b::MakeButton(parts.panel, "Done", {140.f, -120.f}, {230.f, 96.f}, done);
}

// Logo, text and buttons are all stored in the AboutUs component, which gives them their content
// and behaviour; the text is empty until then.
void BuildAboutUs(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "ABOUT US", {760.f, 580.f}, true);
    auto* a = popup->AddComponent<AboutUs>();
    a->buBack = parts.close;
    a->imaLogo = b::Picture(parts.panel, "Logo", "ui/logo", {0.f, 120.f}, {380.f, 180.f});
    a->txtContent = b::Label(parts.panel, "Content", "", {0.f, -40.f}, {620.f, 110.f}, BodyText(28.f));
    b::ButtonLook reset;
    reset.face = "ui/button_red";
    reset.label = "RESET GAME";
    reset.labelSize = 24.f;
    reset.icon = "icon/replay";
    reset.iconSize = 54.f;
    // This button and the one beside it are 320 wide and centred 168 from the middle, so they
    // stand 16 apart and end at 328, inside the panel's half width of 380.
    a->buResetGame = b::MakeButton(parts.panel, "ResetGame", {-168.f, -180.f}, {320.f, 96.f}, reset);
    b::ButtonLook more;
    more.face = "ui/button_blue";
    more.label = "MORE GAMES";
    more.labelSize = 24.f;
    more.icon = "icon/play";
    more.iconSize = 54.f;
    a->buMoregame = b::MakeButton(parts.panel, "MoreGame", {168.f, -180.f}, {320.f, 96.f}, more);
}

// Both answers start with a blank label, and the component receives the labels as well as the
// buttons, so it can word the question and its answers itself.
void BuildRate(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "RATE US", {700.f, 440.f}, false);
    auto* r = popup->AddComponent<Rate>();
    b::Picture(parts.panel, "Stars", "ui/stars_3", {0.f, 92.f}, {300.f, 124.f});
    r->txtContent = b::Label(parts.panel, "Content", "", {0.f, -14.f}, {600.f, 70.f}, BodyText());
    b::ButtonLook no;
    no.face = "ui/button_gray";
    no.label = " ";
    no.labelSize = 30.f;
    r->buNot = b::MakeButton(parts.panel, "Not", {-150.f, -130.f}, {260.f, 96.f}, no);
    b::ButtonLook yes;
    yes.label = " ";
    yes.labelSize = 30.f;
    r->buYes = b::MakeButton(parts.panel, "Yes", {150.f, -130.f}, {260.f, 96.f}, yes);
    // The labels belong to the buttons, so they can be fetched only after both buttons have been
    // made.
    r->txtNot = b::ButtonLabel(r->buNot);
    r->txtYes = b::ButtonLabel(r->buYes);
}

// Four gifts in a row; the lit one glows (the glow is each button's first child).
void BuildVideoReward(eng::GameObject* popup) {
    auto parts = b::PopupFrame(popup, "FREE GIFTS", {1000.f, 520.f}, true);
    auto* v = popup->AddComponent<VideoReward>();
    v->buClose = parts.close;
    b::Label(parts.panel, "Hint", "Watch a supply drop for each gift. They open one after another!", {0.f, 170.f},
             {860.f, 40.f}, BodyText(26.f));
    // VideoReward has four separate fields instead of an array. Taking their addresses lets one
    // loop fill them: gifts[0] points at buWacthAds1, so the order here decides which gift each
    // field stands for.
    eng::ui::Button** gifts[] = {&v->buWacthAds1, &v->buWacthAds2, &v->buWacthAds3, &v->buWacthAds4};
    // k counts from 1 because it names the objects and picks the sprites, from ui/gift_pack_1 to
    // ui/gift_pack_4. Positions and the array use k - 1.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        b::ButtonLook cell;
        cell.face = "ui/day_cell";
        // Gives -345, -115, 115 and 345, a row centred on the panel. Cells 206 wide at steps of
        // 230 leave 24 between them, and the outer ones end at 448, inside the half width of 500.
        const float x = -345.f + 230.f * static_cast<float>(k - 1);
        eng::ui::Button* bu = b::MakeButton(parts.panel, "Gift_" + n, {x, -32.f}, {206.f, 290.f}, cell);
        eng::GameObject* o = &bu->gameObject();
        // Add this before the other pictures: the glow is known by being the first child, so a
        // child put ahead of it would be taken for the glow. At 230 it is wider than the cell and
        // shows 12 beyond each side.
        b::Picture(o, "Glow", "ui/ray", {0.f, 0.f}, {230.f, 230.f});
        b::Picture(o, "Icon", "ui/gift_pack_" + n, {0.f, 0.f}, {132.f, 132.f});
        b::TextStyle title;
        title.size = 30.f;
        b::Label(o, "Title", "GIFT " + n, {0.f, 110.f}, {180.f, 44.f}, title);
        b::Picture(o, "Video", "icon/video", {0.f, -104.f}, {64.f, 64.f});
        *gifts[k - 1] = bu;
    }
}

// Uses no popup frame, just one picture larger than the canvas, so the bars of a wider window are
// covered too.
void BuildLoading(eng::GameObject* popup) {
    auto* cover =
        b::Picture(popup, "Cover", "ui/white", {}, {eng::ui::Canvas::kWidth * 1.5f, eng::ui::Canvas::kHeight * 1.5f});
    auto* l = popup->AddComponent<Loading>();
    l->imaLoading = cover;
    // The starting colour is read from the component, so Loading must be added first. Cover and
    // component then agree from the start instead of the picture showing its default colour.
    cover->color = l->clCurrentColor;
    // While the cover is active it takes the presses, so nothing beneath it can be clicked during
    // a scene change.
    cover->raycastTarget = true;
}

}  // namespace

// The hook is installed before the check for an existing manager, so it is set again on every
// call, while the objects below are built once. The lambda captures nothing and finds the manager
// and the world when it runs, so it holds no pointer that could go stale.
void AddUiManager(eng::World& world) {
    // The reset returns to the title through the scene manager, with its fade.
    TheDataManager::hooks().loadScene = [](const std::string& name) {
        const auto scene = EnumFromName<TheUiManager::SCENE>(name);
        // Both conditions are needed: without a manager, or for a name that is no SCENE value, the
        // current world loads the scene directly. With no current world either, the call does
        // nothing.
        if (TheUiManager::Instance && scene)
            TheUiManager::Instance->LoadScene(*scene);
        else if (eng::World* w = eng::World::Current())
            w->LoadScene(name);
    };
    if (TheUiManager::Instance) return;
    eng::GameObject* root = world.CreateObject("TheUiManager");
    auto* ui = root->AddComponent<TheUiManager>();
    root->AddComponent<PadFocusFrame>()->sprite = eng::SpriteAtlas::Get("ui/tutorial_frame");

    eng::GameObject* canvasObj = world.CreateObject("CanvasOfPopup", root);
    ui->m_CanvasOfPopup = canvasObj->AddComponent<eng::ui::Canvas>();
    // Popups lie under the advertising canvas, whose order is 400, so a supply drop started from a
    // popup covers it.
    ui->m_CanvasOfPopup->sortingOrder = 200;

    // A camera behind every other one, painting the bars around the 16:9 picture.
    ui->m_BlackCamera = eng::Template("BlackCamera", [](eng::GameObject& o) {
        // With drawWorld off, this camera only clears to black. Its depth of -100 puts it before
        // the others, which then paint over all but the bars.
        auto* cam = o.AddComponent<eng::Camera>();
        cam->depth = -100.f;
        cam->backgroundColor = eng::Color::black();
        cam->clearBackground = true;
        cam->drawWorld = false;
    });

    // Ties an id to the name of its object. The name only labels the object as Popup_ plus the
    // name; the switch below goes by id.
    struct Entry {
        POP_UP id;
        const char* name;
    };
    // The row for value 4 is there to keep the order without a gap: setting is row 0, the empty
    // entry row 4 and victory comes right after it. Objects and list entries are created in this
    // order, so add new popups where their value belongs.
    constexpr Entry kPopups[] = {
        {POP_UP::setting, "setting"},
        {POP_UP::pause, "pause"},
        {POP_UP::note, "note"},
        {POP_UP::about_us, "about_us"},
        {static_cast<POP_UP>(4), "unused"},
        {POP_UP::victory, "victory"},
        {POP_UP::gameover, "gameover"},
        {POP_UP::rate, "rate"},
        {POP_UP::video_reward, "video_reward"},
        {POP_UP::loading, "loading"},
        {POP_UP::reward, "reward"},
        {POP_UP::check_in, "check_in"},
        {POP_UP::accessibility, "accessibility"},
    };
    for (const Entry& e : kPopups) {
        // Each popup is a direct child of the canvas and is created in table order. The builders
        // receive an active object and need not hide it themselves.
        eng::GameObject* popup = world.CreateObject(std::string("Popup_") + e.name, canvasObj);
        switch (e.id) {
            case POP_UP::setting:
                BuildSetting(popup);
                break;
            case POP_UP::pause:
                BuildPausePopup(popup);
                break;
            case POP_UP::note:
                BuildNote(popup);
                break;
            case POP_UP::about_us:
                BuildAboutUs(popup);
                break;
            case POP_UP::victory:
                BuildVictoryPopup(popup);
                break;
            case POP_UP::gameover:
                BuildGameoverPopup(popup);
                break;
            case POP_UP::rate:
                BuildRate(popup);
                break;
            case POP_UP::video_reward:
                BuildVideoReward(popup);
                break;
            case POP_UP::loading:
                BuildLoading(popup);
                break;
            case POP_UP::reward:
                BuildRewardPopup(popup);
                break;
            case POP_UP::check_in:
                BuildCheckInPopup(popup);
                break;
            case POP_UP::accessibility:
                BuildAccessibility(popup);
                break;
            // A new row without a case of its own also lands here and gives an empty popup, with
            // no error to show for it.
            default:
                break;  // value 4 holds an object that is never shown
        }
        // Hidden only after its builder has run, so every popup starts closed, whichever builder
        // made it.
        popup->SetActive(false);
        // The list pairs id and object, and takes the empty entry for value 4 too, so it has as
        // many entries as the table.
        ui->LIST_POP_UP.push_back({e.id, popup});
    }
}

}  // namespace barricade::content
