/*
 * Checks that a model's collision shapes read as defaults until they are written, and that
 * CopyFrom gives the target its own set. Shape 0 starts as a sphere, while the later ones start
 * with no primitive.
 */
#include <gtest/gtest.h>

#include "engine/model_info/model_info.h"

TEST(CollisionShapeTable, ShapesPastTheFirstReadAsDefaultUntilWritten) {
    CModelInfo model(0);
    // Reading through a const reference limits these checks to const access, so they cannot write
    // a shape themselves.
    const CModelInfo& read = model;
    EXPECT_EQ(read.m_collisionShapes[0].m_primitive, kCollisionSphere);
    EXPECT_EQ(read.m_collisionShapes[15].m_primitive, kCollisionNone);
    EXPECT_EQ(read.m_collisionShapes[15].m_scale.x, 0.0f);
    // Writing shape 3 must leave its neighbour and shape 0 at their defaults.
    model.m_collisionShapes[3].m_primitive = kCollisionSphereAndBox;
    EXPECT_EQ(read.m_collisionShapes[3].m_primitive, kCollisionSphereAndBox);
    EXPECT_EQ(read.m_collisionShapes[4].m_primitive, kCollisionNone);
    EXPECT_EQ(read.m_collisionShapes[0].m_primitive, kCollisionSphere);
}

TEST(CollisionShapeTable, ACopyTakesEveryShapeOrDefaultsPastTheFirst) {
    CModelInfo source(0);
    source.m_collisionShapes[0].m_offset = CVector3(1, 2, 3);
    source.m_collisionShapes[9].m_primitive = kCollisionSphereAndMesh;
    CModelInfo copy(1);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.m_collisionShapes[0].m_offset.y, 2.0f);
    EXPECT_EQ(copy.m_collisionShapes[9].m_primitive, kCollisionSphereAndMesh);
    copy.m_collisionShapes[9].m_keptValue = 5;
    EXPECT_EQ(source.m_collisionShapes[9].m_keptValue, 0) << "the copy's shapes are its own";

    CModelInfo plain(2);
    // The target still holds a written shape 9, so this copy must clear it, not merely skip the
    // shapes the source never wrote.
    copy.CopyFrom(plain);
    EXPECT_EQ(copy.m_collisionShapes[0].m_offset.y, 0.0f);
    EXPECT_EQ(copy.m_collisionShapes[0].m_primitive, kCollisionSphere);
    EXPECT_EQ(copy.m_collisionShapes[9].m_primitive, kCollisionNone);
    EXPECT_EQ(copy.m_collisionShapes[9].m_keptValue, 0);
}
