/*
 * Checks the advanced and accordion sections of a pane on a window of the GUI fixture. A section
 * is a pair of calls around its content: the Add call takes a running y cursor, the content is
 * placed at that cursor, and the End call settles where the cursor stands afterwards. Inside a
 * closed section, a control asked for may come back null or hidden, depending on its kind. The
 * open states and the nesting depth live in the window's Scopes(), so the states outlast the
 * controls that show them.
 */
#include <gtest/gtest.h>

#include "basics/text_matching.h"
#include "engine/gui/accordion_scope.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/button.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

constexpr int32_t kHeader = 20;
constexpr int32_t kStart = 40;

class Scopes : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be looked for here before the gui and the driver are used.
        if (HasFatalFailure() || IsSkipped()) return;
        window = AddWindow(u"Pane", 20, 20, 300, 400);
        driver->Frame();
    }

    // What a pane lays out in an advanced section: a button, a spin box and a label.
    struct Section {
        CDXAdvancedScope* scope;
        CDXButton* button;
        CDXSpinBox* spin;
        CDXStaticText* label;
        int32_t yAfter;
    };
    // The section has id 3 on each call, which is its key in openStates. openByDefault counts only
    // while the window holds no state for that id, so a second call on the same window can ignore
    // it. The button may be null in the result.
    Section BuildAdvanced(bool openByDefault) {
        int32_t y = kStart;
        Section built{};
        built.scope = gui->AddAdvancedScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Advanced", 3, openByDefault);
        built.button = gui->AddButton(window, 10, y, 60, 19, kGuiWhite, u"Go", 0, -1, -1, -1);
        y += 25;
        built.spin = gui->AddSpinBox(window, 10, y, 80, 20, kGuiWhite, 10, u"", 0, 9, 1, 1, 2);
        y += 25;
        built.label = gui->AddText(window, 10, y, 80, 16, kGuiWhite, u"Hint", 0, nullptr);
        y += 20;
        // Has to follow the content, which has moved the cursor by 25 + 25 + 20 = 70. An open
        // section then ends at 40 + 70 + 20 = 130, while a closed one ends at 40 + 20 = 60, as if
        // nothing had been added.
        CDXAdvancedScope::EndAdvancedScope(built.scope, &y);
        built.yAfter = y;
        return built;
    }

    CDXWindow* window = nullptr;
};

TEST_F(Scopes, AClosedAdvancedSectionMakesNoButtonHidesWhatItMakesAndPutsTheCursorBack) {
    const Section closed = BuildAdvanced(false);
    ASSERT_NE(closed.scope, nullptr);
    EXPECT_FALSE(closed.scope->IsOpen());
    EXPECT_EQ(closed.button, nullptr);
    ASSERT_NE(closed.spin, nullptr);
    ASSERT_NE(closed.label, nullptr);
    EXPECT_TRUE(closed.spin->IsHiddenByScope());
    EXPECT_TRUE(closed.label->IsHiddenByScope());
    EXPECT_FALSE(closed.scope->IsHiddenByScope());
    EXPECT_EQ(closed.yAfter, kStart + kHeader);
    EXPECT_EQ(window->Scopes().advanced.depth, 0);

    // Drops the controls but not the open states, so the default of true passed next loses to the
    // remembered closed state.
    window->ClearControls();
    const Section open = BuildAdvanced(true);
    EXPECT_FALSE(open.scope->IsOpen()) << "the window remembers the section as closed";

    window->ClearControls();
    // Writes the remembered state directly, before the section is built again; it now wins over a
    // default of false.
    window->Scopes().advanced.openStates[3] = true;
    const Section reopened = BuildAdvanced(false);
    EXPECT_TRUE(reopened.scope->IsOpen());
    EXPECT_NE(reopened.button, nullptr);
    EXPECT_FALSE(reopened.spin->IsHiddenByScope());
    EXPECT_EQ(reopened.yAfter, kStart + 25 + 25 + 20 + kHeader) << "an open section keeps its content's room";
}

TEST_F(Scopes, AClickOnTheHeaderOpensTheSectionAndAsksThePaneToRebuild) {
    const Section closed = BuildAdvanced(false);
    // Building may have set the flag, so it is cleared for the click alone to account for it.
    window->SetLayoutChanged(false);
    driver->Click(*closed.scope);
    EXPECT_TRUE(closed.scope->IsOpen());
    EXPECT_TRUE(window->Scopes().advanced.openStates.at(3));
    EXPECT_TRUE(window->IsLayoutChanged());
    // The same spin box shows again without a rebuild. The button was never made, which is why the
    // pane has to be laid out anew.
    EXPECT_FALSE(closed.spin->IsHiddenByScope()) << "open now";
}

