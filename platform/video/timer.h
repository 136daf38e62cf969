#pragma once
// The clock a clip shows its frames by. The kit's own one moves on by the time each update
// hands it; a clip's sound output may take its place, so that the pictures follow the sound.
namespace video {

class Timer {
public:
    virtual ~Timer() = default;

    // Called from the manager's update on its caller's thread; a paused timer is given 0.
    virtual void Update(float timeIncrease);
    virtual void Pause();
    virtual void Play();
    // Called from the clip's restart and seek on their caller's thread.
    virtual void Seek(float time);

    // Seconds into the clip.
    float GetTime() const { return m_time; }
    bool IsPaused() const { return m_paused; }

protected:
    float m_time = 0.0f;
    bool m_paused = false;
};

}  // namespace video
