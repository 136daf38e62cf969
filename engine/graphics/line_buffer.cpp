/*
 * Gathers line vertices in one device vertex buffer and draws them with a single call. Create
 * comes first; AppendLines then writes behind the lines counted so far. Draw leaves the count
 * alone, so Clear has to be called before a new batch. Create keeps its size and format arguments
 * so that OnResetDevice can repeat it after a loss.
 */
#include "engine/graphics/line_buffer.h"

#include <cstring>

#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_matrix.h"

bool CLineBuffer::Create(gfx::Device& device, uint16_t capacity, uint32_t vertexSize, uint32_t fvf) {
    // Lets Create be called again without leaking the earlier buffer.
    Release();
    m_capacity = capacity;
    m_vertexSize = vertexSize;
    m_fvf = fvf;
    m_lost = false;
    const os::Result result = device.CreateVertexBuffer(static_cast<uint32_t>(capacity) * vertexSize,
                                                        gfx::kUsageWriteOnly | gfx::kUsageDynamic, fvf,
                                                        gfx::Pool::Default, &m_vertexBuffer);
    if (os::Failed(result)) m_vertexBuffer = nullptr;
    return m_vertexBuffer != nullptr;
}

void CLineBuffer::OnLostDevice() {
    gfx::ReleaseAndClear(m_vertexBuffer);
    m_lost = true;
}

bool CLineBuffer::OnResetDevice(gfx::Device& device) {
    // A buffer that was not lost is left alone and counts as success.
    if (!m_lost) return true;
    return Create(device, m_capacity, m_vertexSize, m_fvf);
}

void CLineBuffer::Release() { gfx::ReleaseAndClear(m_vertexBuffer); }

bool CLineBuffer::AppendLines(const void* vertices, uint32_t lines) {
    if (m_vertexBuffer == nullptr || vertices == nullptr || lines == 0) return false;
    // Subtracting from the limit avoids the wrap that adding a huge line count could cause. With
    // 4000 lines stored, 95 more fit and 96 are refused.
    if (lines > kMaxBufferedLines - m_lineCount) return false;
    if ((static_cast<uint64_t>(m_lineCount) + lines) * 2 > m_capacity) return false;
    const uint32_t bytes = lines * 2 * m_vertexSize;
    void* data = nullptr;
    // Ten stored lines of 16-byte vertices put the write at byte 320. The count grows only after
    // the copy, so a failed lock leaves the earlier lines drawable.
    if (os::Failed(m_vertexBuffer->Lock(m_lineCount * 2 * m_vertexSize, bytes, &data, 0))) return false;
    std::memcpy(data, vertices, bytes);
    m_vertexBuffer->Unlock();
    m_lineCount += lines;
    return true;
}

void CLineBuffer::Draw(gfx::Device& device) const {
    if (m_vertexBuffer == nullptr || m_lineCount == 0) return;
    const gfx::Matrix rotation = gfx::MatrixMultiply(
        gfx::MatrixMultiply(gfx::MatrixRotationX(m_rotation.x), gfx::MatrixRotationY(m_rotation.y)),
        gfx::MatrixRotationZ(m_rotation.z));
    // Translation comes last, so the lines turn about their own origin before they are moved.
    device.SetTransform(gfx::TransformState::World,
                        gfx::MatrixMultiply(rotation, gfx::MatrixTranslation(m_position.x, m_position.y, m_position.z)));
    device.SetRenderState(gfx::RenderState::Lighting, 0);
    device.SetTexture(0, nullptr);
    device.SetStreamSource(0, m_vertexBuffer, 0, m_vertexSize);
    device.SetFVF(m_fvf);
    device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, m_lineCount);
    // A bound buffer would keep itself alive through a lost device and stop the reset.
    device.SetStreamSource(0, nullptr, 0, 0);
}
