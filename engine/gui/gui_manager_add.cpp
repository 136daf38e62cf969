// The manager's Add operations: each takes the first free slot of its kind's table, creates
// the control in its parent window and sets it up. A window laying out a collapsed section
// refuses the kinds that heed it.
#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/accordion_scope.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/control_tables.h"
#include "engine/gui/group_box.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/list_box.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/separator.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// Both kinds of collapsible section use this one heading colour.
constexpr GuiColour kHeadingColour{1.0f, 1.0f, 0.5f, 1.0f};
// Stands in for a null text only; an empty string is kept as it is.
constexpr char16_t kInvalidText[] = u"<Invalid>";

}  // namespace

// A collapsed accordion stops both heeding modes, a collapsed advanced section only Both. With
// accordion depth 0 and advanced depth 1, Both gives true and AccordionOnly false. Without a
// window there is no section to heed.
bool CDXGUIManager::IsCollapsed(const CDXWindow* window, Collapsed heeded) {
    if (!window || heeded == Collapsed::Never) return false;
    const WindowScopes& scopes = window->Scopes();
    if (scopes.accordion.depth > 0) return true;
    return heeded == Collapsed::Both && scopes.advanced.depth > 0;
}

template <typename Control>
Control* CDXGUIManager::NewControl(CDXWindow* window, Collapsed heeded) {
    // A collapsed section is refused before anything is allocated or logged, so null here is a
    // normal result of layout and not an error.
    if (IsCollapsed(window, heeded)) return nullptr;
    // The control is built before a slot is sought because its kind, which picks the table, is
    // read from the object.
    auto* control = new Control;
    CDXControl** slot = FreeSlot(control->GetKind());
    if (!slot) {
        // No slot took the control, so it is deleted here; FreeSlot has already logged the table's
        // message if it has one.
        delete control;
        return nullptr;
    }
    *slot = control;
    // From here the table owns the control, even though Create has not run yet. Callers get a
    // borrowed pointer and give it up through RemoveControl, not with delete.
    return control;
}

CDXButton* CDXGUIManager::AddButton(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                                    const char16_t* caption, int32_t userValue, int32_t normalPicture,
                                    int32_t hoverPicture, int32_t pressedPicture) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddButton");
    auto* button = NewControl<CDXButton>(window, Collapsed::Both);
    if (!button) return nullptr;
    // The last argument depends on the picture: id -1 passes true, while any other id, 0 included,
    // passes false. The other kinds pass true throughout.
    button->Create(window, x, y, w, h, colour, normalPicture == -1);
    button->SetUp(caption, userValue, normalPicture, hoverPicture, pressedPicture);
    return button;
}

CDXCheckBox* CDXGUIManager::AddCheckBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                        GuiColour colour, const char16_t* caption, bool checked) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddCheckBox");
    auto* checkBox = NewControl<CDXCheckBox>(window, Collapsed::Both);
    // Null means a collapsed section or a full table, and callers of the Add operations have to
    // expect it.
    if (!checkBox) return nullptr;
    checkBox->Create(window, x, y, w, h, colour, true);
    checkBox->SetUp(caption, checked);
    return checkBox;
}

CDXTextBox* CDXGUIManager::AddTextBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                      GuiColour colour, const char16_t* text, int32_t flags) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddTextBox");
    auto* textBox = NewControl<CDXTextBox>(window, Collapsed::Both);
    if (!textBox) return nullptr;
    textBox->Create(window, x, y, w, h, colour, true);
    textBox->SetUp(text, flags);
    return textBox;
}

CDXListBox* CDXGUIManager::AddListBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                      GuiColour colour, int32_t visibleRows, int32_t storedValue) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddListBox");
    auto* listBox = NewControl<CDXListBox>(window, Collapsed::Both);
    if (!listBox) return nullptr;
    listBox->Create(window, x, y, w, h, colour, true);
    listBox->Reset(visibleRows, storedValue);
    return listBox;
}

