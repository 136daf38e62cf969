// A project's definition file, loaded over the default definitions as the project loader loads
// it, then looked up at the ends of its tables.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/entities/entity_kinds.h"
#include "game/definitions/game_definitions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("game.zvd", fuzz::Input(data, size));
    fuzz::SilenceOutputs();
    {
        CGameDefinitions definitions(GameEntityKinds());
        definitions.Reset(path);
        for (int32_t index : {-1, 0, definitions.GetBulletCount() - 1, definitions.GetBulletCount()}) {
            definitions.FindBullet(definitions.GetBulletIdAt(index));
            definitions.FindWeapon(definitions.GetWeaponIdAt(index));
        }
        definitions.FindPlayer(2);
        definitions.FindNPC(3);
        definitions.FindUpgrade(0);
        definitions.FindShield(0);
        definitions.DestroyAll();
    }
    return 0;
}
