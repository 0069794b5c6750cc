/*
 * Plays a battle by itself: it reads the live game objects and turns what it finds into touches
 * and keys on the world's input. Feed hands each call to one of two players, which work down a
 * ladder of concerns (popups, a support under way, the start target, supports, guns, shooting) and
 * usually return at the first one that applies. A touch is pressed in one call and lifted in a
 * later one, so both players deal with the finger before pressing again. A support throw spans
 * several calls and is carried between them by supportStep_, supportIndex_ and supportAt_. The
 * casual player adds drawn delays and aiming errors from rng_, so the order of its draws is part
 * of its behaviour.
 */
#include "sim/sim_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "battle/button_choose_weapon.h"
#include "battle/defense_systems.h"
#include "battle/main_code_gameplay.h"
#include "battle/soldier.h"
#include "battle/start_level.h"
#include "battle/the_level.h"
#include "battle/the_support_manager.h"
#include "battle/zombie.h"
#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/pause.h"
#include "screens/the_ui_manager.h"
#include "screens/victory_reward.h"

namespace barricade::sim {
namespace {

using Status = BattleController::GAME_STATUS;

// Where a control's middle is on screen; false when it is not shown.
bool ScreenPointOf(const eng::Component* c, eng::Vector2& out) {
    // Null is accepted so that callers can pass a lookup's result straight in; on false, `out` is
    // left untouched. The middle is taken relative to the pivot: a 100 x 40 widget with pivot (0,
    // 0) gives the local point (50, 20), and with pivot (0.5, 0.5) it gives (0, 0).
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    const auto* w = c->gameObject().GetComponent<eng::ui::Widget>();
    if (!w) return false;
    const eng::Vector3 p =
        w->ToScreen().Apply(eng::Vector3((0.5f - w->pivot.x) * w->size.x, (0.5f - w->pivot.y) * w->size.y, 0.f));
    out = {p.x, p.y};
    return true;
}

// A count printed on a button: -1 for an empty label (the default gun) or none.
int LabelCount(const eng::ui::Text* t) {
    // Callers treat -1 and 0 differently: a gun with an empty label counts as having rounds, while
    // a support needs a count above 0.
    if (!t || t->text.empty()) return -1;
    return std::atoi(t->text.c_str());
}

// Finds both the button and its count label for support `i`, which must be 0 to 3. When the panel
// or the child is missing, `*button` is not written, so callers set it to null first.
eng::ui::Text* SupportLabel(eng::GameObject* panel, int i, eng::ui::Button** button) {
    static const char* kNames[] = {"Support_grenade", "Support_freeze", "Support_poison", "Support_big_bomb"};
    eng::GameObject* bu = panel ? panel->FindChild(kNames[i]) : nullptr;
    if (!bu) return nullptr;
    *button = bu->GetComponent<eng::ui::Button>();
    eng::GameObject* value = bu->FindChild("Value");
    return value ? value->GetComponent<eng::ui::Text>() : nullptr;
}

// The casual player's numbers (see the header).
constexpr float kReactMin = 0.3f, kReactMax = 0.5f;
constexpr float kTurnMin = 0.1f, kTurnMax = 0.25f;
// A casual target is kept until another noticed zombie is more than this many world units further
// along.
constexpr float kKeepUnits = 1.f;
// On a 720 pixel high screen this is about 27 pixels, and the cut in Normal limits the error to
// about 80 on each axis.
constexpr float kScatter = 0.037f;  // of the screen's height, one standard deviation
// Seconds between taps. kTapMin is also the shortest gap Press accepts, so support steps, at least
// kStepMin apart, are not refused for following one another.
constexpr float kTapMin = 0.25f, kTapMax = 0.4f;
constexpr float kHoldBelow = 0.25f;   // fire interval under which the finger is held
constexpr float kFingerSpeed = 1.2f;  // screen heights a second
constexpr float kNoticeMin = 0.8f, kNoticeMax = 1.5f;
constexpr float kStepMin = 0.3f, kStepMax = 0.6f;
constexpr double kSupportEvery = 8.0;
// The held finger moves by this fixed time step per call, so its speed holds when Feed runs 60
// times per game second.
constexpr float kFrame = 1.f / 60.f;

// Each call takes two draws from the stream. The floor on `u` keeps the logarithm finite: at 1e-6
// the root is about 5.3, which the clamp then cuts to 3.
float Normal(eng::RandomStream& rng) {
    // Box-Muller on (0, 1]; cut at three deviations so a touch never strays across the screen.
    const float u = std::max(rng.value(), 1e-6f), v = rng.value();
    const float n = std::sqrt(-2.f * std::log(u)) * std::cos(6.2831853f * v);
    return std::clamp(n, -3.f, 3.f);
}

eng::Vector2 CentreOf(const Zombie& z) {
    const eng::Transform* centre = z._tranOfCenter ? z._tranOfCenter : &z.transform();
    return centre->position().xy();
}

// The pause popup's resume button when a stray touch has opened it.
eng::ui::Button* ResumeButton() {
    TheUiManager* ui = TheUiManager::Instance;
    if (!ui || !ui->isShowing(POP_UP::pause)) return nullptr;
    for (const TheUiManager::PopUp& p : ui->LIST_POP_UP)
        if (p.ePopup == POP_UP::pause && p.objPopup)
            if (const Pause* pause = p.objPopup->GetComponentInChildren<Pause>()) return pause->buBack;
    return nullptr;
}

// The casual player's test for a zombie worth looking at; it takes null, so a failed cast or an
// empty target can be passed directly.
bool InView(const Zombie* z) { return z && z->ALIVE && z->CheckZombieOnGameplay() && z->isActiveAndEnabled(); }

}  // namespace

std::optional<BotProfile> BotProfileFromName(std::string_view name) {
    if (name == "expert") return BotProfile::expert;
    if (name == "casual") return BotProfile::casual;
    return std::nullopt;
}

const char* NameOf(BotProfile profile) { return profile == BotProfile::casual ? "casual" : "expert"; }

// A fixed odd constant keeps the bot's stream apart from the battle's, which starts from the same seed.
SimBot::SimBot(BotProfile profile, uint64_t seed) : profile_(profile), rng_(seed ^ 0x9e3779b97f4a7c15ull) {}

void SimBot::Feed(eng::World& world) {
    if (profile_ == BotProfile::casual)
        FeedCasual(world);
    else
        FeedExpert(world);
}

// Lifts at the last touch position so the release adds no movement. True means this call was spent
// on lifting, and callers then return, which keeps the release and the next press in separate
// calls.
bool SimBot::Release(eng::Input& in) {
    if (!down_) return false;
    in.TouchUp(in.touchPosition());
    down_ = false;
    return true;
}

bool SimBot::TapScreen(eng::Input& in, eng::Vector2 screen) {
    in.TouchDown(screen);
    down_ = true;
    ++iTaps;
    return true;
}

// Remembers the cast result for each component, including null for those that are not zombies, so
// the expert's scan does not repeat the cast every call. The addresses serve as keys only while
// the world and its structureVersion stay the same.
const Zombie* SimBot::AsZombie(const eng::World& world, const eng::Component* c) {
    if (zombieOfWorld_ != &world || zombieOfVersion_ != world.structureVersion()) {
        zombieOf_.clear();
        zombieOfWorld_ = &world;
        zombieOfVersion_ = world.structureVersion();
    }
    auto [it, added] = zombieOf_.try_emplace(c, nullptr);
    if (added) it->second = dynamic_cast<const Zombie*>(c);
    return it->second;
}

// The lowest score wins. A boss at x 5 scores 3 and beats a zombie at 3.5, but loses to one at
// 2.9. `nearestX` is the plain smallest x without the boss bonus; with nobody in view it stays at
// 1e9 and `out` is unchanged.
bool SimBot::FindTarget(eng::World& world, Target& out, float& nearestX) {
    const Zombie* best = nullptr;
    float bestScore = 1e9f;
    nearestX = 1e9f;
    std::vector<const Zombie*> live;
    for (const eng::Component* c : world.updateList()) {
        const Zombie* z = c ? AsZombie(world, c) : nullptr;
        if (!z || !z->ALIVE || !z->CheckZombieOnGameplay() || !z->isActiveAndEnabled()) continue;
        live.push_back(z);
        const float x = z->vCURRENT_POS().x;
        nearestX = std::min(nearestX, x);
        // A boss counts as two units nearer than it is.
        const float score = x - (z->IsBoss() ? 2.f : 0.f);
        if (score < bestScore) {
            bestScore = score;
            best = z;
        }
    }
    if (!best) return false;
    const eng::Transform* centre = best->_tranOfCenter ? best->_tranOfCenter : &best->transform();
    out.pos = centre->position().xy();
    out.boss = best->IsBoss();
    out.crowd = 0;
    // The target is at distance zero from itself, so a lone zombie has a crowd of 1 and a crowd of
    // 5 means four others within 1.8 units.
    for (const Zombie* z : live)
        if ((z->vCURRENT_POS().xy() - best->vCURRENT_POS().xy()).magnitude() < 1.8f) ++out.crowd;
    return true;
}

void SimBot::FeedExpert(eng::World& world) {
    eng::Input& in = world.input();
    // Every tap lasts one frame: lift the finger first.
    if (Release(in)) return;
    // Counted in calls that get past the release above. While the bot taps steadily, every second
    // call only lifts the finger, so a cooldown of 30 lasts about 60 calls.
    if (keyCooldown_ > 0) --keyCooldown_;
    for (eng::Key k :
         {eng::Key::R, eng::Key::Num1, eng::Key::Num2, eng::Key::Num3, eng::Key::Num4, eng::Key::Num5, eng::Key::Num6})
        if (in.GetKey(k)) in.KeyUp(k);

    // 1. The reward popup.
    if (VictoryReward* vr = VictoryReward::Instance) {
        eng::Vector2 at;
        if (vr->gameObject().activeInHierarchy() && ScreenPointOf(vr->buReceive, at)) {
            TapScreen(in, at);
            bReceivedReward = true;
            return;
        }
    }
    // Handled ahead of the status test below, so the popup is closed whatever status the battle
    // reports.
    if (eng::Vector2 at; ScreenPointOf(ResumeButton(), at)) {
        TapScreen(in, at);
        return;
    }
    MainCode_Gameplay* g = MainCode_Gameplay::Instance;
    const eng::Camera* cam = eng::Camera::main();
    if (!g || !cam || g->eGameStatus != Status::playing) return;
    // A speed press takes two calls, one down and one up: with iSpeedPresses at 2 the calls go
    // down, up, down, up before anything else in the battle is done.
    if (in.GetKey(eng::Key::Tab)) {
        in.KeyUp(eng::Key::Tab);
        return;
    }
    if (iSpeedPresses > 0) {
        in.KeyDown(eng::Key::Tab);
        --iSpeedPresses;
        return;
    }
    auto toScreen = [cam](eng::Vector2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0.f}); };

    // 2. A support on its way.
    if (supportStep_ > 0) {
        eng::Vector2 at;
        eng::ui::Button* bu = nullptr;
        // The step advances even when its button cannot be found, so the sequence always reaches
        // its end instead of waiting on a missing control. The calls between steps lift the
        // finger.
        switch (supportStep_++) {
            case 1:  // open the support panel
                if (ScreenPointOf(g->buCallSupport, at)) TapScreen(in, at);
                return;
            case 2:
                SupportLabel(g->PANEL_SUPPORT, supportIndex_, &bu);
                if (ScreenPointOf(bu, at)) TapScreen(in, at);
                return;
            case 3:
                TapScreen(in, toScreen(supportAt_));
                return;
            default:
                // The last step closes the panel if it is still open and counts the run as
                // finished.
                supportStep_ = 0;
                if (g->PANEL_SUPPORT && g->PANEL_SUPPORT->activeInHierarchy() && ScreenPointOf(g->buCallSupport, at))
                    TapScreen(in, at);
                ++iSupportThrows;
                return;
        }
    }

    // 3. The start target.
    if (TheLevel* level = TheLevel::Instance)
        if (StartLevel* start = level->gameObject().GetComponentInChildren<StartLevel>()) {
            // Repeats until the start target is gone, and nothing below runs before then.
            TapScreen(in, toScreen(start->transform().position().xy()));
            return;
        }

    Target t;
    float nearestX = 1e9f;
    if (!FindTarget(world, t, nearestX)) return;

    // 4. Supports on crowds and bosses.
    if (TheSupportManager::Instance && (t.boss || t.crowd >= 5) && world.time() - lastSupport_ >= 4.0) {
        // Reached for a boss or a crowd of at least five, and not within 4 seconds of game time
        // since the last support was chosen.
        int counts[4];
        for (int i = 0; i < 4; ++i) {
            eng::ui::Button* bu = nullptr;
            counts[i] = LabelCount(SupportLabel(g->PANEL_SUPPORT, i, &bu));
        }
        // grenade 0, freeze 1, poison 2, big bomb 3
        const int order[4] = {3, 0, t.pos.x < -1.f ? 1 : 2, t.pos.x < -1.f ? 2 : 1};
        // The first kind in stock is taken. With only one freeze and one poison left, a target at
        // x -2 gets the freeze and one at x 0 gets the poison.
        for (int i : order) {
            if (counts[i] <= 0) continue;
            supportIndex_ = i;
            supportAt_ = t.pos;
            supportStep_ = 1;
            lastSupport_ = world.time();
            // Runs step 1 in this same call. It goes one level deep, because the support branch
            // above returns as soon as supportStep_ is set.
            FeedExpert(world);
            return;
        }
    }

    // 5. Guns: the last one in the row that still has rounds.
    if (keyCooldown_ == 0) {
        // The gun in hand is recognised by its button's larger scale. Labels "", "0", "12", "0" on
        // guns 0 to 3 give `want` 2, since an empty label is not zero rounds.
        int want = -1, current = -1;
        for (const ButtonChooseWeapon* b : g->LIST_CHOOSE_WEAPON) {
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            if (b->transform().localScale().x > 0.95f) current = b->iIndexOfWeapon;
            const int rounds = LabelCount(b->txtAmmo);
            if (rounds != 0) want = std::max(want, b->iIndexOfWeapon);
        }
        if (want >= 0 && want != current && want < 9) {
            // Relies on the number keys being consecutive: index 2 gives Num3. There is no return
            // here, so the same call goes on to shoot.
            in.KeyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + want));
            keyCooldown_ = 30;
        }
    }

    // 6. Reload in a quiet moment.
    const float magazine = g->m_WeaponShell.imaBar ? g->m_WeaponShell.imaBar->fillAmount : 1.f;
    // Reloads a nearly empty magazine only while no zombie has come to x 0 or below. A missing bar
    // reads as full and so causes no reload.
    if (keyCooldown_ == 0 && magazine > 0.f && magazine < 0.25f && nearestX > 0.f) {
        in.KeyDown(eng::Key::R);
        keyCooldown_ = 150;
        return;
    }

    // 7. Shoot.
    TapScreen(in, toScreen(t.pos));
}

