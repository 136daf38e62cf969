#pragma once
// The templates of an X file's body that models use, read into its contents. Templates of
// other kinds, and the definitions of templates, are passed over whole; a reference ({ name })
// reads again the object of that name met earlier in the file.
#include <cstdint>
#include <span>

#include "platform/gfx/mesh/x_file_contents.h"
#include "platform/gfx/mesh/x_file_tokens.h"

namespace gfx {

// XFileDamage when the body is damaged: a value missing or of the wrong kind, a count
// larger than the bytes left could hold, an index past what it indexes.
XFileContents ReadXFileTemplates(std::span<const uint8_t> body, XFileFormat format, bool doubles);

}  // namespace gfx
