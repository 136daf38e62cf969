// The picture over the scene: x of the first step vector weighs the picture,
// x of the second the scene.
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
sampler2D g_samSceneColor = sampler_state {
    Texture = <g_txSceneColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vSourceWeight = {1.0, 0.0, 0.0, 0.0};
float4 g_vSceneWeight = {1.0, 0.0, 0.0, 0.0};

float4 CombinePS(float2 uv : TEXCOORD0, float2 sceneUv : TEXCOORD1) : COLOR0 {
    return tex2D(g_samSrcColor, uv) * g_vSourceWeight.x + tex2D(g_samSceneColor, sceneUv) * g_vSceneWeight.x;
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vSourceWeight";
    string Parameter1 = "g_vSceneWeight";
> {
    pass P0 {
        PixelShader = compile ps_2_0 CombinePS();
        ZEnable = false;
    }
}
