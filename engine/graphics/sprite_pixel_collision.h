#pragma once
// Whether two sprites overlap pixel for pixel as drawn: each current frame is drawn alone
// into a render target with the camera centred on the smaller sprite, and the two pictures
// are compared.
class CRenderTarget;
class CSprite;

// The given target at its own size, or a temporary one as wide as the smaller of the two
// sprites' radii times 2.5, at most as wide as the back buffer's larger side. A pixel drawn with colour (not black) in both pictures is a hit.
// False for a sprite without frames or when a picture cannot be drawn or read back. The
// camera's eye and target are restored afterwards.
bool CheckSpritePixelCollision(CRenderTarget* target, CSprite* a, CSprite* b, bool useMaskA, bool useMaskB);