CDXSliderBar* CDXGUIManager::AddSliderBar(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                          GuiColour colour, float minimum, float maximum, float step, float value,
                                          bool vertical) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddSliderBar");
    auto* slider = NewControl<CDXSliderBar>(window, Collapsed::Both);
    if (!slider) return nullptr;
    slider->Create(window, x, y, w, h, colour, true);
    slider->SetUp(minimum, maximum, step, value, vertical);
    return slider;
}

CDXSpinBox* CDXGUIManager::AddSpinBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                      GuiColour colour, int32_t arrowWidth, const char16_t* text, float minimum,
                                      float maximum, float step, float value, int32_t flags) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddSpinBox");
    // Heeds accordions only, so a spin box is still created inside a collapsed advanced section,
    // where a text box or slider would be refused.
    auto* spinBox = NewControl<CDXSpinBox>(window, Collapsed::AccordionOnly);
    if (!spinBox) return nullptr;
    spinBox->Create(window, x, y, w, h, colour, true);
    spinBox->SetUp(arrowWidth, text, minimum, maximum, step, value, flags);
    return spinBox;
}

CDXStaticText* CDXGUIManager::AddStaticText(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                            GuiColour colour, const char16_t* text, GuiColour hoverColour,
                                            int32_t style, const char16_t* helpOwner) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddStaticText");
    // As with spin boxes, a collapsed advanced section does not stop the text; a collapsed
    // accordion does.
    auto* staticText = NewControl<CDXStaticText>(window, Collapsed::AccordionOnly);
    if (!staticText) return nullptr;
    staticText->Create(window, x, y, w, h, colour, true);
    // The help lookup gets the caller's own text and not the placeholder, so a null text finds no
    // help record even though something is displayed.
    staticText->SetUp(text ? text : kInvalidText, style, FindHelpRecord(text, helpOwner), hoverColour);
    // The text as kept is measured; without the text renderer nothing can be.
    if (g_pDXGUIText) {
        // The given width is an upper limit. With w 200, a text 120 wide gives 120 and a text 260
        // wide stays at 200. Measuring has to follow SetUp, which sets the text that GetText
        // returns.
        staticText->SetWidth(
            std::min(w, g_pDXGUIText->GetTextWidth(staticText->GetText(), -1, (style & kGUITextLarge) != 0)));
    }
    return staticText;
}

CDXStaticText* CDXGUIManager::AddText(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                                      const char16_t* text, int32_t style, const char16_t* helpOwner) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddText");
    // The colour is passed a second time as the hover colour, so the text looks the same under the
    // mouse.
    return AddStaticText(window, x, y, w, h, colour, text, colour, style, helpOwner);
}

// The name parameter is not used; the picture is chosen by the skin group and the sprite id alone.
CDXImage* CDXGUIManager::AddImage(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                                  const char16_t*, int32_t spriteId, bool framed) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddImage");
    // Checked here, ahead of NewControl, so that a collapsed section neither creates a sprite nor
    // logs an error for a picture nobody asked to see.
    if (IsCollapsed(window, Collapsed::Both)) return nullptr;
    // A negative id, such as the -1 of a role without a picture, asks for no sprite and ends in
    // the error branch below.
    CSprite* sprite =
        (g_pSpriteManager && spriteId >= 0) ? g_pSpriteManager->CreateStandaloneSprite(m_skinGroup, spriteId) : nullptr;
    // The sprite's first frame is the picture; a sprite without one cannot be shown.
    CSpriteFrame* picture = sprite ? sprite->GetAnimationFrame(1) : nullptr;
    CDXImage* image = nullptr;
    if (!picture) {
        // Uses the image table's own message, so the log reads the same for a missing picture as
        // for a full table. The table list must have an entry for images, since the result is used
        // without a test.
        LogSystemMessage("Error: %s\n", FindControlTable(ControlKind::Image)->fullMessage);
    } else {
        // Never is right here because the section was already checked at the top.
        image = NewControl<CDXImage>(window, Collapsed::Never);
    }
    if (image) {
        image->Create(window, x, y, w, h, colour, true);
        image->SetImage(picture, framed);
    }
    // Runs on every path once a sprite was made, also when no image came of it. It must come after
    // SetImage, which reads a frame belonging to this sprite.
    if (sprite) g_pSpriteManager->DeleteStandaloneSprite(sprite);
    return image;
}

