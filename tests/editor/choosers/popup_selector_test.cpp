// The property chooser: clicked headers open their group's properties below them (the others
// closing), a confirmed property row becomes the choice, and a hidden owner closes the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_globals.h"
#include "editor/choosers/popup_selector.h"
#include "engine/gui/button.h"
#include "engine/gui/grid_window.h"
#include "game/definitions/variable_list.h"
#include "tests/editor/pane_host.h"

namespace {

using zovk::test::PaneHost;

constexpr int32_t kPlayerHeader = 100;
constexpr int32_t kVariablesHeader = 101;
constexpr int32_t kSoundHeader = 102;
constexpr int32_t kRowHeight = 24;

// A variable list with the variables a test names.
class TestVariables : public CVariableList {
public:
    void Add(int32_t id, const char16_t* name) {
        Variable& variable = m_variables.emplace_back();
        variable.id = id;
        std::u16string(name).copy(variable.slot.name, kPropertyNameUnits - 1);
    }
};

class PopupSelector : public PaneHost {
protected:
    void SetUp() override {
        PaneHost::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        variables.Add(3, u"Lives Bonus");
        variables.Add(40, u"Far Variable");
        g_pVariableList = &variables;
        // The opener's part: the grid with one header row a group, and the groups.
        grid = new CDXGrid;
        grid->CreateGrid(20, 20, 300, 440, kGuiWhite, kGuiWhite, 0, false);
        ASSERT_TRUE(g_pDXGUIManager->AddGrid(grid));
        grid->SetGridSize(17, 1, kRowHeight);
        const std::pair<int32_t, const char16_t*> headers[] = {
            {kPlayerHeader, u"Player"}, {kVariablesHeader, u"Variables"}, {kSoundHeader, u"Sound"}};
        const int32_t types[] = {12, 25, 11};
        for (int32_t i = 0; i < CPopupSelector::kGroupCount; ++i) {
            CPopupSelector::Group& group = selector.groups[static_cast<size_t>(i)];
            group.headerValue = i < 3 ? headers[i].first : 1000 + i;
            group.type = i < 3 ? types[i] : 0;
            if (i < 3) grid->AddGridItem(i, 0, headers[i].second, true, headers[i].first, 0, false, false);
        }
        selector.grid = grid;
        selector.openerValue = 1;
        g_pPopupSelector = &selector;
        driver->Frame(2);
    }
    void TearDown() override {
        selector.Close();
        g_pPopupSelector = nullptr;
        g_pVariableList = nullptr;
        PaneHost::TearDown();
    }

    // A click on the row shown at that place, then the choosers' frame; a click soon after
    // another accepts the row.
    void ClickRow(int32_t place, bool soon = false) {
        if (!soon) driver->Wait(1.0f);
        driver->ClickAt(grid->GetClientX() + 40, grid->GetClientY() + place * kRowHeight + kRowHeight / 2);
        editor.UpdateChoosers();
    }
    std::u16string Row(int32_t row) {
        GridCell* cell = grid->GetCell(row, 0);
        return cell ? cell->text : u"<none>";
    }
    int32_t Value(int32_t row) {
        GridCell* cell = grid->GetCell(row, 0);
        return cell ? cell->value : -99;
    }
    int32_t PlayerProperties() { return selector.groups[0].rowCount; }

    TestVariables variables;
    CPopupSelector selector;
    CDXGrid* grid = nullptr;
};

TEST_F(PopupSelector, AClickedHeaderListsItsPropertiesBelowItAndClosesTheOtherGroups) {
    ClickRow(2);
    const int32_t soundRows = selector.groups[2].rowCount;
    EXPECT_GT(soundRows, 0);
    EXPECT_EQ(Row(2), u"Sound");
    EXPECT_EQ(Value(3), 0);
    EXPECT_EQ(selector.expandedHeader, kSoundHeader);
    // The sound system was made for the listing only.
    EXPECT_EQ(systems.GetCount(), 0);

    ClickRow(0);
    EXPECT_EQ(selector.groups[2].rowCount, 0);
    ASSERT_GT(PlayerProperties(), 0);
    EXPECT_EQ(Value(1), 0);
    EXPECT_EQ(Value(2), 1);
    EXPECT_EQ(Row(1 + PlayerProperties()), u"Variables");
    EXPECT_EQ(Row(2 + PlayerProperties()), u"Sound");
    // The player too was made for the listing only.
    for (int32_t slot = 0; slot < entities.GetSlotCount(); ++slot) EXPECT_EQ(entities.GetEntity(slot), nullptr);

    ClickRow(0);
    EXPECT_EQ(PlayerProperties(), 0);
    EXPECT_EQ(Row(1), u"Variables");
    EXPECT_EQ(Row(2), u"Sound");
}

TEST_F(PopupSelector, ThePopupWithTheVariablesOpenAsDrawn) {
    ClickRow(1);
    ASSERT_EQ(selector.groups[1].rowCount, 2);
    driver->MoveTo(600, 470);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({grid}), "popup-selector", Check()));
}

TEST_F(PopupSelector, TheVariablesListTheirIdsAndOnlyValuesBelow32CanBeChosen) {
    ClickRow(1);
    ASSERT_EQ(selector.groups[1].rowCount, 2);
    EXPECT_EQ(Row(2), u"Lives Bonus");
    EXPECT_EQ(Value(2), 3);
    EXPECT_EQ(Value(3), 40);
    struct Case {
        int32_t row;
        int32_t choice;
    };
    // A variable of id 3, one of id 40, then the header (value 101), whose first click closes it.
    for (const Case c : {Case{2, 3}, Case{3, -1}, Case{1, -1}}) {
        selector.choice = -1;
        // A second click at once accepts the row.
        ClickRow(c.row);
        ClickRow(c.row, true);
        EXPECT_EQ(selector.choice, c.choice) << c.row;
    }
    EXPECT_EQ(selector.groups[1].rowCount, 0);
}

TEST_F(PopupSelector, AHiddenOwnerClosesThePopupWithinAFrame) {
    CDXButton* owner = g_pDXGUIManager->AddButton(Windows().NodePaneWindow, 0, 0, 40, 20, kGuiWhite, u"Pick", 0, -1,
                                                   -1, -1);
    ASSERT_NE(owner, nullptr);
    owner->SetVisible(true);
    selector.owner = owner;
    selector.choice = 5;
    editor.UpdateChoosers();
    EXPECT_EQ(selector.grid, grid);
    owner->SetVisible(false);
    editor.UpdateChoosers();
    EXPECT_EQ(selector.grid, nullptr);
    EXPECT_EQ(selector.choice, -1);
    EXPECT_EQ(selector.expandedHeader, -1);
    EXPECT_EQ(selector.openerCount, 0);
}

TEST_F(PopupSelector, ShutdownRemovesTheGridAndTheEditorFloorDeletesThePopup) {
    auto* made = new CPopupSelector;
    made->grid = grid;
    selector.grid = nullptr;
    g_pPopupSelector = made;
    editor.Shutdown();
    EXPECT_EQ(g_pPopupSelector, nullptr);
    const auto windows = g_pDXGUIManager->GetZOrder();
    EXPECT_EQ(std::find(windows.begin(), windows.end(), grid), windows.end());
}

}  // namespace
