/*
 * Draws an emitter's particles in two passes: RenderSprite for sprites and trails, RenderModels
 * for models. RenderSprite takes each layer either as one trail strip or as single sprites,
 * depending on the emitter's shape. Sprites are turned by projecting their flight through the
 * transforms set on the device, so the camera must be set up before the call. A trail is built
 * anew at each draw from the points and total length kept by the update. Positions and lives are
 * only read here, while the animations of sprites and models are advanced as they are drawn.
 */
#include <algorithm>
#include <iterator>
#include <cmath>

#include "basics/frame_time.h"
#include "basics/screen_angle.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/models/skinned_model.h"
#include "game/particles/particle_emitter.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/vertex_buffer.h"

namespace {

// Lengths below this are not divided by, which keeps the texture coordinates of a trail finite.
constexpr float kShortestSegment = 0.000001f;

// The layout must match the FVF that RenderTrail sets: a position, then one pair of texture
// coordinates, five floats with nothing between them.
struct TrailVertex {
    float x, y, z;
    float u, v;
};

TrailVertex VertexAt(const CVector3& point, float u, float v) { return {point.x, point.y, point.z, u, v}; }

// The on-screen heading from one world point to another, in the device's current transforms.
float ScreenAngleBetween(const CVector3& start, const CVector3& end) {
    const gfx::Device* device = framework::GetDevice();
    if (!device) return 0;
    gfx::Viewport viewport{};
    gfx::Matrix world{}, view{}, projection{};
    device->GetViewport(&viewport);
    device->GetTransform(gfx::TransformState::World, &world);
    device->GetTransform(gfx::TransformState::View, &view);
    device->GetTransform(gfx::TransformState::Projection, &projection);
    return GetScreenAngle(start, end, viewport, world, view, projection);
}

// The camera's viewing direction: the z axis of the inverted view.
CVector3 ViewDirection(const gfx::Device& device) {
    gfx::Matrix view{};
    device.GetTransform(gfx::TransformState::View, &view);
    // A view that cannot be inverted counts as the identity, which gives the direction (0, 0, 1).
    const gfx::Matrix inverse = gfx::MatrixInverse(view).value_or(gfx::MatrixIdentity());
    return {inverse.m[2][0], inverse.m[2][1], inverse.m[2][2]};
}

// A frame's edges as fractions of its texture: a frame from pixel 64 to 128 on a texture 256 wide
// has left 0.25 and right 0.5.
struct TextureSpan {
    float left, right, top, bottom;
};

TextureSpan SpanOf(const CSpriteFrame& frame) {
    const CTexture* texture = frame.GetTexture();
    // Without a texture, or with one of no width, the divisor is 1, so there is no division by
    // zero.
    const float width = texture && texture->GetWidth() ? static_cast<float>(texture->GetWidth()) : 1.0f;
    const float height = texture && texture->GetHeight() ? static_cast<float>(texture->GetHeight()) : 1.0f;
    const gfx::Rect& rect = frame.GetSourceRect();
    return {rect.left / width, rect.right / width, rect.top / height, rect.bottom / height};
}

// Fixed-function drawing with stage 0 taking its colour from the texture alone and stage 1 off,
// the stages given back as they were so that the draws after it blend as before.
class TextureAloneScope {
public:
    explicit TextureAloneScope(gfx::Device& device) : m_device(device) {
        for (const Setting& setting : kSettings) {
            // The setting's place in the table picks the slot for its old value, and the
            // destructor finds it again the same way.
            uint32_t& kept = m_kept[&setting - kSettings];
            m_device.GetTextureStageState(setting.stage, setting.state, &kept);
            m_device.SetTextureStageState(setting.stage, setting.state, setting.value);
        }
    }
    ~TextureAloneScope() {
        for (const Setting& setting : kSettings) {
            m_device.SetTextureStageState(setting.stage, setting.state, m_kept[&setting - kSettings]);
        }
    }
    TextureAloneScope(const TextureAloneScope&) = delete;
    TextureAloneScope& operator=(const TextureAloneScope&) = delete;

private:
    struct Setting {
        uint32_t stage;
        gfx::TextureStageState state;
        uint32_t value;
    };
    static constexpr Setting kSettings[] = {
        {0, gfx::TextureStageState::ColourOperation, gfx::kTextureOpSelectArg1},
        {0, gfx::TextureStageState::ColourArgument1, gfx::kTextureArgTexture},
        {1, gfx::TextureStageState::ColourOperation, gfx::kTextureOpDisable},
    };

    gfx::Device& m_device;
    uint32_t m_kept[std::size(kSettings)] = {};
};

}  // namespace

void ParticleEmitter::RenderSprite() {
    // An emitter with a weapon draws no sprites here; its particles can carry bullets instead.
    if (!IsActive() || !IsEnabled() || m_weapon) return;
    for (ParticleLayer& layer : m_layers) {
        if (HasTrailShape()) {
            RenderTrail(layer);
            continue;
        }
        // This ends the whole walk, not just this layer's turn: the layers after it are not drawn
        // in this call either.
        if (DrawsInAnotherPass(layer)) return;
        RenderLayerSprites(layer);
    }
}

