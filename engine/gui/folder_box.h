#pragma once
// A window showing the desktop's folder tree, one folder name a line indented by its depth:
// "Desktop" and the desktop's folders at first; activating a line (a click, or Enter as far as
// it is stored) opens its folders under it, or closes them again.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/gui/gui_window.h"

struct FolderBoxLine {
    std::u16string name;
    // 0 for "Desktop".
    int32_t depth = 0;
    // Native; the shell tree lists its folders.
    std::string folder;
    bool expanded = false;
};

class CDXFolderBox : public CDXWindow {
public:
    static constexpr int32_t kMaxLines = 1024;
    static constexpr int32_t kLineHeight = 16;
    static constexpr size_t kNameCapacity = 127;
    static constexpr float kClickTime = 0.75f;

    ~CDXFolderBox() override;

    // Not movable and without buttons: "Desktop" and one line per folder of the desktop.
    bool CreateFolderBox(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour, GuiColour highlightColour);
    // Opens the folders of a closed line under it, as far as the table holds them; closes an
    // open line's. A line that does not exist is ignored.
    void Activate(int32_t line);

    void Update() override;
    void Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior) override;

    int32_t GetLineCount() const { return static_cast<int32_t>(m_lines.size()); }
    // Null outside the lines.
    const FolderBoxLine* GetLine(int32_t line) const;
    int32_t GetSelectedLine() const { return m_selected; }
    int32_t GetFirstLine() const { return GetScrollPosition(); }
    int32_t GetVisibleLines() const { return m_visibleLines; }
    // Set by Enter; nothing reads it here.
    bool IsActivated() const { return m_activate; }

private:
    void Expand(int32_t line);
    void Collapse(int32_t line);
    void KeyboardStep();
    void MouseStep();

    std::deque<FolderBoxLine> m_lines;
    int32_t m_selected = 0;
    bool m_activate = false;
    float m_timer = 0.0f;
    int32_t m_visibleLines = 0;
};
