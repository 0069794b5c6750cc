// Focus changes reach every listener, in the order they came, and one taken
// off while a change is told is not told it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"

namespace {

TEST(FocusListeners, EveryListenerHearsInOrderAndARemovedOneNoLonger) {
    eng::FocusListeners list;
    std::string heard;
    const auto a = list.Add([&](bool f) { heard += f ? "A+" : "A-"; });
    eng::FocusListeners::Token c = 0;
    list.Add([&](bool f) {
        heard += f ? "B+" : "B-";
        list.Remove(c);  // B takes C off while the change is being told
    });
    c = list.Add([&](bool) { heard += "C"; });
    list.Notify(true);
    EXPECT_EQ(heard, "A+B+");
    list.Remove(a);
    list.Remove(a);  // twice is harmless
    heard.clear();
    list.Notify(false);
    EXPECT_EQ(heard, "B-");
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
