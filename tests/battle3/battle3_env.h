#pragma once
// Shared by the flyer, boss and support tests: the stand-in battle scene of
// the battle tests, and listeners that write down the events they hear.
#include <string>
#include <vector>

#include "../battle/battle_env.h"
#include "battle/flying_zombie.h"
#include "battle/zombie_boss.h"
#include "events/the_event_manager.h"

namespace battle3_test {

using barricade::TheEnumManager;
using battle_test::BattleTest;
using battle_test::POOL;
using battle_test::ZK;
using SUPPORT = TheEnumManager::SUPPORT;
using SOUND = barricade::BattleSound::SOUND;

/// Writes down the line's attacks and the zombie-shot impacts in the order they came.
struct EventLog {
    std::vector<std::string> order;
    std::vector<float> attacks;
    std::vector<eng::Vector2> impacts;
    std::vector<std::pair<SUPPORT, eng::Vector2>> landings;
    void OnAttack(float damage) {
        attacks.push_back(damage);
        order.push_back("attack");
    }
    void OnImpact(TheEnumManager::ZOMBIE, eng::Vector2 at) {
        impacts.push_back(at);
        order.push_back("impact");
    }
    void OnLanding(SUPPORT s, eng::Vector2 at) { landings.push_back({s, at}); }
    EventLog() {
        barricade::TheEventManager::OnZombieAttack.Subscribe<&EventLog::OnAttack>(this);
        barricade::TheEventManager::OnZombieBulletCompleted.Subscribe<&EventLog::OnImpact>(this);
        barricade::TheEventManager::OnSupportCompleted.Subscribe<&EventLog::OnLanding>(this);
    }
    ~EventLog() {
        barricade::TheEventManager::OnZombieAttack.Unsubscribe<&EventLog::OnAttack>(this);
        barricade::TheEventManager::OnZombieBulletCompleted.Unsubscribe<&EventLog::OnImpact>(this);
        barricade::TheEventManager::OnSupportCompleted.Unsubscribe<&EventLog::OnLanding>(this);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
};

inline void Land(SUPPORT s, eng::Vector2 at) { barricade::TheEventManager::PostEvent_OnSupportCompleted(s, at); }

}  // namespace battle3_test
