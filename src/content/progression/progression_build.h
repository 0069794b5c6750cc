#pragma once
// Layout helpers shared by the progression builders.
#include <memory>
#include <string>
#include <string_view>

#include "content/screens/ui_build.h"
#include "engine/render/animator.h"

namespace barricade::content::progression {

/// A short "pop" of the object's scale, played once when restarted (boards and popups).
std::shared_ptr<const eng::AnimatorController> PopAnimation();
eng::Animator* AddPopAnimator(eng::GameObject* obj);

/// Ink-coloured text for light panels.
build::TextStyle Ink(float size, float alignX = 0.5f);
/// White text with the house outline.
build::TextStyle Bright(float size, float alignX = 0.5f);

/// A sliced wide button with an icon and a label.
eng::ui::Button* WideButton(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                            std::string_view face, const std::string& label, std::string_view icon,
                            float labelSize = 32.f);

/// An armory action button: a label over a gem price; `price` receives the price's text.
eng::ui::Button* PriceButton(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                             std::string_view face, const char* label, eng::ui::Text*& price);

/// A gem price plate: a gem and the number; returns the number's text.
eng::ui::Text* GemPrice(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, float size = 26.f);

/// The gem counter (a Board) on its plate, with a "+" that offers the gifts.
void AddGemBoard(eng::GameObject* parent, eng::Vector2 pos);

}  // namespace barricade::content::progression
