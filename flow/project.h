#pragma once
// Editor page 0: the project being played.
#include <cstdint>

#include "flow/editor_page.h"

class CProject : public CEditorPage {
public:
    // "CloseSuccessful" under the current user's key, else the local machine's; nothing is
    // written when neither key can be opened.
    void WriteCloseSuccessful(uint32_t value);
};
