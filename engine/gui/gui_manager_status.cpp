// The status text the host shows, and the help records it is filled from.
#include "basics/text_matching.h"
#include "engine/gui/gui_manager.h"
#include "platform/os/text_cut.h"

// Both texts must match, ignoring case, and the first of several matching records wins. A null
// argument gives -1, the same as no match.
int32_t CDXGUIManager::FindHelpRecord(const char16_t* controlText, const char16_t* ownerName) const {
    if (!controlText || !ownerName) return -1;
    for (size_t i = 0; i < m_helpRecords.size(); ++i) {
        const GuiHelpRecord& record = m_helpRecords[i];
        if (TextEqualsNoCase(record.controlText.c_str(), controlText) &&
            TextEqualsNoCase(record.ownerName.c_str(), ownerName)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CDXGUIManager::ShowHelpRecord(int32_t index) {
    // Takes the -1 of FindHelpRecord as it is: an index out of range leaves the present status
    // text standing.
    if (index < 0 || static_cast<size_t>(index) >= m_helpRecords.size()) return;
    SetStatusText(m_helpRecords[static_cast<size_t>(index)].helpText.c_str());
}

void CDXGUIManager::SetStatusText(const char16_t* text) { os::CopyCutUtf16(m_statusText, text); }
