#pragma once
// A thrown support in flight (one pool per support). It flies along the
// arc from where the throw starts to the aimed point, spinning, and
// announces its landing with OnSupportCompleted; what the support does is up
// to the listeners. Hidden on landing, which returns it to its pool.
#include "battle/bezier.h"
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class SpriteRenderer;
}

namespace barricade {

class ItemOfSupport : public eng::Component {
public:
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::grenade;  // set per template
    Bezier m_bezier;
    /// The curve parameter grows by this per game second: a flight takes 1 / fSpeed s.
    float fSpeed = 1.f;
    /// Height of the arc's control point above the midpoint.
    float fHigh = 2.0f;
    float _time = 0.f;
    bool _allowMove = false;
    eng::Vector2 vCurrentPos{};
    eng::Vector2 vFrom{}, vTo{};
    /// z falls by 5 per frame of flight and is never reset.
    eng::Vector3 vEuler{};

    void SetMove(eng::Vector2 from, eng::Vector2 to);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Transform* m_tranform = nullptr;
    eng::GameObject* m_gameobject = nullptr;
};

/// A shadow on the ground where the item will land, darker and larger as it
/// comes down, so a throw reads at a glance. Sits on the item's object.
class LandingMark : public eng::Component {
public:
    ItemOfSupport* m_item = nullptr;        // wired by the template
    eng::SpriteRenderer* m_mark = nullptr;  // on a child of the item
    float fScale = 1.f;

protected:
    void LateUpdate() override;
};

}  // namespace barricade