// ---- the casual player ------------------------------------------------------------

bool SimBot::Press(eng::Input& in, eng::Vector2 screen, double now) {
    // One thumb: never two touches closer than the quickest tap.
    if (now - lastPress_ < kTapMin) return false;
    lastPress_ = now;
    return TapScreen(in, screen);
}

// Both axes scale by the height, so an offset of 0.05 is 36 pixels either way on a 720 pixel high
// screen. It draws nothing itself: callers renew aimOffset_ first, and a held finger keeps one
// offset between redraws.
eng::Vector2 SimBot::Scatter(eng::Vector2 screen, const eng::Input& in) {
    const float h = in.screenSize().y;
    return {std::clamp(screen.x + aimOffset_.x * h, 0.f, in.screenSize().x),
            std::clamp(screen.y + aimOffset_.y * h, 0.f, h)};
}

// Adds to `biting`, so the caller must start it at zero; zombies not yet noticed count too.
// Returns null when nobody has been noticed and also on the call in which the target changes.
const Zombie* SimBot::CasualTarget(eng::World& world, int& biting) {
    const double now = world.time();
    std::vector<const Zombie*> live;
    for (const eng::Component* c : world.updateList()) {
        const auto* z = dynamic_cast<const Zombie*>(c);
        if (!InView(z)) continue;
        live.push_back(z);
        if (z->eStatus == Zombie::ZOMBIE_STATUS::attack) ++biting;
        // A zombie first seen now is noticed a moment later.
        if (!readyAt_.count(z)) readyAt_[z] = now + rng_.Range(kReactMin, kReactMax);
    }
    // Pooled zombies come back as new ones: forget those out of view.
    for (auto it = readyAt_.begin(); it != readyAt_.end();)
        it = std::find(live.begin(), live.end(), it->first) == live.end() ? readyAt_.erase(it) : std::next(it);

    const Zombie* nearest = nullptr;
    for (const Zombie* z : live)
        if (readyAt_[z] <= now && (!nearest || z->vCURRENT_POS().x < nearest->vCURRENT_POS().x)) nearest = z;
    // Keeps the eyes from jumping between zombies walking abreast. A target at x 3.0 stays when
    // another reaches 2.4, but is dropped when one reaches 1.8.
    const bool keep = target_ && std::find(live.begin(), live.end(), target_) != live.end() &&
                      readyAt_[target_] <= now && nearest &&
                      target_->vCURRENT_POS().x <= nearest->vCURRENT_POS().x + kKeepUnits;
    if (!keep && nearest != target_) {
        target_ = nearest;
        // Taking the later time means a new target can lengthen a wait already running but not
        // shorten it.
        if (target_) nextShotAt_ = std::max(nextShotAt_, now + rng_.Range(kTurnMin, kTurnMax));
        return nullptr;  // the eyes move first
    }
    return target_;
}

