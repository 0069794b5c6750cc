#pragma once
// The desktop's key list, shown over the first battle a player fights in a
// window: a translucent panel that fades after a few seconds of real time, or
// as soon as the player touches the screen. It only ever draws: it takes no
// touch, reads no random number and changes nothing of the battle, so a
// battle plays the same with it or without it.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class KeysHint final : public eng::Component {
public:
    /// The settings key saying the player has seen the list.
    static constexpr const char* kShownKey = "hint.keys_shown";
    /// Real seconds the list stays before it fades by itself.
    static constexpr float kShowTime = 6.f;
    /// Real seconds a fade takes.
    static constexpr float kFadeTime = 0.5f;

    /// The panel with the list; hidden unless this battle shows it.
    eng::GameObject* objPanel = nullptr;

    bool isShowing() const;
    /// Real seconds the list has been up, before any fade.
    float shownFor() const { return m_shownFor; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetOpacity(float a);

    struct Ink {
        eng::ui::Image* image = nullptr;
        eng::ui::Text* text = nullptr;
        eng::Color color;
    };
    std::vector<Ink> m_inks;
    float m_shownFor = 0.f;
    float m_fadeLeft = -1.f;  // below 0: not fading
};

}  // namespace barricade
