#pragma once
// The title screen: a loading bar fills for a fixed time, then the logo with
// the play button appears; play leads to the level map. Escape asks whether
// to quit the game.
#include <string>

#include "engine/core/component.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace eng

namespace barricade {

class MainCode_Menu final : public eng::Component {
public:
    /// Seconds of game time the bar takes.
    float fTimeToloading = 5.f;
    float fCountTime = 0.f;
    eng::ui::Image* imaLoadingRender = nullptr;
    eng::GameObject* objLogoGame = nullptr;
    eng::GameObject* objLoadingPopup = nullptr;
    eng::ui::Button* buPlay = nullptr;
    /// The quit question: QUIT leaves the game, CANCEL (or Escape) closes it.
    eng::GameObject* objQuitPopup = nullptr;
    eng::ui::Button* buQuit = nullptr;
    eng::ui::Button* buCancel = nullptr;

    void SetButton(eng::ui::Button* _bu);
    bool IsAskingToQuit() const;
    /// A note for the player (the name of a Note::NOTE value), shown once the
    /// loading bar is full.
    void TellWhenLoaded(std::string noteKey);

protected:
    void Start() override;
    void Update() override;

private:
    void AnswerEscape();
    std::string pendingNote_;
};

}  // namespace barricade
