#pragma once
// The line stores made on the fixture's null device, and what 3D buffer 0 holds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/graphics/lines.h"
#include "platform/gfx/resources/vertex_buffer.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace zovk::test {

class LineFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(CreateLineStores(Null()));
    }
    void TearDown() override {
        ReleaseLineBuffers();
        DeleteLineManagers();
        GraphicsFixture::TearDown();
    }

    // The vertices the buffer holds, as many as its lines take.
    template <typename Vertex>
    static std::vector<Vertex> Vertices(const CLineBuffer& buffer) {
        std::vector<Vertex> vertices(buffer.GetLineCount() * 2);
        void* data = nullptr;
        if (vertices.empty() || os::Failed(buffer.GetVertexBuffer()->Lock(0, 0, &data, gfx::kLockReadOnly))) return {};
        std::memcpy(vertices.data(), data, vertices.size() * sizeof(Vertex));
        buffer.GetVertexBuffer()->Unlock();
        return vertices;
    }

    static const CLineBuffer& Buffer3D(int32_t set = 0) { return GetLineSet(set)->buffer3D; }
};

}  // namespace zovk::test
