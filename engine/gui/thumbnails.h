#pragma once
// The thumbnail caches of the asset folders (see thumb_raw_file.h and thumbnail_folders.h):
// brought up to date by a scan that makes the pictures of new files and drops the records of
// files that went, counted, and read back into textures. Every operation does nothing (or
// answers 0 or false) for an asset type or base-folder kind it does not know.
#include <cstdint>
#include <string>

class CSpriteFrame;
class CTexture;
class CThumbRawFile;

// Appends a record for each file of the kind's asset folder that no record names (ignoring
// case), then drops the records whose file is gone. A cache that does not exist is made first.
void ScanThumbnailFolder(int32_t type, int32_t kind);
// Makes the picture of one file of the kind's asset folder and appends its record.
void AddThumbnail(int32_t type, const char16_t* fileName, int32_t kind);
// The whole records of width x height pictures of the kind's cache; 0 when it is missing.
int32_t GetThumbnailCount(int32_t type, int32_t width, int32_t height, int32_t kind);
// In bytes; 0 when it is missing.
int32_t GetThumbnailFileSize(int32_t type, int32_t kind);

// The first record naming the file (ignoring case) in the project's cache, then for textures
// and models the data folder's and the program folder's, read into a new frame and texture,
// both the caller's. False when no cache has it.
bool GetThumbnail(int32_t type, const char16_t* fileName, CSpriteFrame*& frame, CTexture*& texture);
// The name and time of record index of an open cache; false, with the name emptied, when the
// record cannot be read or its name cannot stand for a file.
bool ReadThumbnailHeader(int32_t index, std::u16string& name, uint64_t& fileTime, int32_t width, int32_t height,
                         CThumbRawFile* file);
// Record index of an open cache into a new texture "Thumb_M5_<type>_<tag>_<index>" and a new
// frame showing it, both the caller's; closes the file whatever happens. False, with nothing
// made, when the record cannot be read or the texture cannot be made or locked.
bool LoadThumbnail(int32_t index, int32_t width, int32_t height, CSpriteFrame*& frame, CTexture*& texture,
                   std::u16string& name, CThumbRawFile* file, int32_t type, int32_t tag);
