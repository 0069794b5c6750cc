#include "battle/item_of_support.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "events/the_event_manager.h"

namespace barricade {

void ItemOfSupport::Awake() {
    m_tranform = &transform();
    m_gameobject = &gameObject();
}

void ItemOfSupport::SetMove(eng::Vector2 from, eng::Vector2 to) {
    vFrom = from;
    vTo = to;
    _time = 0.f;
    _allowMove = true;
}

void ItemOfSupport::Update() {
    if (!_allowMove) return;
    // The spin is a fixed step per frame; the flight runs on game time.
    vEuler.z -= 5.f;
    _time += world().deltaTime() * fSpeed;
    vCurrentPos = m_bezier.GetBezier(vFrom, vTo, fHigh, _time);
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    m_tranform->SetEulerAngles(vEuler);
    if (_time < 1.f) return;
    _allowMove = false;
    TheEventManager::PostEvent_OnSupportCompleted(eSupport, vCurrentPos);
    m_gameobject->SetActive(false);
}

void LandingMark::LateUpdate() {
    if (!m_item || !m_mark) return;
    const float t = m_item->_time < 1.f ? m_item->_time : 1.f;
    eng::Transform& mark = m_mark->transform();
    // The item spins and moves; its mark stays flat on the aimed point.
    mark.SetPosition({m_item->vTo.x, m_item->vTo.y, 0.5f});
    mark.SetRotation(0.f);
    const float s = fScale * (0.55f + 0.45f * t);
    mark.SetLocalScale({s, s, 1.f});
    m_mark->color.a = 0.35f + 0.65f * t;
}

}  // namespace barricade
