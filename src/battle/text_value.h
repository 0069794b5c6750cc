#pragma once
// A floating damage number: "-" followed by the hit, in world text. With the
// damage numbers switched off it still floats and expires, only undrawn.
#include "engine/core/component.h"

namespace eng {
class TextMesh;
}

namespace barricade {

class TextValue final : public eng::Component {
public:
    eng::TextMesh* m_TextMesh = nullptr;

    /// Shows "-" and the number (25 shows -25). Writes in place, so the
    /// text does not allocate for numbers of ordinary size.
    void SetValue(int value);

protected:
    void OnEnable() override;
};

}  // namespace barricade
