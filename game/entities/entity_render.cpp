/*
 * Draws an entity as a sprite, a model or a group of effect emitters, and tells a caller
 * beforehand which sprite batch it belongs to and whether it has effects. RenderSprite and
 * GetSpriteBatch both pick their sprite through DrawnSprite, so they agree as long as heading,
 * controls and velocity do not change between the two calls. The prefetch methods change nothing.
 * They are split into steps because each later one reads through a pointer that an earlier one has
 * asked for.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "engine/graphics/sprite.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"
#include "platform/framework/device_creation.h"
#include "platform/os/saturating_cast.h"

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kStickThreshold = 0.1f;
constexpr float kVelocityHeadingSpeed = 10.0f;
constexpr int32_t kDirectionByInput = 0;
constexpr int32_t kDirectionByVelocity = 1;

bool AsksForVisualDirections(const CModelInfo* info) { return info && info->m_visualDirections != 0; }

// Every cache line from the first byte to the one before the end.
void PrefetchBytes(const void* first, const void* end) {
    constexpr ptrdiff_t kLine = 64;
    const auto* from = static_cast<const char*>(first);
    const auto* to = static_cast<const char*>(end);
    for (const char* at = from; at < to; at += kLine) __builtin_prefetch(at);
    // The loop steps from the first byte, which need not start a cache line, so the last byte can
    // lie in a line no step touched. An object of 64 bytes that begins 32 bytes into a line gets
    // one step but spans two lines.
    __builtin_prefetch(to - 1);
}

template <typename T>
void PrefetchObject(const T& object) {
    PrefetchBytes(&object, &object + 1);
}

}  // namespace

void CEntity::RenderModel() {
    if (!m_model) return;
    CVector3 position, rotation;
    GetWorldPosition(position);
    GetWorldRotation(rotation);
    m_model->SetPosition(position);
    m_model->SetRotation(rotation + m_bankAngles);
    m_model->m_baseRotation = m_rotationOffset;
    m_model->SetScale(m_scale);
    m_model->Update(GetFrameTime());
    // Hidden stops only the drawing. The placing and the Update above have already run, so the
    // model's animation keeps time while it is not shown, and m_rendered is left as it was.
    if (m_hidden) return;
    m_model->Render(framework::GetDevice());
    m_rendered = 1;
}

// The place, turn and scale; the flags and kind; the sprite, model and parent up to the banking.
void CEntity::PrefetchDrawFields() const {
    PrefetchBytes(this, &m_scale + 1);
    PrefetchBytes(&m_enabled, &m_kind + 1);
    PrefetchBytes(&m_eventsWithEmitters, &m_bankAngles + 1);
}

void CEntity::PrefetchDrawnParts() const {
    if (m_sprite) PrefetchObject(*m_sprite);
}

void CEntity::PrefetchSpritePlayList() const {
    if (m_sprite) m_sprite->PrefetchPlayList();
}

void CEntity::PrefetchSpriteFrame() const {
    if (m_sprite) m_sprite->PrefetchFirstFrame();
}

// The entity needs m_sprite to be drawn at all, even when a direction sprite then takes its place.
// The check for an empty list matters to ChooseDirectionSprite, which divides by the list's size
// and clamps to its last index.
CSprite* CEntity::DrawnSprite() const {
    if (!m_sprite) return nullptr;
    const bool directional = AsksForVisualDirections(m_modelInfo) && !m_directionSprites.empty();
    return directional ? m_directionSprites[ChooseDirectionSprite()].sprite : m_sprite;
}

void CEntity::RenderSprite() {
    CSprite* sprite = DrawnSprite();
    if (!sprite) return;
    CVector3 position, rotation;
    GetWorldPosition(position);
    sprite->SetPosition(position.x, position.y, position.z, sprite->GetSpace());
    // A direction sprite is chosen by the heading, so turning it by the heading as well would
    // count the turn twice.
    if (!AsksForVisualDirections(m_modelInfo)) {
        GetWorldRotation(rotation);
        sprite->SetRotation(rotation.z + m_rotationOffset.z + m_bankAngles.z);
    }
    sprite->SetScale(m_scale.x, m_scale.y);
    if (!m_hidden) sprite->Render();
}

std::optional<SpriteBatchKey> CEntity::GetSpriteBatch() const {
    const CSprite* sprite = DrawnSprite();
    return sprite ? sprite->GetDrawBatch() : std::nullopt;
}

// Needs model information and at least one direction sprite, both of which DrawnSprite has
// checked. The entity's own rotation is the fallback when the stick is near its centre or the
// speed is too low to give a steady heading.
int32_t CEntity::ChooseDirectionSprite() const {
    float angle = WrapAngle(m_rotation.z + m_rotationOffset.z);
    const int32_t method = m_modelInfo->m_directionMethod;
    const float stickX = m_controls->current.sticks[0];
    const float stickY = m_controls->current.sticks[1];
    if (method == kDirectionByInput && (std::fabs(stickX) > kStickThreshold || std::fabs(stickY) > kStickThreshold)) {
        // With the stick at x = -1, y = 0 this gives -90 + 90 = 0 degrees, and at x = 1 it gives
        // 90 + 90 = 180. In the two-way choice below those become index 0 and index 1.
        angle = std::atan2(stickX, -stickY) + kHalfPi;
    } else if (method == kDirectionByVelocity && m_velocity.Length() > kVelocityHeadingSpeed) {
        angle = std::atan2(m_velocity.x, -m_velocity.y) + kHalfPi;
    }
    const int32_t count = static_cast<int32_t>(m_directionSprites.size());
    int32_t index = 0;
    if (m_modelInfo->m_visualDirections <= 2) {
        index = (angle >= -kHalfPi && angle < kHalfPi) ? 0 : 1;
    } else {
        const float sector = kTwoPi / static_cast<float>(count);
        // Taking off half a sector centres each sprite on its direction. With 8 sprites a sector
        // is 45 degrees: an angle of 90 becomes 67.5, and 67.5 / 45 = 1.5 is cut to index 1, which
        // serves 67.5 up to just under 112.5.
        index = os::TruncateToInt32(WrapAngle(angle - sector / 2) / sector);
    }
    // Rounding can reach the count, and a model can ask for more directions than it has.
    return std::clamp(index, 0, count - 1);
}

void CEntity::RenderEffects() {
    auto render = [](CEntity* emitter) {
        if (!emitter) return;
        emitter->RenderSprite();
        emitter->RenderModel();
    };
    render(m_extraEmitter);
    ForEachEffectEmitter([&render](CEntity& emitter) { render(&emitter); });
    if (m_kind == KindNumber(EntityKind::ParticleEmitter)) render(this);
    m_upgrades.Render();
}

// Has one test for each of the four sources RenderEffects draws from, so a source added there
// needs a test here or its effects could be passed over.
bool CEntity::HasEffectsToDraw() const {
    if (m_extraEmitter || m_kind == KindNumber(EntityKind::ParticleEmitter)) return true;
    return m_eventsWithEmitters != 0 || m_upgrades.HasEmitters();
}
