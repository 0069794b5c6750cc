// The screens pick their pictures by name when they are built; a small
// stand-in for every name lets the tests tell faces apart without drawing
// the art.
#include <gtest/gtest.h>

#include <string>

#include "content/art/art_names.h"
#include "content/art/battle_art_guns.h"
#include "content/art/progression_art.h"
#include "content/art/upgrade_art.h"
#include "engine/render/atlas.h"

namespace art = barricade::content::art;

namespace {

class StandInAtlas final : public ::testing::Environment {
public:
    void SetUp() override {
        auto add = [](std::string_view name) {
            eng::SpriteAtlas::Add(std::string(name), eng::Image(4, 4, 0xffffffffu));
        };
        for (std::string_view n : art::kUiArtNames) add(n);
        for (std::string_view n : art::kProgressionArtNames) add(n);
        for (std::string_view n : art::kBattleGunArtNames) add(n);
        for (const std::string& n : art::UpgradeArtNames()) add(n);
        eng::SpriteAtlas::Pack();
    }
};

const auto* const kAtlas = ::testing::AddGlobalTestEnvironment(new StandInAtlas);

}  // namespace
