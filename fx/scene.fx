// The post-processing chain's last picture, drawn to the back buffer as one screen quad.
texture g_txScene;

sampler2D g_samScene = sampler_state {
    Texture = <g_txScene>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 ScenePS(float2 uv : TEXCOORD0) : COLOR0 {
    return tex2D(g_samScene, uv);
}

technique RenderNoLight {
    pass P0 {
        PixelShader = compile ps_2_0 ScenePS();
        ZEnable = false;
    }
}
