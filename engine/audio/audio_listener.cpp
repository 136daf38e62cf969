/*
 * Turns the published camera vectors into the listener that the spatializer reads.
 */
#include "engine/audio/audio_listener.h"

#include "engine/camera/camera_globals.h"

namespace {

audio::Vector3 ToAudio(const CVector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

void CAudioListener::Update() {
    if (g_pCameraPosition != nullptr) m_position = *g_pCameraPosition;
    if (g_pCameraDirection != nullptr) m_front = *g_pCameraDirection;
    // The first update has no earlier position and reports no movement; a difference from the
    // origin could read as a large jump.
    const CVector3 velocity = m_hasPreviousPosition ? m_position - m_previousPosition : CVector3{0.0f, 0.0f, 0.0f};
    m_previousPosition = m_position;
    m_hasPreviousPosition = true;
    m_listener.front = ToAudio(m_front);
    m_listener.top = ToAudio(m_top);
    m_listener.position = ToAudio(m_position);
    m_listener.velocity = ToAudio(velocity);
}
