/*
 * Checks glyph outlines by their geometry: bounds, advance widths and the signed distance at
 * chosen points, where negative means ink. The tests using OutlineFontTest need an installed font
 * and are skipped without it. The plain OutlineFont tests need none, and cover refused files and
 * UTF-8 decoding.
 */
#include "engine/render/outline_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An empty path means no font was found, and the null returned then makes SetUp skip the test.
std::unique_ptr<eng::OutlineFont> Spartan() {
    const std::string path = eng::FindFontFile({"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf"},
                                               "League Spartan:style=ExtraBold", "League Spartan");
    return path.empty() ? nullptr : eng::OutlineFont::Open(path);
}

class OutlineFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Spartan();
        // Skipping in SetUp keeps the test body from running, so the bodies can use font without a
        // null check.
        if (!font) GTEST_SKIP() << "League Spartan is not installed (fonts-league-spartan)";
    }
    std::unique_ptr<eng::OutlineFont> font;
};

TEST_F(OutlineFontTest, CapitalsStandOnTheBaselineAtTheAskedHeight) {
    for (float cap : {20.f, 100.f}) {
        const eng::RectF b = font->Glyph(U'H', {10.f, 200.f}, cap).Bounds();
        // Y grows downwards, so y1 is the foot of the letter and should lie on the baseline at
        // 200.
        EXPECT_NEAR(b.y1, 200.f, cap * 0.05f) << cap;
        EXPECT_NEAR(b.y1 - b.y0, cap, cap * 0.08f) << cap;
        EXPECT_GT(b.x0, 5.f);
    }
    // Width follows the size.
    EXPECT_NEAR(font->Width(U"DEFEAT", 200.f), 2.f * font->Width(U"DEFEAT", 100.f), 0.5f);
}

TEST_F(OutlineFontTest, CountersAreHolesAndBarsAreInk) {
    // An O is ink around an empty middle; an A has its crossbar below an empty counter.
    const float cap = 100.f;
    const eng::Shape o = font->Glyph(U'O', {0.f, cap}, cap);
    const eng::RectF ob = o.Bounds();
    const float ocx = (ob.x0 + ob.x1) * 0.5f, ocy = (ob.y0 + ob.y1) * 0.5f;
    EXPECT_GT(o.Distance(ocx, ocy), 0.f) << "the middle of the O is filled";
    // Four units in from the left edge lies within the stroke of a letter 100 units high.
    EXPECT_LT(o.Distance(ob.x0 + 4.f, ocy), 0.f) << "the left side of the O is empty";

    const eng::Shape a = font->Glyph(U'A', {0.f, cap}, cap);
    const eng::RectF ab = a.Bounds();
    const float acx = (ab.x0 + ab.x1) * 0.5f;
    int inkRuns = 0;
    bool inInk = false;
    // Walks down the centre line one unit at a time and counts each change from empty to ink,
    // staying a unit inside the bounds at both ends.
    for (float y = ab.y0 + 1.f; y < ab.y1 - 1.f; y += 1.f) {
        const bool ink = a.Distance(acx, y) < 0.f;
        if (ink && !inInk) ++inkRuns;
        inInk = ink;
    }
    EXPECT_EQ(inkRuns, 2) << "down the middle of an A: the apex, then the crossbar";
}

TEST_F(OutlineFontTest, LettersOfALineDoNotOverlap) {
    const float cap = 96.f;
    float pen = 0.f;
    // Far enough left that the first letter passes the check.
    float lastRight = -1e9f;
    const std::u32string word = U"VICTORY!";
    for (size_t i = 0; i < word.size(); ++i) {
        const eng::RectF b = font->Glyph(word[i], {pen, cap}, cap).Bounds();
        EXPECT_GE(b.x0, lastRight - 2.f) << "letter " << i << " runs into the one before";
        lastRight = b.x1;
        pen += font->Advance(word[i], 0, cap);
    }
}

TEST(OutlineFont, AFileThatIsNoFontIsRefused) {
    // This file exists and can be read, so the refusal has to come from its content; the next path
    // fails because nothing is there.
    EXPECT_EQ(eng::OutlineFont::Open("/proc/self/status"), nullptr);
    EXPECT_EQ(eng::OutlineFont::Open("/no/such/font.otf"), nullptr);
    EXPECT_EQ(eng::FindFontFile({"/no/such/font.otf"}, "Surely No Such Family 9", "Surely No Such Family 9"), "");
}

TEST(OutlineFont, DecodesUtf8) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each byte of a cut-off sequence gives its own U+FFFD, so two leftover bytes give two. The
    // last input is split into two literals because a hex escape would otherwise swallow the b as
    // another digit.
    const Case cases[] = {
        {"AB", U"AB"},
        {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x92\x8e", U"\U0001F48E"},
        {"a\xe2\x82", U"a\uFFFD\uFFFD"},  // cut short
        {"\xff"
         "b",
         U"\uFFFDb"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
