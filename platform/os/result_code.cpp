/*
 * Turns a result code into its symbolic name or a readable sentence. Both lookups share one linear
 * search over a constant table, so one new entry gives a code its name and its sentence together.
 * Codes match by exact value, and one without an entry yields fixed fallback text rather than
 * null.
 */
#include "platform/os/result_code.h"

namespace os {

namespace {
struct NamedResult {
    Result code;
    const char* name;
    const char* description;
};

// Stringizing takes the constant's spelling, so the name returned is the identifier itself and
// cannot drift from the code beside it.
#define ZOVK_NAMED(code, description) {code, #code, description}
constexpr NamedResult kNames[] = {
    ZOVK_NAMED(S_OK, "The operation completed successfully."),
    ZOVK_NAMED(S_FALSE, "The operation completed with a false result."),
    ZOVK_NAMED(E_FAIL, "Unspecified error."),
    ZOVK_NAMED(E_NOTIMPL, "Not implemented."),
    ZOVK_NAMED(E_OUTOFMEMORY, "Not enough memory."),
    ZOVK_NAMED(E_INVALIDARG, "An argument is not valid."),
    ZOVK_NAMED(E_POINTER, "A pointer is not valid."),
    ZOVK_NAMED(E_ACCESSDENIED, "Access is denied."),
    ZOVK_NAMED(E_ABORT, "The operation was aborted."),
    ZOVK_NAMED(E_UNEXPECTED, "Catastrophic failure."),
    ZOVK_NAMED(ERROR_FILE_NOT_FOUND, "The file cannot be found."),
    ZOVK_NAMED(ERROR_PATH_NOT_FOUND, "The path cannot be found."),
    ZOVK_NAMED(D3DERR_WRONGTEXTUREFORMAT, "The pixel format of the texture surface is not valid."),
    ZOVK_NAMED(D3DERR_NOTFOUND, "The requested item was not found."),
    ZOVK_NAMED(D3DERR_MOREDATA, "There is more data than the buffer can hold."),
    ZOVK_NAMED(D3DERR_DEVICELOST, "The device has been lost but cannot be reset yet."),
    ZOVK_NAMED(D3DERR_DEVICENOTRESET, "The device has been lost and can be reset now."),
    ZOVK_NAMED(D3DERR_NOTAVAILABLE, "The device does not support the queried technique."),
    ZOVK_NAMED(D3DERR_OUTOFVIDEOMEMORY, "Not enough display memory."),
    ZOVK_NAMED(D3DERR_INVALIDDEVICE, "The requested device type is not valid."),
    ZOVK_NAMED(D3DERR_INVALIDCALL, "The method call is not valid."),
    ZOVK_NAMED(D3DERR_DRIVERINTERNALERROR, "Internal driver error."),
    ZOVK_NAMED(D3DXERR_INVALIDMESH, "The mesh is not valid."),
    ZOVK_NAMED(D3DXERR_CANNOTATTRSORT, "Attribute sort is not supported as an optimization technique."),
    ZOVK_NAMED(D3DXERR_SKINNINGNOTSUPPORTED, "Skinning is not supported."),
    ZOVK_NAMED(D3DXERR_TOOMANYINFLUENCES, "Too many influences specified."),
    ZOVK_NAMED(D3DXERR_INVALIDDATA, "The data is not valid."),
    ZOVK_NAMED(D3DXERR_LOADEDMESHASNODATA, "The mesh has no data."),
    ZOVK_NAMED(D3DXERR_DUPLICATENAMEDFRAGMENT, "A fragment with that name already exists."),
};
#undef ZOVK_NAMED

// The first match wins, so of two entries with equal codes the later would never be found. The
// pointer leads into the constant table and stays valid for the whole run; null means no entry.
const NamedResult* Find(Result r) {
    for (const NamedResult& entry : kNames) {
        if (entry.code == r) return &entry;
    }
    return nullptr;
}
}  // namespace

// All 32 bits count: 0x80070002 gives "ERROR_FILE_NOT_FOUND", while a bare 2 gives "Unknown".
const char* ResultName(Result r) {
    const NamedResult* entry = Find(r);
    return entry ? entry->name : "Unknown";
}

const char* ResultDescription(Result r) {
    const NamedResult* entry = Find(r);
    return entry ? entry->description : "Unknown error.";
}

}  // namespace os