// The frame belongs to the manager's side from the call on, whether or not an image comes back, so
// the caller must not delete or reuse it. A null frame is allowed, and deleting it does nothing.
CDXImage* CDXGUIManager::AddImage(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                                  CSpriteFrame* frame, bool framed) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddImage");
    auto* image = NewControl<CDXImage>(window, Collapsed::Both);
    if (!image) {
        // The frame was given to be taken over.
        delete frame;
        return nullptr;
    }
    image->Create(window, x, y, w, h, colour, true);
    image->TakePicture(frame, framed);
    return image;
}

CDXSeparator* CDXGUIManager::AddSeparator(CDXWindow* window, int32_t x, int32_t y, int32_t w, GuiColour colour) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddSeparator");
    auto* separator = NewControl<CDXSeparator>(window, Collapsed::Both);
    if (!separator) return nullptr;
    // Separators share one fixed height; only their place and width are the caller's.
    separator->Create(window, x, y, w, CDXSeparator::kHeight, colour, true);
    return separator;
}

CDXGroupBox* CDXGUIManager::AddGroupBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                        GuiColour colour) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddGroupBox");
    auto* groupBox = NewControl<CDXGroupBox>(window, Collapsed::Both);
    if (!groupBox) return nullptr;
    groupBox->Create(window, x, y, w, h, colour, true);
    return groupBox;
}

CDXTabStrip* CDXGUIManager::AddTabStrip() {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddTabStrip");
    // Without a window there is no section to heed and no Create call, so null can only mean that
    // the table is full.
    return NewControl<CDXTabStrip>(nullptr, Collapsed::Never);
}

CDXScrollBar* CDXGUIManager::AddScrollBar(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h,
                                          GuiColour colour, int32_t range) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddScrollBar");
    // A scroll bar is made even inside a collapsed section, so only a full table gives null.
    auto* bar = NewControl<CDXScrollBar>(window, Collapsed::Never);
    if (!bar) return nullptr;
    bar->Create(window, x, y, w, h, colour, true);
    bar->SetRange(range);
    return bar;
}

CDXAdvancedScope* CDXGUIManager::AddAdvancedScope(CDXWindow* window, int32_t x, int32_t* y, int32_t w, int32_t h,
                                                  GuiColour colour, const char16_t* title, int32_t sectionId,
                                                  bool openByDefault) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddAdvancedScope");
    // The cursor is required, and testing it first means no slot is taken for a scope that could
    // not be laid out.
    if (!y) return nullptr;
    // An advanced section inside any collapsed section is refused, so callers must test for null
    // before they use the scope.
    auto* scope = NewControl<CDXAdvancedScope>(window, Collapsed::Both);
    if (!scope) return nullptr;
    scope->SetSectionId(sectionId);
    scope->CreateScope(window, x, y, w, h, colour, true, title, openByDefault);
    scope->SetOpenFromWindow(openByDefault);
    scope->SetHeadingColour(kHeadingColour);
    return scope;
}

CDXAccordionScope* CDXGUIManager::AddAccordionScope(CDXWindow* window, int32_t x, int32_t* y, int32_t w, int32_t h,
                                                    GuiColour colour, const char16_t* title, bool openByDefault) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddAccordionScope");
    if (!y) return nullptr;
    // Unlike an advanced section, an accordion is created even inside a collapsed one, so nested
    // accordions still get their scope object.
    auto* scope = NewControl<CDXAccordionScope>(window, Collapsed::Never);
    if (!scope) return nullptr;
    // The id comes from the title, so two accordions with the same title get the same id, and
    // changing a title generally changes the id. Advanced sections take theirs from the caller
    // instead.
    scope->SetSectionId(static_cast<int32_t>(HashString(title)));
    scope->CreateScope(window, x, y, w, h, colour, true, title, openByDefault);
    scope->SetOpenFromWindow(openByDefault);
    scope->SetHeadingColour(kHeadingColour);
    return scope;
}