TEST_F(Scopes, OpeningOneAccordionSectionClosesTheOthersAndATitleIsItsId) {
    int32_t y = kStart;
    CDXAccordionScope* first = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Motion", true);
    // End returns the height the section took, which for an open section without content is the
    // header alone.
    EXPECT_EQ(CDXAccordionScope::EndAccordionScope(first, &y), kHeader);
    CDXAccordionScope* second = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Looks", false);
    CDXButton* hidden = gui->AddButton(window, 10, y, 60, 19, kGuiWhite, u"x", 0, -1, -1, -1);
    CDXStaticText* alsoNone = gui->AddText(window, 10, y, 60, 16, kGuiWhite, u"y", 0, nullptr);
    CDXAccordionScope::EndAccordionScope(second, &y);
    EXPECT_EQ(hidden, nullptr);
    EXPECT_EQ(alsoNone, nullptr) << "a closed accordion makes no text either";
    EXPECT_EQ(y, kStart + 2 * kHeader);
    EXPECT_EQ(second->GetSectionId(), static_cast<int32_t>(HashString(u"Looks")));

    driver->Click(*second);
    const auto& states = window->Scopes().accordion.openStates;
    // at() throws for an unknown key, so these two lines also show that both sections have a
    // recorded state.
    EXPECT_TRUE(states.at(second->GetSectionId()));
    EXPECT_FALSE(states.at(first->GetSectionId())) << "only one is open";

    y = kStart + 100;
    // The id is the hash of the title, so this third section finds the state that the click left
    // for "Looks" and opens in spite of its default of false.
    CDXAccordionScope* sameTitle = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Looks", false);
    EXPECT_TRUE(sameTitle->IsOpen()) << "shares the state of its title";
    CDXAccordionScope::EndAccordionScope(sameTitle, &y);
}

TEST_F(Scopes, TheKindsHeedTheirSectionsAsTheManagerListsThem) {
    int32_t y = kStart;
    // The section stays closed until its End call below, so the controls in between are asked for
    // inside it.
    CDXAdvancedScope* scope = gui->AddAdvancedScope(window, 10, &y, 250, kHeader, kGuiWhite, u"More", 1, false);
    EXPECT_EQ(gui->AddCheckBox(window, 10, y, 14, 14, kGuiWhite, u"c", false), nullptr);
    EXPECT_EQ(gui->AddTextBox(window, 10, y, 50, 20, kGuiWhite, u"", 2), nullptr);
    EXPECT_EQ(gui->AddListBox(window, 10, y, 50, 20, kGuiWhite, 4, 0), nullptr);
    EXPECT_EQ(gui->AddSliderBar(window, 10, y, 50, 20, kGuiWhite, 0, 1, 0, 0, false), nullptr);
    EXPECT_EQ(gui->AddSeparator(window, 10, y, 50, kGuiWhite), nullptr);
    EXPECT_EQ(gui->AddGroupBox(window, 10, y, 50, 50, kGuiWhite), nullptr);
    EXPECT_EQ(gui->AddImage(window, 10, y, 16, 16, kGuiWhite, u"", kDeletePicture, false), nullptr);
    // Refused outright: being open by default does not help a section inside a closed one.
    EXPECT_EQ(gui->AddAdvancedScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Inner", 2, true), nullptr);
    EXPECT_NE(gui->AddScrollBar(window, 10, y, 20, 50, kGuiWhite, 0), nullptr);
    CDXAccordionScope* accordion = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Acc", true);
    EXPECT_NE(accordion, nullptr) << "an accordion heeds no section";
    CDXAccordionScope::EndAccordionScope(accordion, &y);
    const int32_t before = y;
    // A refused Add gives null, and End accepts it without moving the cursor, so a pane can pair
    // the calls without a check.
    CDXAdvancedScope::EndAdvancedScope(nullptr, &y);
    EXPECT_EQ(y, before) << "the end of a refused section does nothing";
    CDXAdvancedScope::EndAdvancedScope(scope, &y);
    EXPECT_EQ(y, kStart + kHeader);
}

TEST_F(Scopes, NestedClosedSectionsEachPutTheCursorBackToTheirOwnStart) {
    int32_t y = kStart;
    CDXAccordionScope* outer = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Outer", false);
    y += 50;
    CDXAccordionScope* inner = gui->AddAccordionScope(window, 10, &y, 250, kHeader, kGuiWhite, u"Inner", false);
    y += 50;
    CDXAccordionScope::EndAccordionScope(inner, &y);
    // The inner section starts at 40 + 50 = 90 and ends closed at 90 + 20 = 110, dropping the
    // second 50. The outer one then goes back to 40 + 20 = 60.
    EXPECT_EQ(y, kStart + 50 + kHeader);
    CDXAccordionScope::EndAccordionScope(outer, &y);
    EXPECT_EQ(y, kStart + kHeader) << "the outer start, not the inner one's";
    EXPECT_EQ(window->Scopes().accordion.depth, 0);
    // One End too many must leave the depth at 0 and not at -1; the text added next is made as
    // usual.
    CDXAccordionScope::EndAccordionScope(outer, &y);
    EXPECT_EQ(window->Scopes().accordion.depth, 0) << "an end without a start leaves no debt";
    EXPECT_NE(gui->AddText(window, 10, y, 60, 16, kGuiWhite, u"after", 0, nullptr), nullptr);
}

}  // namespace
