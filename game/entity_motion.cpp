/*
 * Brings the physics actor's pose back into the entity and cross-fades its model from one
 * animation to another. The actor's matrix is transposed and turned into angles, then the entity's
 * rotation and collision offsets are taken off. Animations alternate between two controller
 * tracks, and m_animationTrack holds the one faded in last.
 */
#include "Halvorn/Hvn/ModelInfo/model_info.h"
#include "app/core/angles.h"
#include "app/skinned_model.h"
#include "game/entity.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/physics/actor.h"

namespace {

constexpr double kTrackFade = 0.25;
constexpr double kTrackSpeedUp = 0.1;

// The actor's rotation as a row-vector matrix, the way the angle helpers read one.
gfx::Matrix RowVectorRotation(const physics::Mat34& pose) {
    gfx::Matrix matrix = gfx::MatrixIdentity();
    // Swapping the indices transposes the rotation; the fourth row and column stay identity, so no
    // translation gets in.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) matrix.m[i][j] = pose.rows[j][i];
    }
    return matrix;
}

CVector3 ScaledBy(const CVector3& v, const CVector3& scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

}  // namespace

void CEntity::UpdatePhysicsPose() {
    if (!m_actor) return;
    // SEAM: with the project's two-dimensional physics the level's gravity and the ground test run
    // here instead; until that setting exists every actor moves in three dimensions.
    const physics::Mat34 pose = m_actor->GetGlobalPose();
    m_position = CVector3(pose.translation.x, pose.translation.y, pose.translation.z);
    float yaw = 0, pitch = 0, roll = 0;
    MatrixToYawPitchRoll(RowVectorRotation(pose), &yaw, &pitch, &roll);
    m_rotation = CVector3(yaw, pitch, roll) - m_rotationOffset;
    if (m_modelInfo) {
        // A model's own scale wins over the entity's. Each axis scales alone: offset y 2 at scale
        // y 1.5 lowers the position by 3.
        const CVector3 scale = m_model ? m_model->m_scale : m_scale;
        m_position -= ScaledBy(m_modelInfo->GetCollisionOffset(), scale);
    }
}

void CEntity::PlayAnimation(uint32_t animationSet) {
    gfx::AnimationController* controller = m_model ? m_model->m_animationController : nullptr;
    if (!controller) return;
    gfx::AnimationSet* wanted = controller->GetAnimationSet(animationSet);
    // A set already on the current track is left alone, so asking for it every frame does not
    // restart the fade.
    if (!wanted || controller->GetTrackAnimationSet(static_cast<uint32_t>(m_animationTrack)) == wanted) return;
    const uint32_t oldTrack = static_cast<uint32_t>(m_animationTrack);
    m_animationTrack = 1 - m_animationTrack;
    const uint32_t newTrack = static_cast<uint32_t>(m_animationTrack);
    m_model->SetTrackAnimation(animationSet, newTrack);
    m_model->EnableTrack(newTrack);
    // Both weights take the same 0.25, so starting from 0 and 1 they meet at 0.5 halfway.
    m_model->KeyTrackWeight(newTrack, 1.0f, kTrackFade, gfx::TransitionType::Linear);
    m_model->KeyTrackWeight(oldTrack, 0.0f, kTrackFade, gfx::TransitionType::Linear);
    m_model->KeyTrackSpeed(newTrack, 1.0f, kTrackSpeedUp, gfx::TransitionType::Linear);
}
