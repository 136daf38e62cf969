/*
 * Adds up seconds without looking at the paused flag; holding time still is the caller's part.
 */
#include "platform/video/timer.h"

namespace video {

void Timer::Update(float timeIncrease) { m_time += timeIncrease; }

void Timer::Pause() { m_paused = true; }

void Timer::Play() { m_paused = false; }

void Timer::Seek(float time) { m_time = time; }

}  // namespace video
