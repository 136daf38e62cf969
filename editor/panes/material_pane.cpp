/*
 * Rebuilds the material page for the edited model: the default shader with its parameters, then
 * the model's elements, each with its materials and their parameters. BuildMaterialPane resets the
 * page and deals with a missing model, then lets MaterialPaneBuilder add the rows. The builder's
 * methods share one cursor, m_y, so they must run in display order and move it on by what they
 * used. Controls are kept in MaterialPaneVariables, both in slots by parameter and in tables of
 * limited room; when those run short, m_stopped ends the build early.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "basics/error_context.h"
#include "editor/panes/material_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/pane_thumbnails.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/gui/text_box.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/name_compare.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/skinned_model.h"
#include "flow/editor_link/shader_editor.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr GuiColour kGroupBoxColour{0.8f, 0.8f, 0.8f, 1.0f};
// Both capacities count UTF-8 bytes, as the text is cut before it is converted to UTF-16.
constexpr size_t kTitleCapacity = 128;
constexpr size_t kStringCapacity = 64;
// Each material starts only while fewer text controls than this exist.
constexpr int kMaterialTextLimit = 127;
// A parameter's rows add at most its title and four channel labels.
constexpr int kTextsPerParameter = 5;

// One parameter's place: element and material -1 for the main effect.
struct ParameterPlace {
    int32_t element;
    int32_t material;
    int32_t index;
    // Borrowed from the model information; a place lives for one ParameterRows call.
    const ShaderParam& param;
    bool main() const { return element == kMainEffectLevel; }
};

// The numbers a main-effect row uses from the parameter's annotations.
struct Annotations {
    // The flags tell whether an annotation was found, because the number cannot: 0 is a valid
    // minimum.
    bool hasMin = false;
    bool hasMax = false;
    bool hasStep = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float step = 0.0f;
    bool colour = false;
};

// m_values holds raw bytes, so numbers are copied out rather than read through a cast pointer,
// which could break alignment and aliasing rules.
int32_t IntValue(const ShaderParam& param) {
    int32_t value = 0;
    std::memcpy(&value, param.m_values, sizeof value);
    return value;
}

float FloatValue(const ShaderParam& param, int component) {
    float value = 0.0f;
    // Component 2 starts at byte 8. There is no range check here, so callers keep the component
    // below m_elementCount.
    std::memcpy(&value, param.m_values + sizeof(float) * component, sizeof value);
    return value;
}

// Adds the page's rows from top to bottom for one build. It holds references to the record, the
// model information and the model, which must outlive it.
class MaterialPaneBuilder {
public:
    MaterialPaneBuilder(CDXWindow* window, MaterialPaneVariables& variables, const CModelInfo& info,
                        const CSkinnedModel& model)
        : m_window(window), m_v(variables), m_info(info), m_model(model) {
        // Without a window the cursor still moves through the rows, but Gui() gives null and no
        // control is made.
        if (m_window) {
            m_x0 = m_window->GetLeftBorderWidth();
            m_y = m_window->GetTopBorderHeight() + 45;
        }
    }

    void DefaultShader() {
        AddLabel(10, 180, u"Default Shader");
        CDXListBox* list = AddEffectList();
        m_v.mainEffectList = list;
        AddListItems(list, {{u"None", 0}});
        AddLoadedEffects(list);
        if (m_info.m_mainEffectIndex >= 0) SelectListData(list, m_info.m_mainEffectIndex);
        m_y += 30;
        for (int32_t i = 0; i < kParameterEntries && !m_stopped; ++i) {
            const ShaderParam* param = m_info.m_mainParameters[i];
            // The first missing or empty parameter ends the list, so entries behind a gap are not
            // shown.
            if (!param || param->m_elementCount <= 0) break;
            // The false makes titles and ranges come from the annotations, not from the
            // parameters' own names.
            ParameterRows({kMainEffectLevel, kMainEffectLevel, i, *param}, false, m_v.mainParameterControls[i]);
        }
    }

    void Elements() {
        m_y += 10;
        // A model with more containers than kMeshLevels shows the first kMeshLevels of them.
        const int32_t elements = std::min<int32_t>(m_model.m_containerCount, kMeshLevels);
        for (int32_t e = 0; e < elements && !m_stopped; ++e) Element(e);
    }

private:
    void Element(int32_t e) {
        // The group box is drawn last, when the height of the materials is known, so the element's
        // top is kept for it.
        const int32_t top = m_y;
        std::u16string meshName;
        m_model.GetMeshName(e, meshName);
        // Without its heading the element is left out whole. The cursor has not moved yet, so no
        // gap remains.
        if (!AddLabel(10, 240, os::FormatWide(u"Element %d: %s", e, meshName.c_str()).c_str())) return;
        m_y += 30;
        const int32_t materials = std::min<int32_t>(m_model.GetMaterialCount(e), kMaterialsPerLevel);
        // The text count is checked before a material starts; inside it, ParameterRows makes its
        // own check.
        for (int32_t m = 0; m < materials && m_v.texts.count < kMaterialTextLimit && !m_stopped; ++m) {
            Material(e, m, m == materials - 1);
        }
        if (CDXGUIManager* gui = Gui()) gui->AddGroupBox(m_window, m_x0 + 3, top, 300, m_y - top, kGroupBoxColour);
    }

    void Material(int32_t e, int32_t m, bool last) {
        AddLabel(30, 240, os::FormatWide(u"Material %d", m).c_str());
        CDXListBox* list = AddEffectList();
        // Stored even when null, so the slot matches what is on the page.
        m_v.materialEffectLists[e][m] = list;
        const bool embedded = m_model.m_materialEffects[e][m] != nullptr;
        // "Embedded", "Default" and "None" share the data -1, so data alone cannot tell them
        // apart. Their positions can, but these shift by one when "Embedded" is present.
        if (embedded) AddListItems(list, {{u"Embedded", -1}});
        AddListItems(list, {{u"Default", -1}, {u"None", -1}});
        AddLoadedEffects(list);
        // Selected by the entry's own index: a position would name another effect whenever an
        // entry of the table is not loaded, and one past the entry when all are.
        const int32_t index = m_info.m_materialEffectIndices[e][m];
        // For an index of 0 or below no entry is selected here.
        if (index > 0) SelectListData(list, index);
        m_y += 24;
        // Own names are used when the material has an embedded effect and its index is -2. In
        // other cases the titles come from the "UIName" annotations.
        const bool ownNames = embedded && index == -2;
        for (int32_t p = 0; p < kParameterEntries && !m_stopped; ++p) {
            const ShaderParam* param = m_info.MaterialEntry(e, m, p);
            // Ends at the first gap, as the main effect's list does.
            if (!param || param->m_elementCount <= 0) break;
            ParameterRows({e, m, p, *param}, ownNames, m_v.materialParameterControls[e][m][p]);
        }
        if (!last) {
            if (CDXGUIManager* gui = Gui()) gui->AddSeparator(m_window, m_x0 + 30, m_y + 15, 235, kPaneColour);
            m_y += 15;
        }
        // The next material starts 35 below these rows, with the separator after the first 15;
        // after the last material the step is 20.
        m_y += 20;
    }

    // Entries 1 to 127 that hold an effect, each with its 1-based index as data.
    static void AddLoadedEffects(CDXListBox* list) {
        if (!list) return;
        for (int32_t i = 1; i < kSharedEffectCapacity; ++i) {
            const SharedEffect& entry = g_SharedEffects[i];
            // Entries without an effect are passed over, so an item's position in the list does
            // not give its place in the table.
            if (!entry.m_effect) continue;
            list->AddItem(entry.m_fileName, i + 1);
        }
    }

    void ParameterRows(const ParameterPlace& place, bool ownName, MaterialPaneVariables::ParameterControls& slots) {
        std::string title;
        Annotations notes;
        // A parameter shown by its own name keeps empty notes, so it has no range and is not
        // treated as a colour; three floats then become three text boxes.
        if (ownName) {
            title = place.param.m_name;
        } else {
            m_info.GetParameterAnnotationString(place.element, place.material, place.index, "UIName", title);
            ReadAnnotations(place, notes);
        }
        if (title.size() > kTitleCapacity) title.resize(kTitleCapacity);
        // An untitled parameter gets no rows and takes no height. It is dropped before the room
        // check, so it cannot end the build.
        if (title.empty()) return;
        // Rows stop when a table could not hold this parameter's entries.
        if (m_v.texts.Free() < kTextsPerParameter || m_v.colourSwatches.Free() < 1) {
            // Not reset during a build: a stop among the default shader's parameters also keeps
            // Elements from adding anything.
            m_stopped = true;
            return;
        }
        AddLabel(30, 180, os::Utf8ToUtf16(title).c_str());
        ValueRows(place, notes, slots);
    }

    void ReadAnnotations(const ParameterPlace& place, Annotations& notes) const {
        // Ties the lookup to this parameter, so the three calls below differ in the annotation's
        // name and the field they fill.
        const auto number = [&](const char* name, float& value) {
            return m_info.GetParameterAnnotationFloat(place.element, place.material, place.index, name, value);
        };
        notes.hasMin = number("UIMin", notes.minimum);
        notes.hasMax = number("UIMax", notes.maximum);
        notes.hasStep = number("UIStep", notes.step);
        std::string widget;
        m_info.GetParameterAnnotationString(place.element, place.material, place.index, "UIWidget", widget);
        // Letter case does not matter, so "Color" and "COLOR" count too.
        notes.colour = NamesEqualIgnoringCase(widget, "color");
    }

    // Adds the control that suits the parameter's kind. The title already stands on this row, so
    // each branch has to move the cursor on even when it adds no control; otherwise the next title
    // would be drawn over it.
    void ValueRows(const ParameterPlace& place, const Annotations& notes, MaterialPaneVariables::ParameterControls& slots) {
        const ShaderParam& param = place.param;
        const int32_t n = param.m_elementCount;
        switch (param.m_kind) {
        case kParamBool:
            // An array of bools gets its title but no check box; integer arrays are treated alike
            // below.
            if (n == 1) {
                if (CDXGUIManager* gui = Gui()) {
                    slots[0] = gui->AddCheckBox(m_window, m_x0 + 180, m_y, 15, 16, kPaneColour, u"", param.m_values[0] != 0);
                }
            }
            m_y += 30;
            return;
        case kParamInt:
            if (n == 1) {
                // The number controls take floats, so the integer is converted; a float holds
                // whole numbers exactly up to 16,777,216.
                NumberRows(place.main(), notes, static_cast<float>(IntValue(param)), true, slots);
                return;
            }
            m_y += 30;
            return;
        case kParamFloat:
            FloatRows(place, notes, slots);
            return;
        case kParamString:
            slots[0] = AddTextBox(180, m_y, os::Utf8ToUtf16(param.GetText().substr(0, kStringCapacity)).c_str(),
                                  kFilterAll);
            m_y += 30;
            return;
        case kParamTexture:
        case kParamCubeTexture:
            TextureRows(param, slots);
            return;
        default:
            m_y += 30;
            return;
        }
    }

    // One float is a number, three or four are a colour or a column of text boxes, and other
    // counts show the title alone.
    void FloatRows(const ParameterPlace& place, const Annotations& notes, MaterialPaneVariables::ParameterControls& slots) {
        const int32_t n = place.param.m_elementCount;
        if (n == 1) {
            NumberRows(place.main(), notes, FloatValue(place.param, 0), false, slots);
        } else if ((n == 3 || n == 4) && notes.colour) {
            ColourRows(place, slots);
        } else if (n == 3 || n == 4) {
            const int32_t spacing = place.main() ? 24 : 20;
            for (int i = 0; i < n; ++i) {
                slots[i] = AddTextBox(180, m_y + spacing * i,
                                      os::FormatWide(u"%.2f", FloatValue(place.param, i)).c_str(), kFilterDigits | kFilterPoint);
            }
            // Leaves 30 from the top of the last box to the next row. Three floats of the main
            // effect stand at 0, 24 and 48 and the step is 78; a material's stand at 0, 20 and 40
            // and the step is 70.
            m_y += place.main() ? 6 + 24 * n : 10 + 20 * n;
        } else {
            m_y += 30;
        }
    }

    // A whole number or a float: a spin box, or a text box with a slider below, where the
    // main effect's annotations give the range; a plain text box otherwise.
    void NumberRows(bool main, const Annotations& notes, float value, bool whole,
                    MaterialPaneVariables::ParameterControls& slots) {
        CDXGUIManager* gui = Gui();
        const std::u16string text = whole ? os::FormatWide(u"%d", static_cast<int32_t>(value)) : os::FormatWide(u"%.2f", value);
        // The spin box needs all three annotations; with the step missing, the text box and slider
        // below take over. A material's annotations are read as well, but its numbers stay plain
        // text boxes.
        if (main && gui && notes.hasMin && notes.hasMax && notes.hasStep) {
            slots[0] = gui->AddSpinBox(m_window, m_x0 + 180, m_y, 60, 20, kPaneColour, 10, u"", notes.minimum,
                                       notes.maximum, notes.step, value, whole ? kSpinWhole : kSpinDecimal);
            m_y += 30;
            return;
        }
        slots[0] = AddTextBox(180, m_y, text.c_str(), kFilterDigits);
        if (main && gui && notes.hasMin && notes.hasMax) {
            // Without a step annotation a float moves by a hundredth of its range: from 0 to 2
            // that is 0.02.
            const float step = whole ? 1.0f : (notes.maximum - notes.minimum) * 0.01f;
            slots[1] = gui->AddSliderBar(m_window, m_x0 + 180, m_y + 20, 60, 24, kPaneColour, notes.minimum,
                                         notes.maximum, step, value, false);
            // The slider starts 20 below the text box and is 24 high, so it ends at 44, inside
            // this step.
            m_y += 50;
            return;
        }
        m_y += 30;
    }

    void ColourRows(const ParameterPlace& place, MaterialPaneVariables::ParameterControls& slots) {
        CDXGUIManager* gui = Gui();
        const int32_t n = place.param.m_elementCount;
        // A material's image and swatch stand 20 further left than the main effect's, at 163 and
        // 162 instead of 183 and 182.
        const int32_t shift = place.main() ? 0 : 20;
        if (gui) {
            // The frame, the swatch and the parameter's place are appended together; adding to one
            // table alone would put the three out of step.
            m_v.colourFrames.Append(
                gui->AddImage(m_window, m_x0 + 183 - shift, m_y + 3, 64, 12, kPaneColour, nullptr, false));
            // The alpha is fixed at 1, so a fourth component shows on its slider but does not fade
            // the swatch.
            const GuiColour tint{FloatValue(place.param, 0), FloatValue(place.param, 1), FloatValue(place.param, 2), 1.0f};
            m_v.colourSwatches.Append(gui->AddImage(m_window, m_x0 + 182 - shift, m_y + 2, 100, 16, tint, nullptr,
                                                    kColourSwatchPicture, false));
            m_v.colourRecords.Append({place.element, place.material, place.index});
        }
        const char16_t* channels[] = {u"R", u"G", u"B", u"A"};
        for (int i = 0; i < n; ++i) {
            // The first channel goes one row below the title, because the swatch takes up the
            // title's row.
            const int32_t row = m_y + 24 * (i + 1);
            AddLabelAt(160, row, 180, channels[i]);
            if (gui) {
                // The range is 0 to 1 in steps of 0.1, whatever the range annotations say.
                slots[i] = gui->AddSliderBar(m_window, m_x0 + 180, row, 60, 24, kPaneColour, 0.0f, 1.0f, 0.1f,
                                             FloatValue(place.param, i), false);
            }
        }
        // Leaves 30 below the last slider: with three channels it starts at 72 and ends at 96,
        // giving 126; a fourth adds 24.
        m_y += n == 3 ? 126 : 150;
    }

    void TextureRows(const ShaderParam& param, MaterialPaneVariables::ParameterControls& slots) {
        const std::u16string name = os::Utf8ToUtf16(param.GetText());
        CDXGUIManager* gui = Gui();
        if (gui) {
            CDXStaticText* text = gui->AddStaticText(m_window, m_x0 + 180, m_y, 180, 16, kPaneColour, name.c_str(),
                                                     kValueTextColour, 0, nullptr);
            slots[0] = text;
            // The file name uses a text entry besides the title, so a texture takes two of the
            // five that ParameterRows checked for.
            m_v.texts.Append(text);
            CDXImage* image = gui->AddImage(m_window, m_x0 + 180, m_y + 20, 64, 64, kPaneColour, nullptr, false);
            slots[1] = image;
            // The name "None", in any letter case, leaves the image empty.
            if (!NamesEqualIgnoringCase(param.GetText(), "None")) ShowFileThumbnail(image, 0, name.c_str());
        }
        // The image starts at 20 and is 64 high, so it ends at 84, with 20 left before the next
        // row.
        m_y += 104;
    }

    // Null without a window, so one test of the result covers both the window and the manager
    // before a control is added.
    CDXGUIManager* Gui() const { return m_window ? g_pDXGUIManager : nullptr; }

    CDXStaticText* AddLabel(int32_t x, int32_t w, const char16_t* text) { return AddLabelAt(x, m_y, w, text); }
    // A text entry too; false when the table or the manager's could not take it.
    CDXStaticText* AddLabelAt(int32_t x, int32_t y, int32_t w, const char16_t* text) {
        CDXGUIManager* gui = Gui();
        // A full table means no label is made, so no label is left without an entry there. Element
        // relies on the null to skip itself.
        if (!gui || m_v.texts.Free() < 1) return nullptr;
        CDXStaticText* label = gui->AddText(m_window, m_x0 + x, y, w, 16, kPaneColour, text, 0, nullptr);
        m_v.texts.Append(label);
        return label;
    }

    CDXListBox* AddEffectList() {
        CDXGUIManager* gui = Gui();
        // Callers may get null here, as AddLoadedEffects allows for.
        if (!gui || m_v.effectLists.Free() < 1) return nullptr;
        CDXListBox* list = gui->AddListBox(m_window, m_x0 + 120, m_y, 140, 20, kPaneColour, 4, 0);
        m_v.effectLists.Append(list);
        return list;
    }

    CDXTextBox* AddTextBox(int32_t x, int32_t y, const char16_t* text, int32_t filter) {
        CDXGUIManager* gui = Gui();
        return gui ? gui->AddTextBox(m_window, m_x0 + x, y, 60, 20, kPaneColour, text, filter) : nullptr;
    }

    CDXWindow* m_window;
    MaterialPaneVariables& m_v;
    const CModelInfo& m_info;
    const CSkinnedModel& m_model;
    // The window's left border; the x values given to the helpers count from it.
    int32_t m_x0 = 0;
    // The top of the next row, to which the row methods add the height they used.
    int32_t m_y = 45;
    bool m_stopped = false;
};

}  // namespace

// Rebuilds the page from the edited model and its information. With clearFirst the old controls go
// as well; without it the page's controls stay and ForgetTables alone resets the record.
void BuildMaterialPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst) {
    ZOVK_TRY_STEP("CShaderEditor::BuildMaterialPane", "BuildMaterialPane");
    CDXWindow* window = editor.windows.MaterialPage;
    MaterialPaneVariables& variables = MaterialPaneRecord();
    // Read before the controls are cleared and put back once the rows exist, so that a rebuild
    // keeps the user's place.
    const int32_t scroll = window ? window->GetScrollPosition() : 0;
    if (clearFirst) {
        if (window) window->ClearControls();
        variables.Forget();
    } else {
        variables.ForgetTables();
    }
    CDXGUIManager* gui = window ? g_pDXGUIManager : nullptr;
    const int32_t x0 = window ? window->GetLeftBorderWidth() : 0;
    const int32_t y = (window ? window->GetTopBorderHeight() : 0) + 45;
    // Without model information or a model, the page gets one message and the saved scroll
    // position is not put back. Both tests must come before the builder, which is given the two by
    // reference.
    if (!entity.EditedModelInfo) {
        if (gui) variables.texts.Append(gui->AddText(window, x0 + 100, y, 120, 16, kPaneColour, u"No Model Selected", 0, nullptr));
        return;
    }
    if (!entity.EditedModel) {
        if (gui) {
            variables.texts.Append(gui->AddStaticText(window, x0 + 100, y, 100, 16, kPaneColour, u"No Mesh Selected",
                                                      kValueTextColour, 0, nullptr));
        }
        return;
    }
    MaterialPaneBuilder builder(window, variables, *entity.EditedModelInfo, *entity.EditedModel);
    ZOVK_STEP("Default Shader");
    // Has to come before Elements, which carries on from the cursor and the stop flag it leaves.
    builder.DefaultShader();
    ZOVK_STEP("Element and Material Shaders");
    builder.Elements();
    if (window) window->SetScrollPosition(scroll);
    ZOVK_END_TRY();
}
