#include "sim/sim_bot.h"

#include <cmath>
#include <cstdlib>

#include "battle/button_choose_weapon.h"
#include "battle/main_code_gameplay.h"
#include "battle/start_level.h"
#include "battle/the_level.h"
#include "battle/the_support_manager.h"
#include "battle/zombie.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/victory_reward.h"

namespace barricade::sim {
namespace {

using Status = BattleController::GAME_STATUS;

// Where a control's middle is on screen; false when it is not shown.
bool ScreenPointOf(const eng::Component* c, eng::Vector2& out) {
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    const auto* w = c->gameObject().GetComponent<eng::ui::Widget>();
    if (!w) return false;
    const eng::Vector3 p = w->ToScreen().Apply(
        eng::Vector3((0.5f - w->pivot.x) * w->size.x, (0.5f - w->pivot.y) * w->size.y, 0.f));
    out = {p.x, p.y};
    return true;
}

// A count printed on a button: -1 for an empty label (the default gun) or none.
int LabelCount(const eng::ui::Text* t) {
    if (!t || t->text.empty()) return -1;
    return std::atoi(t->text.c_str());
}

eng::ui::Text* SupportLabel(eng::GameObject* panel, int i, eng::ui::Button** button) {
    static const char* kNames[] = {"Support_grenade", "Support_freeze", "Support_poison", "Support_big_bomb"};
    eng::GameObject* bu = panel ? panel->FindChild(kNames[i]) : nullptr;
    if (!bu) return nullptr;
    *button = bu->GetComponent<eng::ui::Button>();
    eng::GameObject* value = bu->FindChild("Value");
    return value ? value->GetComponent<eng::ui::Text>() : nullptr;
}

}  // namespace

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

bool SimBot::FindTarget(eng::World& world, Target& out, float& nearestX) const {
    const Zombie* best = nullptr;
    float bestScore = 1e9f;
    nearestX = 1e9f;
    std::vector<const Zombie*> live;
    for (const eng::Component* c : world.updateList()) {
        const auto* z = dynamic_cast<const Zombie*>(c);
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
    for (const Zombie* z : live)
        if ((z->vCURRENT_POS().xy() - best->vCURRENT_POS().xy()).magnitude() < 1.8f) ++out.crowd;
    return true;
}

void SimBot::Feed(eng::World& world) {
    eng::Input& in = world.input();
    // Every tap lasts one frame: lift the finger first.
    if (Release(in)) return;
    if (keyCooldown_ > 0) --keyCooldown_;
    for (eng::Key k : {eng::Key::R, eng::Key::Num1, eng::Key::Num2, eng::Key::Num3, eng::Key::Num4, eng::Key::Num5,
                       eng::Key::Num6})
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
    MainCode_Gameplay* g = MainCode_Gameplay::Instance;
    const eng::Camera* cam = eng::Camera::main();
    if (!g || !cam || g->eGameStatus != Status::playing) return;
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
        switch (supportStep_++) {
            case 1:  // open the support panel
                if (ScreenPointOf(g->buCallSupport, at)) TapScreen(in, at);
                return;
            case 2:
                SupportLabel(g->PANEL_SUPPORT, supportIndex_, &bu);
                if (ScreenPointOf(bu, at)) TapScreen(in, at);
                return;
            case 3: TapScreen(in, toScreen(supportAt_)); return;
            default:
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
            TapScreen(in, toScreen(start->transform().position().xy()));
            return;
        }

    Target t;
    float nearestX = 1e9f;
    if (!FindTarget(world, t, nearestX)) return;

    // 4. Supports on crowds and bosses.
    if (TheSupportManager::Instance && (t.boss || t.crowd >= 5) && world.time() - lastSupport_ >= 4.0) {
        int counts[4];
        for (int i = 0; i < 4; ++i) {
            eng::ui::Button* bu = nullptr;
            counts[i] = LabelCount(SupportLabel(g->PANEL_SUPPORT, i, &bu));
        }
        // grenade 0, freeze 1, poison 2, big bomb 3
        const int order[4] = {3, 0, t.pos.x < -1.f ? 1 : 2, t.pos.x < -1.f ? 2 : 1};
        for (int i : order) {
            if (counts[i] <= 0) continue;
            supportIndex_ = i;
            supportAt_ = t.pos;
            supportStep_ = 1;
            lastSupport_ = world.time();
            Feed(world);
            return;
        }
    }

    // 5. Guns: the last one in the row that still has rounds.
    if (keyCooldown_ == 0) {
        int want = -1, current = -1;
        for (const ButtonChooseWeapon* b : g->LIST_CHOOSE_WEAPON) {
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            if (b->transform().localScale().x > 0.95f) current = b->iIndexOfWeapon;
            const int rounds = LabelCount(b->txtAmmo);
            if (rounds != 0) want = std::max(want, b->iIndexOfWeapon);
        }
        if (want >= 0 && want != current && want < 9) {
            in.KeyDown(static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + want));
            keyCooldown_ = 30;
        }
    }

    // 6. Reload in a quiet moment.
    const float magazine = g->m_WeaponShell.imaBar ? g->m_WeaponShell.imaBar->fillAmount : 1.f;
    if (keyCooldown_ == 0 && magazine > 0.f && magazine < 0.25f && nearestX > 0.f) {
        in.KeyDown(eng::Key::R);
        keyCooldown_ = 150;
        return;
    }

    // 7. Shoot.
    TapScreen(in, toScreen(t.pos));
}

}  // namespace barricade::sim
