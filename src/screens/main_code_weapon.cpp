/*
 * Switches the armory between its tabs and leads back to the map or on to the battle. Start
 * records where the tab buttons stand, opens the gun tab, builds the three panels and then fills
 * the two slot strips from the weapon manager. While the weapon tutorial is pending the other tabs
 * are held, and Update polls until it can release them. ChoosePanel keeps tab buttons, contents
 * and strips in step.
 */
#include "screens/main_code_weapon.h"

#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/main_equiped_defense.h"
#include "screens/main_equiped_weapon.h"
#include "screens/main_panel_defense.h"
#include "screens/main_panel_support.h"
#include "screens/main_panel_weapon.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

void MainCode_Weapon::Awake() { eng::ClaimInstance(Instance, this, false); }

void MainCode_Weapon::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void MainCode_Weapon::Start() {
    // The scene's camera is enabled once the scene is built: fit on the first frame.
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());

    // The index in the list doubles as the PANEL value, so the tabs must be listed in the order of
    // that enum.
    for (size_t i = 0; i < LIST_PANEL_MANAGER.size(); ++i) {
        PanelManager& tab = LIST_PANEL_MANAGER[i];
        if (!tab.buPanel) continue;
        // Must be stored before the first ChoosePanel call, which places the buttons from this
        // value.
        tab.vOriginalPosOfButton = tab.buPanel->transform().position();
        tab.buPanel->AddListener([this, i] { ChoosePanel(static_cast<PANEL>(i)); });
    }
    ChoosePanel(PANEL::weapon);
    heldForTutorial_ = TutorialGate::WeaponTutorialPending();
    // Starts at 1 so that the gun tab, opened just above, stays usable.
    if (heldForTutorial_)
        for (size_t i = 1; i < LIST_PANEL_MANAGER.size(); ++i)
            if (LIST_PANEL_MANAGER[i].buPanel) LIST_PANEL_MANAGER[i].buPanel->interactable = false;

    for (eng::ui::Button* bu : {buBack, buStart})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });

    if (m_MainPanelWeapon) m_MainPanelWeapon->Init();
    if (m_MainPanelDefense) m_MainPanelDefense->Init();
    if (m_MainPanelSupport) m_MainPanelSupport->Init();

    if (m_mainEquitpedWeapon && TheWeaponManager::Instance) {
        // Adding posts the equip event, whose listeners may touch the list.
        const std::vector<GunData*> equipped = TheWeaponManager::Instance->LIST_EQUIPED_WEAPON;
        for (GunData* gun : equipped) m_mainEquitpedWeapon->AddEquipedWeapon(gun);
    }
    // The list can be walked directly here, since AddEquipedDefense posts no event that could
    // change it.
    if (m_mainEquitpedDefense && TheWeaponManager::Instance)
        for (DefenseData* defense : TheWeaponManager::Instance->LIST_DEFENSE)
            if (defense && defense->DATA().bEquiped) m_mainEquitpedDefense->AddEquipedDefense(defense);
}

void MainCode_Weapon::Update() {
    // Once the `weapon` tutorial is over (or the tutorial system is gone) the
    // other tabs answer again and the gun list scrolls.
    if (!heldForTutorial_ || TutorialGate::WeaponTutorialPending()) return;
    // Cleared first so the release happens once; later frames leave at the test above.
    heldForTutorial_ = false;
    for (size_t i = 1; i < LIST_PANEL_MANAGER.size(); ++i)
        if (LIST_PANEL_MANAGER[i].buPanel) LIST_PANEL_MANAGER[i].buPanel->interactable = true;
    if (m_MainPanelWeapon) m_MainPanelWeapon->UnlockScrollRect(true);
}

void MainCode_Weapon::OnDisable() {
    if (TheDataManager::Instance) TheDataManager::Instance->SaveDataPlayer();
}

void MainCode_Weapon::ChoosePanel(PANEL _panel) {
    screens::Play(SOUND::ui_click_next);
    const auto chosen = static_cast<size_t>(_panel);
    for (size_t i = 0; i < LIST_PANEL_MANAGER.size(); ++i) {
        PanelManager& tab = LIST_PANEL_MANAGER[i];
        if (!tab.buPanel) continue;
        // Counts from the stored position, not the current one, so repeated choices do not add up.
        // kTabRise works out at 10: a tab stored at y 300 stands at 310 while unpressed and
        // returns to 300 when chosen.
        eng::Vector3 pos = tab.vOriginalPosOfButton;
        if (i != chosen) pos.y += kTabRise;
        tab.buPanel->transform().SetPosition(pos);
        screens::SetFaceColor(tab.buPanel, i == chosen ? eng::Color::white() : kTabOff);
    }
    for (size_t i = 0; i < LIST_PANEL_MANAGER.size(); ++i)
        if (LIST_PANEL_MANAGER[i].objPanel) LIST_PANEL_MANAGER[i].objPanel->SetActive(i == chosen);
    // The gun strip also stays visible under the support tab, as the test is for the defence tab
    // alone.
    const bool defenses = _panel == PANEL::defense;
    if (m_mainEquitpedDefense) m_mainEquitpedDefense->gameObject().SetActive(defenses);
    if (m_mainEquitpedWeapon) m_mainEquitpedWeapon->gameObject().SetActive(!defenses);
}

void MainCode_Weapon::SetButton(eng::ui::Button* _bu) {
    // Holds back both ways out of the screen while the tutorial refuses presses.
    if (TutorialGate::Refuses()) return;
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buBack) {
        screens::Play(SOUND::ui_click_back);
        if (ui) ui->LoadScene(TheUiManager::SCENE::LevelSelection);
    } else if (_bu == buStart) {
        screens::Play(SOUND::ui_click_next);
        screens::Play(SOUND::sfx_zombie_gruzz_boss);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Gameplay);
    }
}

}  // namespace barricade
