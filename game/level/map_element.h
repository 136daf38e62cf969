#pragma once
// A marker placed in a level that carries one object of the level's logic: a light, a camera
// shot, an NPC generator or a level system. The object lives in the store of its kind; the
// element adds its UID, kind, level and placement.
#include <cstdint>

#include "basics/vector3.h"

class CBinaryReader;
class CCameraShot;
class CLight;
class CSystem;

enum class MapElementKind : int32_t {
    Light = 1,
    CameraShot = 2,
    NPCGenerator = 3,
    Spline = 4,
    Formation = 5,
    Line = 6,
    Trigger = 7,
    Position = 8,
    Sound = 9,
    Particle = 10,
    Timer = 11,
    Checkpoint = 12,
};

struct SPHEREELEMENT {
    SPHEREELEMENT();

    // One element record of a level map of that version, with its object made and read.
    // False when the record's object could not be read, which leaves the rest of the file
    // unreadable.
    bool Load(CBinaryReader& file, int32_t version);
    // The name of the element's object; null without one.
    const char16_t* ObjectName() const;
    bool HasObject() const { return light || cameraShot || generator || system; }
    // The object goes back to its store (the generator is deleted); the pointers are cleared.
    void ReleaseObject();

    int32_t uid = 0;
    int32_t kind = 0;
    int32_t levelId = 0;
    CLight* light = nullptr;
    CCameraShot* cameraShot = nullptr;
    CSystem* generator = nullptr;  // owned: generators are not in the system manager
    CSystem* system = nullptr;     // kinds 4 to 12 but 6, in the system manager
    CVector3 position{0, 0, 0};
    CVector3 rotation{0, 0, 0};
    CVector3 scale{1, 1, 1};
};

// The system type an element kind is made with; -1 for a kind made otherwise or not at all.
int32_t SystemTypeOfElement(int32_t kind);
// The default-name prefix of a kind ("Light_"); null for a kind without default names.
const char16_t* ElementNamePrefix(int32_t kind);
