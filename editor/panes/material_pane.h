#pragma once
// The controls of the material pane that a later step of the editor uses; the toolkit owns them.
// Every table has a fixed capacity and a count of the entries made; the pane stops adding rows
// rather than write past one.
#include <array>
#include <cstdint>

#include "editor/kit/pane_record.h"

class CDXControl;
class CDXImage;
class CDXListBox;
class CDXStaticText;
class CShaderEditor;
class PaneEditor;

// Where a colour swatch's parameter lives: element and material -1 for the main effect.
struct MaterialColourRecord {
    int32_t element = -1;
    int32_t material = -1;
    int32_t parameter = -1;
};

template <typename Entry, int Capacity>
struct MaterialPaneTable {
    static constexpr int kCapacity = Capacity;
    // False, and nothing kept, when the table is full.
    bool Append(Entry entry) {
        if (count >= Capacity) return false;
        entries[count++] = entry;
        return true;
    }
    int Free() const { return Capacity - count; }

    std::array<Entry, Capacity> entries{};
    int count = 0;
};

struct MaterialPaneVariables {
    static constexpr int kTableCapacity = 128;
    static constexpr int kParameterEntries = 24;
    static constexpr int kElements = 4;
    static constexpr int kMaterials = 6;
    static constexpr int kControlsPerParameter = 4;
    using ParameterControls = std::array<CDXControl*, kControlsPerParameter>;

    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
    // The tables every build starts afresh; the two parameter-control tables stay.
    void ForgetTables() {
        const auto mainControls = mainParameterControls;
        const auto materialControls = materialParameterControls;
        *this = {};
        mainParameterControls = mainControls;
        materialParameterControls = materialControls;
    }

    // Every label and name text, in order; entry 0 the "Default Shader" label or the one
    // "No Model Selected" / "No Mesh Selected" text.
    MaterialPaneTable<CDXStaticText*, kTableCapacity> texts;
    // Entry 0 the main effect list, then one per material in build order.
    MaterialPaneTable<CDXListBox*, kTableCapacity> effectLists;
    MaterialPaneTable<CDXImage*, kTableCapacity> colourFrames;
    MaterialPaneTable<CDXImage*, kTableCapacity> colourSwatches;
    MaterialPaneTable<MaterialColourRecord, kTableCapacity> colourRecords;
    CDXListBox* mainEffectList = nullptr;
    std::array<ParameterControls, kParameterEntries> mainParameterControls{};
    std::array<std::array<CDXListBox*, kMaterials>, kElements> materialEffectLists{};
    std::array<std::array<std::array<ParameterControls, kParameterEntries>, kMaterials>, kElements>
        materialParameterControls{};
};

// The material pane's record, which the pane fills and the editor's top forgets.
inline MaterialPaneVariables& MaterialPaneRecord() { return KeptPaneRecord<MaterialPaneVariables>(); }

// The entity editor's material page of the edited model.
void BuildMaterialPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
