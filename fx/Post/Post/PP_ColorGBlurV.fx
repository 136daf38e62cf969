// Gaussian blur, vertical: thirteen taps one pixel apart.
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

float2 PixelKernel[13] = {
    {0, -6}, {0, -5}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {0, 0},
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}
};
float2 TexelKernel[13] < string ConvertPixelsToTexels = "PixelKernel"; >;
float BlurWeights[13] = {0.01854, 0.03417, 0.05633, 0.08311, 0.10972, 0.12962, 0.13702,
                          0.12962, 0.10972, 0.08311, 0.05633, 0.03417, 0.01854};

float4 BlurPS(float2 uv : TEXCOORD0) : COLOR0 {
    float4 colour = 0;
    for (int i = 0; i < 13; i++) {
        colour += tex2D(g_samSrcColor, uv + TexelKernel[i]) * BlurWeights[i];
    }
    return colour;
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 {
        PixelShader = compile ps_2_0 BlurPS();
        ZEnable = false;
    }
}
