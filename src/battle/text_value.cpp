/*
 * Writes a hit into the text mesh and draws it or not by the player's setting, read at each
 * enabling.
 */
#include "battle/text_value.h"

#include <charconv>

#include "data/accessibility.h"
#include "engine/render/renderer.h"

namespace barricade {

void TextValue::OnEnable() {
    if (m_TextMesh) m_TextMesh->SetEnabled(AccessibilityOptions::DamageNumbers());
}

void TextValue::SetValue(int value) {
    if (!m_TextMesh) return;
    char buf[16];
    buf[0] = '-';
    // An int needs at most 11 characters, so 16 bytes also hold the leading minus and the
    // conversion cannot run out of room.
    const auto res = std::to_chars(buf + 1, buf + sizeof buf, value);
    m_TextMesh->text.assign(buf, res.ptr);
}

}  // namespace barricade
