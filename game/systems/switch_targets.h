#pragma once
// The objects a trigger or timer switches on and off when it fires, and the actions the two
// share.
#include <cstdint>

class CBinaryWriter;
class CEntity;

constexpr int32_t kSwitchTargetSlots = 32;

struct SwitchTargets {
    SwitchTargets();

    // The game switches on each enable target and then off each disable target, in order.
    void Switch() const;
    // Entry i goes, the later ones move down and the freed last entry becomes -1.
    void RemoveEnable(int32_t index);
    void RemoveDisable(int32_t index);

    int32_t enable[kSwitchTargetSlots];
    int32_t disable[kSwitchTargetSlots];
    // As stored: a count past the lists is kept, and only the lists' own entries are used.
    int32_t enableCount = 0;
    int32_t disableCount = 0;
};

// A list as the records store it: its count, cut to the 31 entries a record can read back,
// then the entries.
void WriteTargetList(CBinaryWriter& file, int32_t count, const int32_t (&targets)[kSwitchTargetSlots]);

// Action codes of triggers and timers.
enum class LevelAction : int32_t { None = 0, KillEntity = 1, KillPlayers = 2, GameOver = 3, LevelComplete = 4 };

struct LevelActionRules {
    float killDamage;
    int32_t completionFlags;
};

// The action for the entity that set it off (or null); another code does nothing.
void RunLevelAction(int32_t action, CEntity* activator, const LevelActionRules& rules);
