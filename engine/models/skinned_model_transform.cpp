/*
 * Places the instance in the world and plays its animation. The setters only store values; Update
 * turns them into matrices, advances the controller and carries the result down the frame tree, so
 * a change shows only after the next Update. The track methods pass through to the controller and
 * do nothing on a model without one.
 */
#include <algorithm>
#include <cmath>

#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/os/text.h"

void CSkinnedModel::Update(double elapsedSeconds) {
    const gfx::Matrix rotation = gfx::MatrixMultiply(
        gfx::MatrixRotationYawPitchRoll(m_rotation.x, m_rotation.y, m_rotation.z),
        gfx::MatrixRotationYawPitchRoll(m_baseRotation.x, m_baseRotation.y, m_baseRotation.z));
    m_rotationScaleMatrix = gfx::MatrixMultiply(gfx::MatrixScaling(m_scale.x, m_scale.y, m_scale.z), rotation);
    m_worldMatrix = gfx::MatrixMultiply(m_rotationScaleMatrix, gfx::MatrixTranslation(m_position.x, m_position.y, m_position.z));
    // The controller writes the frames' local transformations, so it has to advance before
    // UpdateFrames combines them.
    if (m_animationController != nullptr) m_animationController->AdvanceTime(elapsedSeconds);
    UpdateFrames(m_rootFrame, m_worldMatrix);
    m_worldPosition = gfx::Vec3TransformCoord({0.0f, 0.0f, 0.0f}, m_worldMatrix);
    // Directions ignore the translation but keep the scale: with a uniform scale of 2 and no
    // rotation this is (2,0,0), not a unit vector.
    m_worldXAxis = gfx::Vec3TransformNormal({1.0f, 0.0f, 0.0f}, m_worldMatrix);
    m_worldYAxis = gfx::Vec3TransformNormal({0.0f, 1.0f, 0.0f}, m_worldMatrix);
}

// Siblings share the parent's matrix and are walked in the loop; only children recurse, with their
// frame's combined matrix as the new parent. A frame of another type stores nothing but still
// passes its transform on.
void CSkinnedModel::UpdateFrames(gfx::Frame* frame, const gfx::Matrix& parent) {
    for (; frame != nullptr; frame = frame->sibling) {
        auto* ours = dynamic_cast<CModelFrame*>(frame);
        const gfx::Matrix combined = gfx::MatrixMultiply(frame->transformation, parent);
        if (ours != nullptr) ours->combinedTransformation = combined;
        UpdateFrames(frame->firstChild, combined);
    }
}

void CSkinnedModel::SetScale(const CVector3& scale) {
    m_scale = scale;
    m_radiusDirty = true;
}

void CSkinnedModel::SetUniformScale(float scale) { SetScale({scale, scale, scale}); }

// The radius is cached until m_radiusDirty is set, so code that writes m_scale or the box directly
// has to set it too. A box from (-1,-2,-2) to (1,2,2) has a diagonal of 6; with scale (1,-2,1) the
// radius is 0.5 x 6 x 2 = 6. The sign of a mirroring scale is dropped.
float CSkinnedModel::GetBoundingRadius() {
    if (m_radiusDirty) {
        const CVector3 diagonal = m_boundingBoxMax - m_boundingBoxMin;
        const float largest = std::max({std::fabs(m_scale.x), std::fabs(m_scale.y), std::fabs(m_scale.z)});
        m_cachedRadius = 0.5f * diagonal.Length() * largest;
        m_radiusDirty = false;
    }
    return m_cachedRadius;
}

// A slot in range that was never set up still succeeds, with an empty name.
bool CSkinnedModel::GetMeshName(int container, std::u16string& name) const {
    if (container < 0 || container >= kModelContainerSlots) return false;
    name = os::Utf8ToUtf16(m_containerNames[container]);
    return true;
}

int32_t CSkinnedModel::GetMaterialCount(int container) const {
    if (container < 0 || container >= kModelContainerSlots) return -1;
    return m_containerMaterialCounts[container];
}

void CSkinnedModel::SetTrackAnimation(uint32_t set, uint32_t track) {
    if (m_animationController == nullptr) return;
    gfx::AnimationSet* animation = m_animationController->GetAnimationSet(set);
    if (animation == nullptr) return;
    m_animationController->SetTrackAnimationSet(track, animation);
    // Speed and weight changes keyed for the previous animation would otherwise still act on the
    // new one.
    m_animationController->UnkeyAllTrackEvents(track);
}

void CSkinnedModel::EnableTrack(uint32_t track) {
    if (m_animationController != nullptr) m_animationController->SetTrackEnable(track, true);
}

void CSkinnedModel::KeyTrackSpeed(uint32_t track, float speed, double duration, gfx::TransitionType transition) {
    if (m_animationController == nullptr) return;
    m_animationController->KeyTrackSpeed(track, speed, m_animationController->GetTime(), duration, transition);
}

void CSkinnedModel::KeyTrackWeight(uint32_t track, float weight, double duration, gfx::TransitionType transition) {
    if (m_animationController == nullptr) return;
    m_animationController->KeyTrackWeight(track, weight, m_animationController->GetTime(), duration, transition);
}

double CSkinnedModel::GetAnimationPeriod(uint32_t set) const {
    const gfx::AnimationSet* animation =
        m_animationController != nullptr ? m_animationController->GetAnimationSet(set) : nullptr;
    return animation != nullptr ? animation->GetPeriod() : 0.0;
}

double CSkinnedModel::GetAnimationPosition(uint32_t set) const {
    const gfx::AnimationSet* animation =
        m_animationController != nullptr ? m_animationController->GetAnimationSet(set) : nullptr;
    // This uses the controller's time, so the speed set on a track plays no part.
    return animation != nullptr ? animation->GetPeriodicPosition(m_animationController->GetTime()) : 0.0;
}
