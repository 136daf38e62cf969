// A quarter of the size each way: the mean of four by four pixels.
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

float2 PixelDownFilter[16] = {
    {-1.5, -1.5}, {-0.5, -1.5}, {0.5, -1.5}, {1.5, -1.5},
    {-1.5, -0.5}, {-0.5, -0.5}, {0.5, -0.5}, {1.5, -0.5},
    {-1.5, 0.5}, {-0.5, 0.5}, {0.5, 0.5}, {1.5, 0.5},
    {-1.5, 1.5}, {-0.5, 1.5}, {0.5, 1.5}, {1.5, 1.5}
};
float2 TexelDownFilter[16] < string ConvertPixelsToTexels = "PixelDownFilter"; >;

float4 DownFilterPS(float2 uv : TEXCOORD0) : COLOR0 {
    float4 colour = 0;
    for (int i = 0; i < 16; i++) {
        colour += tex2D(g_samSrcColor, uv + TexelDownFilter[i]);
    }
    return colour / 16;
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 < float fScaleX = 0.25; float fScaleY = 0.25; > {
        PixelShader = compile ps_2_0 DownFilterPS();
        ZEnable = false;
    }
}
