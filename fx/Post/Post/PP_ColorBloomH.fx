// Bloom, horizontal: a wide blur scaled up; the step sets the scale in x.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcColorLinear = sampler_state {
    Texture = <g_txSrcColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Linear;
    MagFilter = Linear;
};

float2 PixelBloom[13] = {
    {-12, 0}, {-10, 0}, {-8, 0}, {-6, 0}, {-4, 0}, {-2, 0}, {0, 0},
    {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}
};
float2 TexelBloom[13] < string ConvertPixelsToTexels = "PixelBloom"; >;
float BlurWeights[13] = {0.01854, 0.03417, 0.05633, 0.08311, 0.10972, 0.12962, 0.13702,
                          0.12962, 0.10972, 0.08311, 0.05633, 0.03417, 0.01854};
float4 g_vBloomScale = {1.5, 0.0, 0.0, 0.0};

float4 BloomPS(float2 uv : TEXCOORD0) : COLOR0 {
    float4 colour = 0;
    for (int i = 0; i < 13; i++) {
        colour += tex2D(g_samSrcColorLinear, uv + TexelBloom[i]) * BlurWeights[i];
    }
    return colour * g_vBloomScale.x;
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vBloomScale";
> {
    pass P0 {
        PixelShader = compile ps_2_0 BloomPS();
        ZEnable = false;
    }
}
