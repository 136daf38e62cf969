// Darkens every other line of the screen; x of the step vector is how much,
// y the line height in pixels.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcColor = sampler_state {
    Texture = <g_txSrcColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vScanLines = {0.5, 1.0, 0.0, 0.0};
float4 ScreenSize;

float4 ScanLinesPS(float2 uv : TEXCOORD0, float2 screenUv : TEXCOORD1) : COLOR0 {
    float row = floor(screenUv.y * ScreenSize.y / max(g_vScanLines.y, 1.0));
    float shade = fmod(row, 2.0) < 1.0 ? 1.0 : 1.0 - g_vScanLines.x;
    return tex2D(g_samSrcColor, uv) * shade;
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vScanLines";
> {
    pass P0 {
        PixelShader = compile ps_2_0 ScanLinesPS();
        ZEnable = false;
    }
}
