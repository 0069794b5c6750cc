// A whole boss level, headless, won by a scripted player who shoots the
// zombie nearest the line and throws a support every few seconds through the
// battle screen's support panel: big bombs at the boss, grenades and poison
// into crowds, freeze when the crowd reaches the line. It lets the boss throw
// before it fires at it, so the battle shows the boss's shots as well.
#include "../battle2/battle2_env.h"
#include "battle/flying_zombie.h"
#include "battle/the_support_manager.h"
#include "battle/zombie_boss.h"
#include "data/save_file.h"

namespace battle3_test {
namespace {

using barricade::TheEventManager;
using barricade::Zombie;
using battle2_test::GAME_STATUS;
using battle2_test::GameplayTest;
using battle2_test::SOUND;
using SUPPORT = barricade::TheEnumManager::SUPPORT;
using WEAPON = barricade::TheEnumManager::WEAPON;
using DEFENSE = barricade::TheEnumManager::DEFENSE;
using LEVEL = barricade::TheEnumManager::ITEM_LEVEL;

// The scripted player: taps at its target, and every few seconds a support sequence
// of four taps: the panel switch, the support's button, the aim, the switch back.
class Player {
public:
    explicit Player(eng::World& w) : world_(w) { TheEventManager::OnZombieBorn.Subscribe<&Player::Born>(this); }
    ~Player() { TheEventManager::OnZombieBorn.Unsubscribe<&Player::Born>(this); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Born(Zombie* z) {
        if (std::find(seen_.begin(), seen_.end(), z) == seen_.end()) seen_.push_back(z);
        boss_ = z->IsBoss() ? z : boss_;
    }

    void Feed() {
        eng::Input& in = world_.input();
        if (down_) {
            in.TouchUp(in.touchPosition());
            down_ = false;
            return;
        }
        auto* g = barricade::MainCode_Gameplay::Instance.get();
        if (step_ > 0) {
            const bool open = g->PANEL_SUPPORT->activeInHierarchy();
            switch (step_++) {
                case 1:
                    if (!open) Tap(Centre(g->buCallSupport));
                    return;
                case 2:
                    Tap(Centre(barricade::TheSupportManager::Instance->SUPPORT_UI.GetSupportUI(choice_)->buUse));
                    return;
                case 3: {
                    // Clear of the heads-up display, as a finger would aim.
                    eng::Vector2 at = Screen(aim_);
                    while (eng::ui::UiSystem::Pick(at)) at.y += 20.f;
                    Tap(at);
                    return;
                }
                default:
                    step_ = 0;
                    if (open) Tap(Centre(g->buCallSupport));
                    ++throws;
                    return;
            }
        }
        if (world_.time() - last_ > 6.0 && ChooseSupport()) {
            last_ = world_.time();
            step_ = 1;
            return;
        }
        Shoot();
    }

    int throws = 0;

private:
    // The start target first, then the zombie nearest the line; the boss
    // only once it has thrown something.
    void Shoot() {
        const Zombie* best = nullptr;
        if (auto* level = barricade::TheLevel::Instance.get())
            if (auto* start = level->gameObject().GetComponentInChildren<barricade::StartLevel>()) {
                Tap(Screen(start->transform().position().xy()));
                return;
            }
        for (const Zombie* z : seen_) {
            if (!z->ALIVE || !z->CheckZombieOnGameplay()) continue;
            if (auto* boss = dynamic_cast<const barricade::ZombieBoss*>(z); boss && boss->Launched().empty()) continue;
            if (!best || z->vCURRENT_POS().x < best->vCURRENT_POS().x) best = z;
        }
        if (!best) return;
        Tap(Screen(best->_tranOfCenter->position().xy()));
    }
    int Count(SUPPORT s) const { return barricade::TheSupportManager::Instance->SUPPORT_UI.GetSupportUI(s)->Count(); }
    bool ChooseSupport() {
        // The boss is bombed once it has shown what it throws.
        auto* boss = dynamic_cast<barricade::ZombieBoss*>(boss_);
        if (boss && boss->ALIVE && !boss->Launched().empty() && Count(SUPPORT::big_bomb) > 0) {
            choice_ = SUPPORT::big_bomb;
            aim_ = boss_->vCURRENT_POS().xy();
            return true;
        }
        // The middle of the walkers on the field.
        eng::Vector2 sum{};
        int n = 0;
        float nearest = 1e9f;
        for (const Zombie* z : seen_)
            if (z->ALIVE && z->CheckZombieOnGameplay() && !z->IsFlying() && !z->IsBoss()) {
                sum += z->vCURRENT_POS().xy();
                ++n;
                nearest = std::min(nearest, z->vCURRENT_POS().x);
            }
        if (n < 3) return false;
        aim_ = sum / static_cast<float>(n);
        const SUPPORT order[] = {nearest < -2.f ? SUPPORT::freeze : SUPPORT::grenade, SUPPORT::grenade,
                                 SUPPORT::poison};
        for (SUPPORT s : order)
            if (Count(s) > 0) {
                choice_ = s;
                return true;
            }
        return false;
    }
    eng::Vector2 Screen(eng::Vector2 w) const { return eng::Camera::main()->WorldToScreenPoint({w.x, w.y, 0.f}); }
    static eng::Vector2 Centre(const eng::ui::Button* b) {
        const auto& w = *b->gameObject().GetComponent<eng::ui::Image>();
        const eng::Vector3 p = w.ToScreen().Apply({(0.5f - w.pivot.x) * w.size.x, (0.5f - w.pivot.y) * w.size.y, 0.f});
        return {p.x, p.y};
    }
    void Tap(eng::Vector2 screen) {
        world_.input().TouchDown(screen);
        down_ = true;
    }

    eng::World& world_;
    std::vector<Zombie*> seen_;
    Zombie* boss_ = nullptr;
    bool down_ = false;
    int step_ = 0;
    SUPPORT choice_ = SUPPORT::grenade;
    eng::Vector2 aim_{};
    double last_ = 0.0;
};

struct Hits {
    int landings = 0;
    void Landed(SUPPORT, eng::Vector2) { ++landings; }
};

TEST_F(GameplayTest, ABossLevelIsWonByScriptedPlayUsingSupports) {
    PrepareRecord([](barricade::ThePlayerData& r) {
        for (WEAPON w : {WEAPON::ak47, WEAPON::m134}) {
            Equip(r, w, 4000);
            r.GetWeapon(w)->eLevel = LEVEL::level_5;
        }
        for (DEFENSE d : {DEFENSE::metal, DEFENSE::thorn}) {
            r.GetDefense(d)->bUnlocked = r.GetDefense(d)->bEquiped = true;
            r.GetDefense(d)->eLevel = LEVEL::level_5;
        }
        r.GetSupport(SUPPORT::grenade)->iCurrentValue = 10;
        r.GetSupport(SUPPORT::freeze)->iCurrentValue = 6;
        r.GetSupport(SUPPORT::poison)->iCurrentValue = 6;
        r.GetSupport(SUPPORT::big_bomb)->iCurrentValue = 5;
    });
    Start(14);            // level 15: the mug boss, flies among the walkers
    Key(eng::Key::Num2);  // the rifle
    ASSERT_TRUE(Level().LEVEL_DATA->prefabBoss.valid());
    Hits hits;
    TheEventManager::OnSupportCompleted.Subscribe<&Hits::Landed>(&hits);
    Player player(*world_);
    int bossShots = 0;
    bool flyersFired = false;
    const bool over = RunUntil(
        [&] {
            player.Feed();
            for (Zombie* z : rec_.born)
                if (auto* b = dynamic_cast<barricade::ZombieBoss*>(z))
                    bossShots = static_cast<int>(b->Launched().size());
            flyersFired = flyersFired || CountSound(SOUND::sfx_zombie_ruoi_shot) > 0;
            return Game().eGameStatus == GAME_STATUS::victory || Game().eGameStatus == GAME_STATUS::gameover;
        },
        900.f);
    TheEventManager::OnSupportCompleted.Unsubscribe<&Hits::Landed>(&hits);
    ASSERT_TRUE(over) << "the battle did not end";
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory);
    EXPECT_EQ(rec_.iWin, 1);
    const auto boss = std::find_if(rec_.born.begin(), rec_.born.end(), [](Zombie* z) { return z->IsBoss(); });
    ASSERT_NE(boss, rec_.born.end()) << "the boss came";
    EXPECT_FALSE((*boss)->ALIVE);
    EXPECT_GT(bossShots, 0) << "the boss fought back";
    EXPECT_TRUE(flyersFired);
    EXPECT_GE(player.throws, 4);
    EXPECT_EQ(hits.landings, player.throws);
    int left = 0;
    for (int s = 0; s < 4; ++s) left += barricade::TheSupportManager::Instance->SUPPORT_UI.LIST_UI_SUPPORT[s].Count();
    EXPECT_EQ(left, 27 - player.throws);
}

}  // namespace
}  // namespace battle3_test
