#pragma once
// The ear of the game's sound: where the camera is and where it looks.
#include "basics/vector3.h"
#include "platform/audio/spatializer.h"

class CAudioListener {
public:
    // Takes the position and front from the published camera vectors (keeping the last ones
    // while none are published); the velocity is the move since the previous update.
    void Update();

    const CVector3& GetPosition() const { return m_position; }
    const audio::Listener& Get() const { return m_listener; }

private:
    CVector3 m_position{0.0f, 0.0f, 0.0f};
    CVector3 m_front{0.0f, 0.0f, 1.0f};
    // The camera publishes no up vector; its views are built with the world's.
    CVector3 m_top{0.0f, 1.0f, 0.0f};
    CVector3 m_previousPosition{0.0f, 0.0f, 0.0f};
    bool m_hasPreviousPosition = false;
    audio::Listener m_listener;
};
