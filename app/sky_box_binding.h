#pragma once
// Which cube map the frame's sky box shows. The effect holds its texture without a
// reference, so a cube map is unbound before it is released.
class CTexture;

// Shows the cube map's cube texture on the sky-box effect and switches the sky box on;
// nothing without the effect or for a record that holds no cube texture.
void BindSkyBox(const CTexture* cubeMap);
// Nothing is shown and the sky box is off.
void UnbindSkyBox();
// UnbindSkyBox, but only while the effect shows this cube map.
void UnbindSkyBoxShowing(const CTexture* cubeMap);
