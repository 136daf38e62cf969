// Keeps what is brighter than the threshold in x.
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

static const float3 kLuminance = float3(0.2125, 0.7154, 0.0721);
float4 g_vBrightPass = {0.5, 0.0, 0.0, 0.0};

float4 BrightPassPS(float2 uv : TEXCOORD0) : COLOR0 {
    float4 colour = tex2D(g_samSrcColor, uv);
    float luminance = dot(colour.rgb, kLuminance);
    return colour * saturate((luminance - g_vBrightPass.x) * 4.0);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vBrightPass";
> {
    pass P0 {
        PixelShader = compile ps_2_0 BrightPassPS();
        ZEnable = false;
    }
}
