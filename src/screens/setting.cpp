/*
 * Runs the settings popup: button presses arrive in SetButton, which plays a click sound and then
 * toggles a channel, closes the popup or asks TheUiManager for the next screen. Mute state is kept
 * by the audio ports, not here, so each toggle is followed by Init, which reads it back and
 * redraws both switches. Init also runs on every enable through OnEnable.
 */
#include "screens/setting.h"

#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

namespace {
void Click(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}
void Face(eng::ui::Button* bu, const eng::Sprite* sprite) {
    if (bu && bu->targetGraphic) bu->targetGraphic->SetSprite(sprite);
}
}  // namespace

void Setting::Start() {
    for (eng::ui::Button* bu :
         {buBack, buMusic, buSound, buFacebook, buLikeUs, buReport, buAbout, buMoregame, buAccessibility})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void Setting::Init() {
    // A missing port counts as not muted: musicMuted is then false, which picks index 1 and "MUSIC
    // ON".
    const bool musicMuted = IMusic::Instance && IMusic::Instance->Mute();
    Face(buMusic, music[musicMuted ? 0 : 1]);
    if (txtMusic) txtMusic->text = musicMuted ? "MUSIC OFF" : "MUSIC ON";
    const bool soundMuted = ISoundEffects::Instance && ISoundEffects::Instance->Mute();
    Face(buSound, sound[soundMuted ? 0 : 1]);
    if (txtSound) txtSound->text = soundMuted ? "SOUND OFF" : "SOUND ON";
}

void Setting::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    // Returns early so that closing plays the back sound alone, without the next-click below.
    if (_bu == buBack) {
        Click(SOUND::ui_click_back);
        if (ui) ui->HidePopup(TheUiManager::POP_UP::setting);
        return;
    }
    Click(SOUND::ui_click_next);
    if (_bu == buMusic) {
        if (IMusic::Instance) IMusic::Instance->Mute(!IMusic::Instance->Mute());
        Init();
    } else if (_bu == buSound) {
        if (ISoundEffects::Instance) ISoundEffects::Instance->Mute(!ISoundEffects::Instance->Mute());
        Init();
    } else if (_bu == buFacebook || _bu == buLikeUs || _bu == buMoregame) {
        if (ui) ui->LoadLink("");
    } else if (_bu == buReport) {
        if (ui) ui->ReportEmail();
    } else if (_bu == buAbout) {
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::about_us);
    } else if (_bu == buAccessibility) {
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::accessibility);
    }
}

}  // namespace barricade
