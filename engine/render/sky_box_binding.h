#pragma once
// Which cube map the frame's sky box shows. The effect holds its texture without a
// reference, so a cube map is unbound before it is released; the binding outlives the effect,
// so that a device made anew shows the same sky at once.
class CTexture;

// Shows the cube map's cube texture on the sky-box effect and switches the sky box on;
// nothing without the effect or for a record that holds no cube texture. Without the effect
// the cube map is still the one to show.
void BindSkyBox(const CTexture* cubeMap);
// Nothing is shown and the sky box is off.
void UnbindSkyBox();
// UnbindSkyBox, but only while this cube map is the one shown.
void UnbindSkyBoxShowing(const CTexture* cubeMap);
// The cube map shown before, on the sky-box effect that a new device brought.
void BindSkyBoxAgain();
