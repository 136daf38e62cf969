#pragma once
// 32-bit result codes in the Windows convention: 0 success, negative failure.
#include <cstdint>

namespace os {

using Result = int32_t;

constexpr Result Code(uint32_t bits) { return static_cast<Result>(bits); }

constexpr Result S_OK = 0;
constexpr Result S_FALSE = 1;
constexpr Result E_FAIL = Code(0x80004005);
constexpr Result E_NOTIMPL = Code(0x80004001);
constexpr Result E_OUTOFMEMORY = Code(0x8007000E);
constexpr Result E_INVALIDARG = Code(0x80070057);
constexpr Result E_POINTER = Code(0x80004003);
constexpr Result E_ACCESSDENIED = Code(0x80070005);
constexpr Result E_ABORT = Code(0x80004004);
constexpr Result E_UNEXPECTED = Code(0x8000FFFF);
constexpr Result ERROR_FILE_NOT_FOUND = Code(0x80070002);
constexpr Result ERROR_PATH_NOT_FOUND = Code(0x80070003);
constexpr Result D3DERR_WRONGTEXTUREFORMAT = Code(0x88760818);
constexpr Result D3DERR_NOTFOUND = Code(0x88760866);
constexpr Result D3DERR_MOREDATA = Code(0x88760867);
constexpr Result D3DERR_DEVICELOST = Code(0x88760868);
constexpr Result D3DERR_DEVICENOTRESET = Code(0x88760869);
constexpr Result D3DERR_NOTAVAILABLE = Code(0x8876086A);
constexpr Result D3DERR_OUTOFVIDEOMEMORY = Code(0x8876017C);
constexpr Result D3DERR_INVALIDDEVICE = Code(0x8876086B);
constexpr Result D3DERR_INVALIDCALL = Code(0x8876086C);
constexpr Result D3DERR_DRIVERINTERNALERROR = Code(0x88760827);
constexpr Result D3DXERR_INVALIDMESH = Code(0x88760B54);
constexpr Result D3DXERR_CANNOTATTRSORT = Code(0x88760B55);
constexpr Result D3DXERR_SKINNINGNOTSUPPORTED = Code(0x88760B56);
constexpr Result D3DXERR_TOOMANYINFLUENCES = Code(0x88760B57);
constexpr Result D3DXERR_INVALIDDATA = Code(0x88760B59);
constexpr Result D3DXERR_LOADEDMESHASNODATA = Code(0x88760B5A);
constexpr Result D3DXERR_DUPLICATENAMEDFRAGMENT = Code(0x88760B5B);

constexpr bool Failed(Result r) { return r < 0; }
constexpr bool Succeeded(Result r) { return r >= 0; }

// The symbolic name of a code ("E_FAIL", "D3DERR_INVALIDCALL"); "Unknown" when it has none.
const char* ResultName(Result r);
// A sentence that says what the code means; "Unknown error." when it has no name.
const char* ResultDescription(Result r);

}  // namespace os