// Slot 0 speaks for the layer, alive or not, because SetSprite clones the slots from one template.
// With no sprite or no frame the answer is false.
bool ParticleEmitter::DrawsInAnotherPass(const ParticleLayer& layer) const {
    const CSprite* sprite = layer.m_particles[0].sprite;
    const CSpriteFrame* frame = sprite ? sprite->GetAnimationFrame(1) : nullptr;
    return frame && (frame->GetLayer() != CurrentSpriteLayer || frame->GetSpace() != CurrentSpriteSpace);
}

void ParticleEmitter::RenderLayerSprites(ParticleLayer& layer) {
    layer.ForEachAlive([this](EmittedParticle& particle) {
        CSprite* sprite = particle.sprite;
        if (!sprite) return;
        // Only a sprite of several frames can be finished. One that has played out and does not
        // loop is skipped, though its particle stays alive until the update ends it.
        const bool finished = sprite->GetFrameCount() > 1 && sprite->GetAnimationTime() >= sprite->GetTotalDuration();
        if (finished && !sprite->IsLooping()) return;
        sprite->SetPosition(particle.position.x, particle.position.y, particle.position.z, kSpriteSpaceWorld);
        // The second point is where the particle would be after one more unit of time, so the
        // angle is that of its flight as seen on the screen.
        const float heading = ScreenAngleBetween(particle.position, particle.position + particle.velocity);
        // With model info its flag decides: a billboard follows the flight, and any other sprite
        // keeps the rotation set by ApplyKeyframeLooks. Without model info the sprite is a
        // billboard, and the keyframe spin is added to the heading.
        if (m_modelInfo) {
            sprite->SetBillboard(IsBillboardByModelInfo());
            if (IsBillboardByModelInfo()) sprite->SetRotation(heading);
        } else {
            sprite->SetBillboard(true);
            sprite->SetRotation(heading + particle.rotation.z);
        }
        sprite->Render();
        sprite->Animate();
    });
}

// One textured strip along the trail's points, fanned quad by quad, the texture's u running
// along the trail's length.
void ParticleEmitter::RenderTrail(const ParticleLayer& layer) const {
    const CSpriteFrame* frame = layer.m_spriteTemplate ? layer.m_spriteTemplate->GetAnimationFrame(1) : nullptr;
    gfx::Device* device = framework::GetDevice();
    if (!frame || !device) return;
    // This must live until the function ends, so that the stages are restored only after the last
    // quad.
    const TextureAloneScope textureAlone(*device);
    // Trail points are already world positions, so a world transform left by an earlier draw would
    // move them twice.
    device->SetTransform(gfx::TransformState::World, gfx::MatrixIdentity());
    device->SetFVF(gfx::kFvfXyz | gfx::kFvfTex1);
    device->SetTexture(0, frame->GetTexture() ? frame->GetTexture()->GetTexture() : nullptr);
    const CVector3 viewDirection = ViewDirection(*device);
    const TextureSpan span = SpanOf(*frame);
    const TrailPoint* points = layer.m_trailPoints;
    float u = span.left;
    TrailVertex nearEdge[2] = {};
    for (int32_t k = 0; k + 1 < layer.m_trailCount; ++k) {
        const CVector3 segment = points[k + 1].position - points[k].position;
        const float length = segment.Length();
        // Two equal points give no direction for a side vector. Skipping them leaves u unchanged.
        if (length <= 0) continue;
        // Perpendicular to both the segment and the view, so the strip faces the camera. The
        // points form one edge and the full width lies to one side of them.
        const CVector3 side = CVector3(gfx::Vec3Normalize(gfx::Vec3Cross(segment, viewDirection))) * layer.m_trailWidth;
        const bool measurable = length >= kShortestSegment && layer.m_trailLength >= kShortestSegment;
        // Each segment takes its share of the span: length 1 of a trail of 4, on a span from 0.25
        // to 0.5, moves u by 0.0625.
        const float nextU = u + (measurable ? length / layer.m_trailLength * (span.right - span.left) : 0.0f);
        // The first two segments build their near edge from their own side vector. From the third
        // on it is the far edge drawn before, so neighbouring quads share their corners and no gap
        // opens at a bend.
        if (k < 2) {
            nearEdge[0] = VertexAt(points[k].position, u, span.top);
            nearEdge[1] = VertexAt(points[k].position + side, u, span.bottom);
        }
        const TrailVertex farEdge[2] = {VertexAt(points[k + 1].position, nextU, span.top),
                                        VertexAt(points[k + 1].position + side, nextU, span.bottom)};
        // The corners go round the quad, as a fan needs: its two triangles share the diagonal from
        // the first near corner to the second far one.
        const TrailVertex quad[4] = {nearEdge[0], farEdge[0], farEdge[1], nearEdge[1]};
        device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad, sizeof(TrailVertex));
        nearEdge[0] = farEdge[0];
        nearEdge[1] = farEdge[1];
        u = nextU;
    }
    device->SetTexture(0, nullptr);
}

void ParticleEmitter::RenderModels() {
    if (!IsActive() || !IsEnabled()) return;
    for (ParticleLayer& layer : m_layers) {
        layer.ForEachAlive([](EmittedParticle& particle) {
            if (!particle.model) return;
            // The update moves only the particle's own position, so the model has to be brought to
            // it before each draw.
            particle.model->SetPosition(particle.position);
            particle.model->Update(GetFrameTime());
            particle.model->Render(framework::GetDevice());
        });
    }
}
