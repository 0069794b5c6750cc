// The progression art: every listed sprite has a drawing of its own; the
// upgrade icons come in colour and grey and their outline tells the family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/art/progression_art.h"
#include "content/art/upgrade_art.h"
#include "content/managers.h"
#include "data/game_catalog.h"
#include "data/upgrade_data.h"
#include "engine/render/atlas.h"

namespace art = barricade::content::art;

namespace {

// Builds the game's drawn art and reads each sprite back from the atlas by name to check its size,
// opacity and colour. The build calls come before the lookups, because the lookups read what the
// builders put there. For the upgrades, small helpers reduce an icon to an opacity mask or a count
// of coloured pixels, and the masks are grouped by family so that outlines can be compared within
// a family and between families.
TEST(ProgressionArt, EveryListedSpriteIsDrawn) {
    art::BuildProgressionArt();
    for (std::string_view name : art::kProgressionArtNames) {
        const eng::Image* img = eng::SpriteAtlas::Source(name);
        ASSERT_NE(img, nullptr) << name;
        // Larger than the tests' stand-ins, and not blank.
        EXPECT_GT(img->Width(), 16) << name;
        int opaque = 0;
        // Each comparison adds 0 or 1, so this counts the nearly solid pixels. The sum must pass a
        // twentieth of the area: a 300 by 100 sprite needs more than 1500.
        for (uint32_t p : img->Pixels()) opaque += eng::Image::A(p) > 200;
        EXPECT_GT(opaque, img->Width() * img->Height() / 20) << name;
    }
    // The difficulty buttons are laid out at their drawn size.
    for (const char* n : {"progression/diff_easy", "progression/diff_normal_lock", "progression/diff_nightmare"}) {
        EXPECT_EQ(eng::SpriteAtlas::Source(n)->Width(), 300) << n;
        EXPECT_EQ(eng::SpriteAtlas::Source(n)->Height(), 100) << n;
    }
}

namespace upgrade_art {

// Opaque pixels of a sprite, as a mask.
std::vector<bool> Silhouette(const eng::Image& img) {
    std::vector<bool> m;
    for (uint32_t p : img.Pixels()) m.push_back(eng::Image::A(p) > 128);
    return m;
}

// Shared pixels divided by pixels set in either mask: 1100 against 0110 gives 1/3. Pixels are
// paired by index, so a result means something only for images of equal width. Two empty masks
// give 0, not 1.
float Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 0.f;
}

// Counts visible pixels whose widest gap between two channels exceeds 24: (120, 100, 90) has a gap
// of 30 and counts, (100, 90, 80) has 20 and does not.
int Colourful(const eng::Image& img) {
    int n = 0;
    for (uint32_t p : img.Pixels()) {
        const int r = eng::Image::R(p), g = eng::Image::G(p), b = eng::Image::B(p);
        n += eng::Image::A(p) > 0 && std::max({std::abs(r - g), std::abs(g - b), std::abs(r - b)}) > 24;
    }
    return n;
}

// The order matters: a name containing "weapon" or "defense" is settled before the zombie prefix
// is tried, and whatever matches nothing falls to support.
std::string Family(std::string_view kind) {
    if (kind.find("weapon") != std::string_view::npos) return "weapon";
    if (kind.find("defense") != std::string_view::npos) return "defence";
    if (kind.rfind("zombie", 0) == 0) return "zombie";
    return "support";
}

TEST(UpgradeArt, EveryUpgradeHasItsIconsAndTheOutlineTellsTheFamily) {
    art::BuildUpgradeArt();
    std::string error;
    const auto catalog = barricade::SharedGameCatalog(&error);
    ASSERT_TRUE(catalog) << error;
    ASSERT_EQ(catalog->upgrades.size(), 20u);
    std::map<std::string, std::vector<std::vector<bool>>> byFamily;
    for (const auto& u : catalog->upgrades) {
        const eng::Image* icon = eng::SpriteAtlas::Source(u->sprIcon);
        const eng::Image* grey = eng::SpriteAtlas::Source(u->sprIcon_gray);
        ASSERT_TRUE(icon && grey) << u->sprIcon;
        ASSERT_GE(icon->Width(), 96) << u->sprIcon;
        EXPECT_EQ(icon->Width(), grey->Width());
        // In colour when equipped, without colour when not; the same outline.
        EXPECT_GT(Colourful(*icon), icon->Width() * icon->Height() / 4) << u->sprIcon;
        EXPECT_EQ(Colourful(*grey), 0) << u->sprIcon_gray;
        EXPECT_EQ(Silhouette(*icon), Silhouette(*grey)) << u->sprIcon;
        byFamily[Family(barricade::NameOf(u->DATA().eUpgrade))].push_back(Silhouette(*grey));
    }
    ASSERT_EQ(byFamily.size(), 4u);
    for (const auto& [family, masks] : byFamily) {
        // The family's first mask is the reference. It is also compared with itself, which gives 1
        // unless it is blank; a blank one gives 0 and fails.
        for (const auto& m : masks) EXPECT_GT(Overlap(m, masks.front()), 0.97f) << family;
        for (const auto& [other, theirs] : byFamily) {
            if (other == family) continue;
            EXPECT_LT(Overlap(masks.front(), theirs.front()), 0.9f) << family << " / " << other;
        }
    }
    for (std::string_view n : {art::kUpgradeMarker, art::kUpgradeBoard}) {
        const eng::Image* img = eng::SpriteAtlas::Source(n);
        ASSERT_NE(img, nullptr) << n;
        EXPECT_GE(img->Width(), 128) << n;
    }
}

}  // namespace upgrade_art
}  // namespace
