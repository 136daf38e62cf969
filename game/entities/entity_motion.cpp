#include <algorithm>
#include <limits>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/point_transforms.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/physics/actor.h"

namespace {

constexpr double kTrackFade = 0.25;
constexpr double kTrackSpeedUp = 0.1;

// The actor's rotation as a row-vector matrix, the way the angle helpers read one.
gfx::Matrix RowVectorRotation(const physics::Mat34& pose) {
    gfx::Matrix matrix = gfx::MatrixIdentity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) matrix.m[i][j] = pose.rows[j][i];
    }
    return matrix;
}

CVector3 ScaledBy(const CVector3& v, const CVector3& scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

}  // namespace

[[gnu::hot]] void CEntity::UpdatePhysicsPose() {
    if (!m_actor) return;
    if (UsesTwoDimensionalPhysics()) {
        MoveInThePlane();
        return;
    }
    const physics::Mat34 pose = m_actor->GetGlobalPose();
    m_position = CVector3(pose.translation.x, pose.translation.y, pose.translation.z);
    float yaw = 0, pitch = 0, roll = 0;
    MatrixToYawPitchRoll(RowVectorRotation(pose), &yaw, &pitch, &roll);
    m_rotation = CVector3(yaw, pitch, roll) - m_rotationOffset;
    if (m_modelInfo) {
        const CVector3 scale = m_model ? m_model->m_scale : m_scale;
        m_position -= ScaledBy(m_modelInfo->GetCollisionOffset(), scale);
    }
}

// The solver does not move such an entity: the frame's pushes, gathered as changes of velocity,
// and the level's gravity do, down to the floor at y = 0, and its actor follows it.
void CEntity::MoveInThePlane() {
    const float frameTime = GetFrameTime();
    m_gravityVelocity += m_forceAccumulator;
    m_forceAccumulator = {0, 0, 0};
    if (g_CurrentLevelRules.gravityOn) m_gravityVelocity += g_CurrentLevelRules.gravity * frameTime;
    m_position += m_gravityVelocity * frameTime;
    StandOnTheFloor();
    m_actor->SetLinearVelocity({0, 0, 0});
    m_actor->SetAngularVelocity({0, 0, 0});
}

// A collision model rests on the floor with its lowest corner; a model without one with its
// collision sphere. No stored field asks a model for ground contact, so every model does.
void CEntity::StandOnTheFloor() {
    float lowest = 0.0f;
    if (m_collisionModel) {
        lowest = LowestCorner(*m_collisionModel);
    } else if (m_model) {
        lowest = m_position.y - GetCollisionRadius();
    } else {
        return;
    }
    if (lowest >= 0.0f) return;
    m_position.y -= lowest;
    m_gravityVelocity.y = 0.0f;
}

float CEntity::LowestCorner(const CSkinnedModel& model) const {
    const CVector3 turn = m_rotation + m_rotationOffset;
    const CVector3& low = model.m_boundingBoxMin;
    const CVector3& high = model.m_boundingBoxMax;
    float lowest = std::numeric_limits<float>::max();
    for (int corner = 0; corner < 8; ++corner) {
        const CVector3 at{(corner & 1 ? high.x : low.x) * m_scale.x, (corner & 2 ? high.y : low.y) * m_scale.y,
                          (corner & 4 ? high.z : low.z) * m_scale.z};
        CVector3 turned;
        RotatePointAbout(&turned, at, turn);
        lowest = std::min(lowest, m_position.y + turned.y);
    }
    return lowest;
}

void CEntity::PlayAnimation(uint32_t animationSet) {
    gfx::AnimationController* controller = m_model ? m_model->m_animationController : nullptr;
    if (!controller) return;
    gfx::AnimationSet* wanted = controller->GetAnimationSet(animationSet);
    // A bullet's track holds the animation number it was launched with, which names no track
    // but the first.
    const uint32_t oldTrack = m_animationTrack == 1 ? 1 : 0;
    if (!wanted || controller->GetTrackAnimationSet(oldTrack) == wanted) return;
    m_animationTrack = 1 - static_cast<int32_t>(oldTrack);
    const uint32_t newTrack = static_cast<uint32_t>(m_animationTrack);
    m_model->SetTrackAnimation(animationSet, newTrack);
    m_model->EnableTrack(newTrack);
    m_model->KeyTrackWeight(newTrack, 1.0f, kTrackFade, gfx::TransitionType::Linear);
    m_model->KeyTrackWeight(oldTrack, 0.0f, kTrackFade, gfx::TransitionType::Linear);
    m_model->KeyTrackSpeed(newTrack, 1.0f, kTrackSpeedUp, gfx::TransitionType::Linear);
}
