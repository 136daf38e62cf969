#pragma once
// A level container with a current level, a Bullet scene as the game's physics scene, and an
// entity manager whose kinds record the collision handlers they are called with.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "engine/model_info/collision_shape.h"
#include "engine/model_info/model_info.h"
#include "engine/physics/physics_globals.h"
#include "flow/flow_globals.h"
#include "flow/physics/physx_primitive.h"
#include "game/entities/entity_manager.h"
#include "game/kinds/bullet.h"
#include "game/kinds/shield.h"
#include "platform/physics/scene.h"
#include "platform/physics/sdk.h"
#include "tests/flow/level/level_container_fixture.h"

namespace physicsworld {

struct Touch {
    CEntity* self;
    CEntity* other;
    CVector3 point;
    CVector3 normal;
};

struct Touches {
    static inline std::vector<Touch> all;
    static inline std::vector<CEntity*> planeContacts;
};

template <typename Base>
class Toucher : public Base {
public:
    void OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) override {
        Touches::all.push_back({this, other, point, normal});
        // A copy: the handler may destroy this entity and the callback with it.
        if (auto run = onTouch) run(other);
    }
    void OnPlaneContact() override { Touches::planeContacts.push_back(this); }

    std::function<void(CEntity* other)> onTouch;
};

using Thing = Toucher<CEntity>;
using ShotThing = Toucher<Bullet>;
using ShieldThing = Toucher<Shield>;

inline EntityKindTable TouchingKinds() {
    return {&ConstructKind<CEntity, Thing>, &ConstructKind<CEntity, Thing>,      &ConstructKind<CEntity, Thing>,
            &ConstructKind<CEntity, Thing>, &ConstructKind<CEntity, ShotThing>,  &ConstructKind<CEntity, Thing>,
            &ConstructKind<CEntity, Thing>, &ConstructKind<CEntity, ShieldThing>};
}

class PhysicsWorld : public levels::LevelContainer {
protected:
    void SetUp() override {
        LevelContainer::SetUp();
        Touches::all.clear();
        Touches::planeContacts.clear();
        g_EditorPages.pages[kLevelEditorPage] = &container;
        g_pEntityManager = &entities;
        g_pErrorLog = &errors;
        sdk = physics::CreateSDK(physics::kSDKVersion, {});
        PhysicsScene = sdk->CreateScene({{0.0f, 0.0f, 0.0f}});
    }
    void TearDown() override {
        entities.DestroyAll();
        sdk->ReleaseScene(PhysicsScene);
        physics::ReleaseSDK(sdk);
        LevelContainer::TearDown();
    }

    // Model information of one collision primitive, of radius 1 and the collision group.
    CModelInfo& Model(int32_t primitive, int32_t collisionGroup = 0) {
        CModelInfo& info = models.emplace_back(static_cast<int32_t>(models.size()) + 1);
        info.m_collisionShapes[0].m_primitive = primitive;
        info.m_sphereRadius = 1.0f;
        info.m_collisionGroup = collisionGroup;
        return info;
    }

    template <typename Kind = Thing>
    Kind& Make(int32_t kind, CModelInfo* info = nullptr, const CVector3& at = {0.0f, 0.0f, 0.0f}) {
        auto& entity = static_cast<Kind&>(*entities.CreateEntity(kind));
        entity.SetModelInfo(info);
        entity.SetPosition(at);
        return entity;
    }

    // An entity of the kind with a unit sphere actor; its team is its model's collision group.
    template <typename Kind = Thing>
    Kind& MakeWithActor(int32_t kind, int32_t team = 0) {
        Kind& entity = Make<Kind>(kind, &Model(kCollisionSphere, team));
        CreatePhysXPrimitive(&entity, false);
        EXPECT_NE(entity.GetActor(), nullptr);
        return entity;
    }

    CEntityManager entities{TouchingKinds()};
    std::deque<CModelInfo> models;
    CErrorLog errors;
    physics::SDK* sdk = nullptr;
};

}  // namespace physicsworld