void SimBot::FeedCasual(eng::World& world) {
    eng::Input& in = world.input();
    const double now = world.time();
    // Ends a hold as well as a tap. True means the finger was lifted in this call, so a new press
    // has to wait for the next one.
    auto lift = [&] {
        holding_ = false;
        return Release(in);
    };
    // A tap lasts one frame; a held finger stays down.
    if (down_ && !holding_) {
        Release(in);
        return;
    }

    // The reward popup, pressed about a second after it shows (game time stands still under a popup).
    if (VictoryReward* vr = VictoryReward::Instance) {
        eng::Vector2 at;
        if (vr->gameObject().activeInHierarchy() && ScreenPointOf(vr->buReceive, at)) {
            if (lift()) return;
            // Drawn once and then kept, so later calls wait for the same moment; zero marks that
            // no moment is set.
            if (nextStepAt_ <= 0.0) nextStepAt_ = world.realtime() + rng_.Range(0.8f, 1.3f);
            if (world.realtime() >= nextStepAt_) {
                // Goes round Press on purpose: its gap is measured in game time, which does not
                // advance here.
                TapScreen(in, at);
                bReceivedReward = true;
                nextStepAt_ = 0.0;
            }
            return;
        }
    }
    if (eng::Vector2 at; ScreenPointOf(ResumeButton(), at)) {
        if (!lift()) TapScreen(in, at);
        return;
    }
    MainCode_Gameplay* g = MainCode_Gameplay::Instance;
    const eng::Camera* cam = eng::Camera::main();
    if (!g || !cam || g->eGameStatus != Status::playing) {
        // A held finger must not stay down once the battle stops.
        lift();
        return;
    }
    auto toScreen = [cam](eng::Vector2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0.f}); };

    // A support on its way, one step of the panel at a time.
    if (supportStep_ > 0) {
        if (lift() || now < nextStepAt_) return;
        nextStepAt_ = now + rng_.Range(kStepMin, kStepMax);
        eng::Vector2 at;
        eng::ui::Button* bu = nullptr;
        switch (supportStep_++) {
            case 1:
                if (ScreenPointOf(g->buCallSupport, at)) Press(in, at, now);
                return;
            case 2:
                SupportLabel(g->PANEL_SUPPORT, supportIndex_, &bu);
                if (ScreenPointOf(bu, at)) Press(in, at, now);
                return;
            // If the zombie has left view, the place stored when the support was chosen is used.
            case 3:
                // Where the zombie is now, not where it was when he decided.
                if (InView(target_)) supportAt_ = CentreOf(*target_);
                aimOffset_ = {Normal(rng_) * kScatter, Normal(rng_) * kScatter};
                Press(in, Scatter(toScreen(supportAt_), in), now);
                return;
            default:
                supportStep_ = 0;
                if (g->PANEL_SUPPORT && g->PANEL_SUPPORT->activeInHierarchy() && ScreenPointOf(g->buCallSupport, at))
                    Press(in, at, now);
                ++iSupportThrows;
                return;
        }
    }

    // The start target.
    if (TheLevel* level = TheLevel::Instance)
        if (StartLevel* start = level->gameObject().GetComponentInChildren<StartLevel>()) {
            // The next tap is scheduled only after a press that went through; a refused one is
            // tried again on the next call.
            if (now >= nextShotAt_ && Press(in, toScreen(start->transform().position().xy()), now))
                nextShotAt_ = now + rng_.Range(kTapMin, kTapMax);
            return;
        }

    // Guns: an empty gun, or a better one left in the row, is noticed late; then its button is pressed.
    int want = -1, current = -1;
    const GunData* inHand = nullptr;
    ButtonChooseWeapon* wanted = nullptr;
    for (ButtonChooseWeapon* b : g->LIST_CHOOSE_WEAPON) {
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        if (b->transform().localScale().x > 0.95f) current = b->iIndexOfWeapon, inHand = b->GUN_DATA;
        if (LabelCount(b->txtAmmo) != 0 && b->iIndexOfWeapon > want) want = b->iIndexOfWeapon, wanted = b;
    }
    if (want >= 0 && want != current) {
        // The delay is drawn when the wanted gun changes, not on every call, and the player keeps
        // shooting the old gun until it is over.
        if (switchTo_ != want) switchTo_ = want, switchAt_ = now + rng_.Range(kNoticeMin, kNoticeMax);
        eng::Vector2 at;
        if (now >= switchAt_ && ScreenPointOf(wanted->buChoose, at)) {
            // Both ways out leave switchTo_ set, so the switch is retried on the next call without
            // a new delay.
            if (lift() || !Press(in, at, now)) return;
            ++iGunSwitches;
            switchTo_ = -1;
            nextShotAt_ = std::max(nextShotAt_, now + rng_.Range(kTurnMin, kTurnMax));
            return;
        }
    } else {
        switchTo_ = -1;
    }

    int biting = 0;
    const Zombie* previous = target_;
    const Zombie* t = CasualTarget(world, biting);
    // A new target always ends the hold, so the finger does not drag across the screen from one
    // zombie to the next.
    if (!t || t != previous) {
        lift();
        return;
    }

    // Supports only when the line is in trouble.
    const DefenseSystems* line = Soldier::Instance ? Soldier::Instance->DEFENSE_MANAGER.get() : nullptr;
    // No line, or a line with no total, counts as undamaged, which leaves three biting zombies as
    // the only reason to call a support. At a defence of 0.4 one is enough.
    const float defence = line && line->fTotalDefense > 0.f ? line->GetFactorDefense() : 1.f;
    if (TheSupportManager::Instance && ((biting >= 1 && defence < 0.5f) || biting >= 3) &&
        now - lastSupport_ >= kSupportEvery) {
        // Takes the first kind in stock in panel order, unlike the expert, who weighs them by
        // position.
        for (int i = 0; i < 4; ++i) {
            eng::ui::Button* bu = nullptr;
            if (LabelCount(SupportLabel(g->PANEL_SUPPORT, i, &bu)) <= 0) continue;
            supportIndex_ = i;
            supportAt_ = CentreOf(*t);
            supportStep_ = 1;
            lastSupport_ = now;
            // The panel is opened only after a pause, and the finger comes up now so that it is
            // not still firing by then.
            nextStepAt_ = now + rng_.Range(kStepMin, kStepMax);
            lift();
            return;
        }
    }

    // Shoot: tap slow guns, hold the finger on fast ones.
    const eng::Vector2 aim = toScreen(CentreOf(*t));
    // A gun firing every 0.1 s is held, one at exactly 0.25 s is tapped, and so is a gun whose
    // data is unknown.
    const bool hold = inHand && inHand->fTimeloadOrBullet < kHoldBelow;
    if (!hold) {
        // The gap is tested before the draws, so random numbers are spent only on a shot that
        // Press will accept.
        if (lift() || now < nextShotAt_ || now - lastPress_ < kTapMin) return;
        aimOffset_ = {Normal(rng_) * kScatter, Normal(rng_) * kScatter};
        Press(in, Scatter(aim, in), now);
        nextShotAt_ = now + rng_.Range(kTapMin, kTapMax);
        return;
    }
    if (!holding_) {
        // The same gap test is needed here because holding_ is set below without looking at
        // Press's result.
        if (now < nextShotAt_ || now - lastPress_ < kTapMin) return;
        aimOffset_ = {Normal(rng_) * kScatter, Normal(rng_) * kScatter};
        aimRedrawAt_ = now + rng_.Range(kTapMin, kTapMax);
        finger_ = Scatter(aim, in);
        Press(in, finger_, now);
        holding_ = true;
        return;
    }
    // The thumb wobbles and follows its zombie at its own pace.
    if (now >= aimRedrawAt_) {
        aimOffset_ = {Normal(rng_) * kScatter, Normal(rng_) * kScatter};
        aimRedrawAt_ = now + rng_.Range(kTapMin, kTapMax);
    }
    const eng::Vector2 to = Scatter(aim, in) - finger_;
    // On a 720 pixel high screen a step is 14.4 pixels, so a point 36 pixels away is reached in
    // three calls: 14.4, 14.4 and 7.2. The short-distance branch also keeps a distance of zero out
    // of the division.
    const float step = kFingerSpeed * in.screenSize().y * kFrame, dist = to.magnitude();
    finger_ = dist <= step ? finger_ + to : finger_ + to * (step / dist);
    in.TouchMove(finger_);
}

}  // namespace barricade::sim
