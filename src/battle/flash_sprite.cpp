/*
 * Applies the current flash option to the sprites found under the object at each showing, so a
 * changed option counts from the next showing.
 */
#include "battle/flash_sprite.h"

#include <vector>

#include "data/accessibility.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace barricade {

void FlashSprite::OnEnable() {
    const bool shown = AccessibilityOptions::Flashes();
    std::vector<eng::SpriteRenderer*> sprites;
    gameObject().GetComponentsInChildren(sprites);
    for (eng::SpriteRenderer* s : sprites) s->SetEnabled(shown);
}

}  // namespace barricade
