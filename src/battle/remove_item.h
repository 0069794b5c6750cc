#pragma once
// The falling copy of a hat or shield knocked off a zombie; its animation and
// lifetime live on the template.
#include "engine/core/component.h"

namespace eng {
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace barricade {

class RemoveItem final : public eng::Component {
public:
    eng::SpriteRenderer* sprItems = nullptr;
    void SetItem(const eng::Sprite* sprite);
};

}  // namespace barricade
