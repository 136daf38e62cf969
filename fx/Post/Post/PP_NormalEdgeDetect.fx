// Edges where the normals turn, drawn into the colour chain; the step sets
// the strength in x.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcNormal = sampler_state {
    Texture = <g_txSrcNormal>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float2 PixelEdge[4] = {
    {-1, -1}, {1, -1}, {-1, 1}, {1, 1}
};
float2 TexelEdge[4] < string ConvertPixelsToTexels = "PixelEdge"; >;
float4 g_vEdge = {2.0, 0.0, 0.0, 0.0};

float4 NormalEdgePS(float2 uv : TEXCOORD0) : COLOR0 {
    float3 a = tex2D(g_samSrcNormal, uv + TexelEdge[0]).xyz;
    float3 b = tex2D(g_samSrcNormal, uv + TexelEdge[1]).xyz;
    float3 c = tex2D(g_samSrcNormal, uv + TexelEdge[2]).xyz;
    float3 d = tex2D(g_samSrcNormal, uv + TexelEdge[3]).xyz;
    float edge = saturate((2.0 - dot(a, d) - dot(b, c)) * g_vEdge.x);
    return float4((1.0 - edge).xxx, 1.0);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vEdge";
> {
    pass P0 {
        PixelShader = compile ps_2_0 NormalEdgePS();
        ZEnable = false;
    }
}
