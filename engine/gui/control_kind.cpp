/*
 * Compares two of the kinds by number, since the enumeration has no names for them.
 */
#include "engine/gui/control_kind.h"

bool IsTextLikeKind(ControlKind kind) {
    const int32_t number = static_cast<int32_t>(kind);
    return kind == ControlKind::TextBox || kind == ControlKind::SpinBox || number == kTextLikeKindA ||
           number == kTextLikeKindB;
}
