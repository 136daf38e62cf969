#pragma once
// One texture of the program, shared by name through the texture manager and counted by
// its users. The record owns one reference of its device texture or cube texture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace gfx {
class CubeTexture;
class Texture;
}  // namespace gfx

constexpr int kTextureNameCapacity = 128;

// The same for names that are equal ignoring case; different keys mean different names.
uint32_t TextureNameKey(const char16_t* name);

class CTexture {
public:
    CTexture();
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // From "<folder>\textures\<name>" of the asset folders, in the file's format and the
    // managed pool, with 4 mip levels or 1. Sets the managed flag first; on success stores
    // the name (127 characters at most) and clears the cube flag. A failure is reported
    // ("Texture Load Failed (%s).") and appended to the error log; the name stays.
    bool Load(const char16_t* name, bool mipmaps);
    // The same from a path as it stands, which becomes the name.
    bool LoadFromPath(const char16_t* path, bool mipmaps);
    // A cube map from the asset folders; success stores the name and sets the cube flag. The
    // managed flag is left alone. A failure is reported ("CubeTexture Load Failed (%s).").
    bool LoadCube(const char16_t* name);
    // An empty one-level texture: R5G6B5 for 16 bits per pixel, A8R8G8B8 otherwise; width and
    // height are cut to 16 bits. Whatever the result, stores the name, clears the cube flag
    // and sets the managed flag unless in system memory.
    bool Create(const char16_t* name, int32_t width, int32_t height, bool systemMemory, int32_t bitsPerPixel);
    // The same in the managed pool, but the device texture is made when it is first asked
    // for: a project's thousands of thumbnails and previews are mostly never shown. False,
    // as Create, when there is no device; a failure of the making itself is told then.
    bool CreateOnFirstUse(const char16_t* name, int32_t width, int32_t height, int32_t bitsPerPixel);
    // Not made yet, 32 bits a pixel and of that size: SetPixelsOnFirstUse can give it pixels.
    bool CanTakePixelsOnFirstUse(size_t width, size_t height) const;
    // For a texture not made yet: the pixels its level 0 takes when it is made, rows of the
    // whole width from the top, 4 bytes a pixel; owner keeps them alive until then. False
    // (nothing kept) when CanTakePixelsOnFirstUse does not hold for them.
    bool SetPixelsOnFirstUse(std::span<const uint8_t> pixels, std::shared_ptr<const void> owner);

    void AddRef() { ++m_refCount; }
    // One reference less, never below 0; at 0 the device objects go, the name is emptied and
    // the cube flag cleared. The managed flag and the texture id stay.
    void Release();

    // Of level 0 of the 2D texture; 0 without one.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // Level 0 of the 2D texture; false without one or when the lock fails.
    bool Lock(uint8_t*& bits, int32_t& pitch);
    bool Unlock();

    int32_t GetRefCount() const { return m_refCount; }
    // Makes a texture created for first use.
    gfx::Texture* GetTexture() const;
    gfx::CubeTexture* GetCubeTexture() const { return m_cubeTexture; }
    const char16_t* GetName() const { return m_name; }
    int32_t GetTextureId() const { return m_textureId; }
    bool IsCube() const { return m_cube != 0; }
    bool IsManaged() const { return m_managed != 0; }
    // Free for the next creation: no device object.
    bool IsEmpty() const { return m_texture == nullptr && m_cubeTexture == nullptr && !m_toMake; }

private:
    friend class CTextureManager;

    bool LoadFrom(const char16_t* path, const char16_t* name, bool mipmaps);
    void SetName(const char16_t* name);
    void ClearName();
    void TakeTexture(gfx::Texture* texture);
    void TakeCubeTexture(gfx::CubeTexture* texture);
    void MakeOnFirstUse() const;

    // No member initialisers: with them, clang cannot make it in place within CTexture's own members.
    struct ToMake {
        uint16_t width;
        uint16_t height;
        int32_t bitsPerPixel;
        std::span<const uint8_t> pixels;
        std::shared_ptr<const void> owner;
    };

    mutable gfx::Texture* m_texture = nullptr;
    // What a texture created for first use is made as, until it is made.
    mutable std::optional<ToMake> m_toMake;
    gfx::CubeTexture* m_cubeTexture = nullptr;
    int32_t m_refCount = 0;
    char16_t m_name[kTextureNameCapacity] = {};
    // TextureNameKey of the name, so that a lookup among thousands of records passes the
    // others without comparing their names.
    uint32_t m_nameKey = TextureNameKey(u"");
    // Where the manager holds the record.
    size_t m_slot = 0;
    int32_t m_textureId = 0;
    uint8_t m_cube = 0;
    uint8_t m_managed = 0;
};
