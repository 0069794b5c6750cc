#pragma once
// The battle's zombie projectiles and thrown supports as an editor would
// hold them: the flyers' pooled shot, each boss's projectile, the four
// thrown items, the aim marker, and the components the flying kinds and the
// bosses carry.
#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace barricade::content {

/// Gives the flying kinds FlyingZombie and the bosses ZombieBoss, with their
/// muzzles, shot looks and projectile templates. Runs before kinds are copied.
void RegisterZombieVariants();

/// The pooled straight shot of the flying kinds (`bullet_of_zombie`).
eng::Template ZombieBulletTemplate();
/// The projectile a boss kind launches: the mug boss's brew and the frog's
/// spit in arcs, the sergeant's rocket straight with smoke; invalid for any
/// other kind.
eng::Template BossBulletTemplate(TheEnumManager::ZOMBIE boss);
/// The pooled item of a support in flight.
eng::Template SupportItemTemplate(TheEnumManager::SUPPORT support);
/// Where a support will land, following the finger while it aims.
eng::Template AimMarkerTemplate();

/// Flight speeds of the thrown items (curve parameter per second).
inline constexpr float kThrowSpeed = 1.5f;
inline constexpr float kBigBombSpeed = 1.25f;

}  // namespace barricade::content
