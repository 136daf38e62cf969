// A project's definition file, loaded over the default definitions as the project loader loads
// it, then looked up at the ends of its tables.
#include <cstdint>
#include <string>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "fuzz/fuzz_support.h"
#include "game/entity_kinds.h"
#include "game/game_definitions.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceOutputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("game.zvd", fuzz::Input(data, size));
    CBaseGame game;
    g_pBaseGame = &game;
    game.SetProjectFolder(path.substr(0, path.size() - std::u16string(u"\\game.zvd").size()).c_str());
    game.SetProjectName(u"game");
    fuzz::SilenceOutputs();
    {
        CGameDefinitions definitions(GameEntityKinds());
        definitions.Reset(true);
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
    g_pBaseGame = nullptr;
    return 0;
}
