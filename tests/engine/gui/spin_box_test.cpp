/*
 * Follows a spin box's value along its three ways in: the arrows, typed text and SetValue. Arrows
 * and typed text keep the value within the range, while SetValue takes it as given. The text shown
 * is made from the value according to the code passed at creation, and heard collects what the
 * listeners are told. The range, the step and the value keep their own unit even when the text
 * shows another.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "engine/gui/spin_box.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

constexpr int32_t kWholeNotBelowZero = 2;
// With this code the value is held in radians; the text shows whole degrees or, with the option
// off, radians to two decimals.
constexpr int32_t kSignedAngle = 150;

class SpinBox : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        window = AddWindow(u"Player");
        // The TypeInto calls below name the window and this label to reach the box beside it.
        gui->AddText(window, 10, 40, 60, 16, kGuiWhite, u"Speed", 0, nullptr);
        driver->Frame();
    }
    CDXSpinBox* Add(float minimum, float maximum, float step, float value, int32_t code) {
        return gui->AddSpinBox(window, 70, 40, 100, 20, kGuiWhite, 10, u"ignored", minimum, maximum, step, value, code);
    }
    // Over the upper or the lower arrow.
    static GuiScreenPoint Arrow(const CDXSpinBox& box, bool up) {
        const GuiScreenPoint at = box.GetScreenPosition(false);
        // Five pixels in from the right edge and four from the top or the bottom. For the 100 by
        // 20 box of Add that is 95, 4 for the upper arrow and 95, 16 for the lower.
        return {at.x + box.GetWidth() - 5, at.y + (up ? 4 : box.GetHeight() - 4)};
    }

    CDXWindow* window = nullptr;
};

TEST_F(SpinBox, TheUpArrowHeldStepsToTheMaximumAndRepeatsAfterHalfASecondThenTenTimesASecond) {
    CDXSpinBox* box = Add(0, 10, 3, 9, kWholeNotBelowZero);
    const GuiScreenPoint up = Arrow(*box, true);
    driver->MoveTo(up.x, up.y);
    driver->Press();
    EXPECT_FLOAT_EQ(box->GetValue(), 10.0f) << "9 + 3, clamped";
    EXPECT_EQ(std::u16string(box->GetText()), u"10");
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "float 3 Player|10|10.000000");
    std::vector<int64_t> steps;
    const int64_t pressed = driver->GetFrameCount();
    size_t seen = heard.lines.size();
    while (driver->GetFrameCount() - pressed < 36) {
        driver->Frame();
        // The value already stands at the maximum, yet each repeat still tells the listeners, so a
        // longer list marks a step. SetValue differs: it is silent when the value stays the same.
        if (heard.lines.size() != seen) steps.push_back(driver->GetFrameCount() - pressed);
        seen = heard.lines.size();
    }
    const float dt = testsupport::GuiDriver::kFrameTime;
    ASSERT_EQ(steps.size(), 1u + static_cast<size_t>((36 * dt - 0.5f) / 0.1f)) << "0.6 s held";
    // 36 frames make 0.6 s, so the first repeat falls on frame 30 and later ones come 6 frames
    // apart.
    EXPECT_EQ(steps[0], static_cast<int64_t>(std::ceil(0.5f / dt))) << "the first repeat after 0.5 s";
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 6) << "then every 0.1 s";
    EXPECT_FLOAT_EQ(box->GetValue(), 10.0f);
    driver->Release();
    EXPECT_EQ(window->GetActiveControl(), nullptr) << "letting go of an arrow lets the focus go";
    EXPECT_FLOAT_EQ(box->GetValue(), 10.0f) << "and keeps the value";
}

TEST_F(SpinBox, TheLowerArrowStepsDownToTheMinimumAndTwoDecimalsShowWithThePointClass) {
    CDXSpinBox* box = Add(-1.0f, 5.0f, 0.75f, 0.25f, kTextDigits | kTextPoint | kTextSign);
    EXPECT_EQ(std::u16string(box->GetText()), u"0.25") << "the value replaces the text given";
    const GuiScreenPoint down = Arrow(*box, false);
    driver->ClickAt(down.x, down.y);
    // 0.25 - 0.75 gives -0.5. The next step would reach -1.25 and stops at the minimum of -1.
    EXPECT_FLOAT_EQ(box->GetValue(), -0.5f);
    driver->ClickAt(down.x, down.y);
    EXPECT_FLOAT_EQ(box->GetValue(), -1.0f);
    EXPECT_EQ(std::u16string(box->GetText()), u"-1.00");
}

TEST_F(SpinBox, ATypedValueStandsOnEnterClampedToTheRange) {
    CDXSpinBox* box = Add(0, 10, 1, 2, kWholeNotBelowZero);
    driver->TypeInto(u"Player", u"Speed", u"12");
    EXPECT_FLOAT_EQ(box->GetValue(), 10.0f);
    // Further frames must not read the typed 12 again; the text has been replaced by the clamped
    // 10.
    driver->Frame(3);
    EXPECT_FLOAT_EQ(box->GetValue(), 10.0f) << "the clamped value is what the box shows";
    EXPECT_EQ(std::u16string(box->GetText()), u"10");
    driver->TypeInto(u"Player", u"Speed", u"7");
    EXPECT_FLOAT_EQ(box->GetValue(), 7.0f);
    driver->Click(*box);
    driver->Type(u"3");
    // Clicking elsewhere leaves the box without Enter, so the typed 3 is dropped and 7 stays.
    driver->ClickAt(400, 300);
    EXPECT_FLOAT_EQ(box->GetValue(), 7.0f) << "not committed";
}

TEST_F(SpinBox, AnAngleShowsAndTakesWholeDegreesWhileTheOptionIsOn) {
    CDXSpinBox* box = Add(-10, 10, 0.1f, std::numbers::pi_v<float> / 2, kSignedAngle);
    EXPECT_EQ(std::u16string(box->GetText()), u"90");
    driver->TypeInto(u"Player", u"Speed", u"45");
    EXPECT_NEAR(box->GetValue(), std::numbers::pi_v<float> / 4, 1e-6f) << "stored in radians";
    // The range of -10 to 10 is in radians. The typed 90 is converted to about 1.57 before the
    // range applies; clamped as typed it would end at 10.
    driver->TypeInto(u"Player", u"Speed", u"90");
    EXPECT_NEAR(box->GetValue(), std::numbers::pi_v<float> / 2, 1e-6f);

    // Switched off before the second box is made, so its first text is already in radians: 1.5708
    // shows as 1.57.
    ShowAnglesInDegrees = 0;
    CDXSpinBox* radians = gui->AddSpinBox(window, 70, 70, 100, 20, kGuiWhite, 10, u"", -10, 10, 0.1f, 1.5708f,
                                          kSignedAngle);
    EXPECT_EQ(std::u16string(radians->GetText()), u"1.57");
}

TEST_F(SpinBox, SetValueShowsTheValueUnclampedAndTellsTheListenersOfTheTopWindow) {
    CDXSpinBox* box = Add(0, 10, 1, 2, kWholeNotBelowZero);
    box->SetValue(25.0f);
    EXPECT_EQ(std::u16string(box->GetText()), u"25");
    EXPECT_FLOAT_EQ(box->GetValue(), 25.0f);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"float 3 Player|25|25.000000"}));
    box->SetValue(25.0f);
    EXPECT_EQ(heard.lines.size(), 1u) << "the same value says nothing";
    // The new window takes the top place. The box still changes its value and text, but the
    // listeners hear nothing.
    AddWindow(u"Other");
    box->SetValue(3.0f);
    EXPECT_EQ(heard.lines.size(), 1u) << "its window is no longer the top one";
    EXPECT_EQ(std::u16string(box->GetText()), u"3");
}

}  // namespace
