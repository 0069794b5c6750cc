#pragma once
// Small motions of effect templates. A pooled effect is shown many times, so
// its animation must start over at each showing, and a floating number rises
// and fades by itself (the animator's alpha track drives sprites, not text).
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class Animator;
class TextMesh;
class SpriteRenderer;
}  // namespace eng

namespace barricade {

/// Plays `state` from its beginning every time the object is shown.
class RestartAnimation final : public eng::Component {
public:
    eng::Animator* m_animator = nullptr;
    std::string state;

protected:
    void OnEnable() override;
};

/// Rises at `fRiseSpeed` units per game second and fades out over the last
/// `fFadeTime` of `fLife` seconds after each showing.
class FloatAndFade final : public eng::Component {
public:
    float fRiseSpeed = 1.2f;
    float fLife = 0.7f;
    float fFadeTime = 0.3f;
    eng::TextMesh* m_TextMesh = nullptr;
    eng::SpriteRenderer* m_Sprite = nullptr;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetAlpha(float a);
    float _age = 0.f;
};

}  // namespace barricade
