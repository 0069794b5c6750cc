/*
 * Writes the gem count into the award text and hides the panel it is handed; a null text or panel
 * is skipped.
 */
#include "services/award_given.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"

namespace barricade {

void AwardGiven::UpdateAwardText(int awardAmount) {
    if (AwardText) AwardText->text = "You are awarded with " + std::to_string(awardAmount) + " Free Gems";
}

void AwardGiven::DeactivateThisPanel(eng::GameObject* panel) {
    if (panel) panel->SetActive(false);
}

}  // namespace barricade
