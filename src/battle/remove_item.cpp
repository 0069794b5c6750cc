/*
 * Puts a given sprite on the wired renderer, if any.
 */
#include "battle/remove_item.h"

#include "engine/render/renderer.h"

namespace barricade {

void RemoveItem::SetItem(const eng::Sprite* sprite) {
    if (sprItems) sprItems->sprite = sprite;
}

}  // namespace barricade
