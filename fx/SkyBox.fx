// The sky box: the unit cube around the eye, textured from a cube map and drawn behind
// everything else.
float4x4 matViewProj;
float4x4 matWorld;
textureCUBE skyBox;

samplerCUBE skyBoxSampler = sampler_state {
    Texture = <skyBox>;
    MinFilter = Linear;
    MagFilter = Linear;
    AddressU = Clamp;
    AddressV = Clamp;
};

struct SkyOut {
    float4 position : POSITION;
    float3 direction : TEXCOORD0;
};

SkyOut SkyVS(float4 position : POSITION) {
    SkyOut output;
    float4x4 viewProj = matViewProj;
    viewProj[3] = float4(0.0, 0.0, 0.0, 1.0);
    output.position = mul(mul(position, matWorld), viewProj).xyww;
    output.direction = position.xyz;
    return output;
}

float4 SkyPS(float3 direction : TEXCOORD0) : COLOR0 {
    return texCUBE(skyBoxSampler, direction);
}

technique RenderSkyBox {
    pass P0 {
        VertexShader = compile vs_2_0 SkyVS();
        PixelShader = compile ps_2_0 SkyPS();
        ZWriteEnable = false;
        CullMode = None;
    }
}
