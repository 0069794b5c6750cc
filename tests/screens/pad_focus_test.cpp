// The controller in menus and popups: a visible focus that the d-pad and the
// stick move between the buttons that can be pressed, A presses, B is back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/pad_navigation.h"
#include "screens/pad_focus_frame.h"
#include "screens/setting.h"
#include "screens_env.h"

namespace {

using barricade::Setting;
using barricade::TheUiManager;
using eng::PadAxis;
using eng::PadButton;
using Nav = eng::ui::PadNavigation;
using POP_UP = TheUiManager::POP_UP;
using screens_test::GameTest;

class PadFocus : public GameTest {
protected:
    eng::Pad& Pad() { return world_->input().pad(); }
    Nav& Navigation() { return Nav::Of(*world_); }
    void Press(PadButton b) {
        Pad().ButtonDown(b);
        Frames(1);
        Pad().ButtonUp(b);
        Frames(1);
    }
    static bool Inside(const eng::GameObject* o, const eng::GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    eng::GameObject* FrameObject() { return ui().gameObject().GetComponent<barricade::PadFocusFrame>()->frame(); }
};

TEST_F(PadFocus, ThePopupInFrontTakesTheFocusWhichMovesPressesAndGoesBack) {
    Boot();
    Pad().SetConnected(true);
    ui().ShowPopup(POP_UP::setting);
    Frames(1);
    Setting& s = PopupController<Setting>(POP_UP::setting);
    // Only the popup's buttons can take the focus: the menu behind is covered.
    const std::vector<eng::ui::Button*> focusable = Nav::Focusable(*world_);
    ASSERT_GE(focusable.size(), 6u);
    for (const eng::ui::Button* b : focusable) EXPECT_TRUE(Inside(&b->gameObject(), Popup(POP_UP::setting)));

    EXPECT_EQ(Navigation().focused(*world_), nullptr) << "no focus before the controller is used";
    Press(PadButton::DpadDown);
    eng::ui::Button* first = Navigation().focused(*world_);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(FrameObject(), nullptr) << "the focus shows";
    EXPECT_EQ(FrameObject()->parent(), &first->gameObject());

    // Music sits left of the options button, sound right of it.
    auto focusOn = [&](eng::ui::Button* want) {
        for (int i = 0; i < 6 && Navigation().focused(*world_) != want; ++i) Press(PadButton::DpadLeft);
        return Navigation().focused(*world_) == want;
    };
    ASSERT_TRUE(focusOn(s.buMusic));
    Press(PadButton::DpadRight);
    EXPECT_EQ(Navigation().focused(*world_), s.buAccessibility);
    // The stick moves it too.
    Pad().SetAxis(PadAxis::LeftX, 0.9f);
    Frames(1);
    Pad().SetAxis(PadAxis::LeftX, 0.f);
    Frames(1);
    EXPECT_EQ(Navigation().focused(*world_), s.buSound);
    EXPECT_EQ(FrameObject()->parent(), &s.buSound->gameObject()) << "the frame follows the focus";

    const std::string before = s.txtSound->text;
    Press(PadButton::A);
    EXPECT_NE(s.txtSound->text, before) << "A pressed the focused switch";

    // A mouse move of the finger hides the focus; B closes the popup.
    world_->input().TouchDown({5.f, 5.f});
    Frames(1);
    world_->input().TouchUp({5.f, 5.f});
    Frames(1);
    EXPECT_EQ(Navigation().focused(*world_), nullptr);
    EXPECT_EQ(FrameObject(), nullptr);
    Press(PadButton::B);
    EXPECT_FALSE(ui().isShowing(POP_UP::setting));
}

}  // namespace

namespace {

TEST_F(PadFocus, TheTitleScreensButtonsTakeTheFocus) {
    Boot();
    // The play button shows once the loading bar has filled.
    Seconds(8.f);
    Pad().SetConnected(true);
    Press(eng::PadButton::DpadDown);
    eng::ui::Button* b = Navigation().focused(*world_);
    ASSERT_NE(b, nullptr) << Nav::Focusable(*world_).size() << " focusable";
    EXPECT_NE(FrameObject(), nullptr);
}

}  // namespace
