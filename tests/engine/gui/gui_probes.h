/*
 * Probe classes stand in for the toolkit's controls and windows and write lines of the form "name
 * event" into a Journal they hold by reference. Their destructors write to it too, so the journal
 * has to be declared before them and destroyed after them. Control and TextEntry replace Destroy
 * with a note alone, while the window template notes the call and passes it on, so a probed window
 * still tears itself down.
 */
#pragma once
// Controls and windows that record what the GUI manager asked of them, into a shared
// journal that outlives them.
#include <string>
#include <vector>

#include "engine/gui/entity_ribbon.h"
#include "engine/gui/file_box.h"
#include "engine/gui/folder_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_window.h"

namespace guiprobe {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& name, const char* what) { lines.push_back(name + " " + what); }
    // Matches a whole line, so a probe named "ok" that was deleted is found as "ok deleted" and
    // not as "deleted".
    bool Has(const std::string& line) const {
        for (const std::string& each : lines) {
            if (each == line) return true;
        }
        return false;
    }
};

class Control : public CDXControl {
public:
    Control(Journal& journal, std::string name, ControlKind of)
        : CDXControl(of), m_journal(journal), m_name(std::move(name)) {}
    ~Control() override { m_journal.Add(m_name, "deleted"); }
    void Destroy() override { m_journal.Add(m_name, "destroyed"); }

protected:
    Journal& m_journal;
    std::string m_name;
};

class TextEntry : public CDXTextEntry {
public:
    TextEntry(Journal& journal, std::string name, ControlKind of)
        : CDXTextEntry(of), m_journal(journal), m_name(std::move(name)) {}
    ~TextEntry() override { m_journal.Add(m_name, "deleted"); }
    void Destroy() override { m_journal.Add(m_name, "destroyed"); }
    // Message 256 with wparam 13 on a probe named "edit" becomes "edit key 256:13". Returning true
    // reports the key as handled.
    bool HandleKeyboard(framework::WindowHandle, uint32_t message, uintptr_t wparam, intptr_t) override {
        m_journal.Add(m_name, ("key " + std::to_string(message) + ":" + std::to_string(wparam)).c_str());
        return true;
    }
    bool TakeCommitRequest() override { return false; }
    bool TakeBackTabRequest() override { return false; }

private:
    Journal& m_journal;
    std::string m_name;
};

// Destroy and the device hooks are journalled, then left to the window.
template <typename Base>
class WindowOf : public Base {
public:
    // The Base:: prefix is needed because a name from a dependent base is not found by plain
    // lookup.
    WindowOf(Journal& journal, std::string name, GuiScreenPoint at = {}) : m_journal(journal), m_name(std::move(name)) {
        Base::SetScreenPosition(at);
    }
    ~WindowOf() override { m_journal.Add(m_name, "deleted"); }
    void Destroy() override {
        // Noted first, so lines that the base's teardown causes come after this one.
        m_journal.Add(m_name, "destroyed");
        Base::Destroy();
    }
    void DropDeviceObjects() override {
        m_journal.Add(m_name, "dropped");
        Base::DropDeviceObjects();
    }

protected:
    Journal& m_journal;
    std::string m_name;
};

using Window = WindowOf<CDXWindow>;
using Grid = WindowOf<CDXGrid>;
using Ribbon = WindowOf<CDXEntityRibbon>;
using FolderBox = WindowOf<CDXFolderBox>;

class FileBox : public WindowOf<CDXFileBox> {
public:
    FileBox(Journal& journal, std::string name, int32_t kind) : WindowOf(journal, std::move(name)), m_kind(kind) {}
    int32_t GetFileBoxKind() const override { return m_kind; }

private:
    int32_t m_kind;
};

}  // namespace guiprobe
