/*
 * Names type codes through a table that must keep the enumeration's order.
 */
#include "game/entities/data_type.h"

#include <iterator>

const char* DataTypeName(DataType type) {
    static const char* const names[] = {"DataType_int",      "DataType_float",     "DataType_bool",
                                        "DataType_String",   "DataType_Vector",    "DataType_Point",
                                        "DataType_Rotation", "DataType_Direction", "DataType_Scale"};
    // Int, 1, is entry 0 and Scale, 9, entry 8; Unset gives -1, hence null.
    const auto index = static_cast<int32_t>(type) - 1;
    return (index >= 0 && index < static_cast<int32_t>(std::size(names))) ? names[index] : nullptr;
}
