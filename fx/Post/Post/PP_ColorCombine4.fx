// A quarter-size picture over the full-size scene, drawn back at full size;
// x of the step vector weighs the picture.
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
sampler2D g_samSceneColor = sampler_state {
    Texture = <g_txSceneColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vSourceWeight = {1.0, 0.0, 0.0, 0.0};

float4 Combine4PS(float2 uv : TEXCOORD0, float2 sceneUv : TEXCOORD1) : COLOR0 {
    return tex2D(g_samSrcColorLinear, uv) * g_vSourceWeight.x + tex2D(g_samSceneColor, sceneUv);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vSourceWeight";
> {
    pass P0 < float fScaleX = 4; float fScaleY = 4; > {
        PixelShader = compile ps_2_0 Combine4PS();
        ZEnable = false;
    }
}
