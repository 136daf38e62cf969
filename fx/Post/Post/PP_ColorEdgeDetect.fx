// Colour edges: the difference across the diagonals, lines one pixel wide
// whatever the screen size; the step sets the strength in x.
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
float2 PixelEdge[4] = {
    {-1, -1}, {1, -1}, {-1, 1}, {1, 1}
};
float2 TexelEdge[4] < string ConvertPixelsToTexels = "PixelEdge"; >;
float4 g_vEdge = {4.0, 0.0, 0.0, 0.0};
float4 ScreenSize;

float4 EdgeDetectPS(float2 uv : TEXCOORD0) : COLOR0 {
    float a = dot(tex2D(g_samSrcColor, uv + TexelEdge[0]).rgb, kLuminance);
    float b = dot(tex2D(g_samSrcColor, uv + TexelEdge[1]).rgb, kLuminance);
    float c = dot(tex2D(g_samSrcColor, uv + TexelEdge[2]).rgb, kLuminance);
    float d = dot(tex2D(g_samSrcColor, uv + TexelEdge[3]).rgb, kLuminance);
    float edge = saturate((abs(a - d) + abs(b - c)) * g_vEdge.x);
    return float4(edge.xxx, 1.0);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vEdge";
> {
    pass P0 {
        PixelShader = compile ps_2_0 EdgeDetectPS();
        ZEnable = false;
    }
}
