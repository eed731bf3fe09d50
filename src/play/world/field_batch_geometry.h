#pragma once
// The geometry of one batch of block passes: each pass's model subset copied one after another into a
// vertex and an index buffer of its own, placed by the pass's field matrix, so that the batch draws
// with the camera's rotation alone.
#include <cstdint>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/math.h"
#include "platform/gfx/mesh.h"

struct PlacedSubset {
    const gfx::Mesh* mesh = nullptr;  // a system copy in the model format
    std::uint32_t subset = 0;
    gfx::Matrix field;
    // Where the copy lies in the buffers, filled by the build; empty for a subset without faces.
    std::uint32_t first_index = 0, index_count = 0, first_vertex = 0, vertex_count = 0;
};

// What the buffers hold, kept in memory: the vertices and the indices, three a triangle.
struct PlacedGeometry {
    std::vector<gfx::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Writes `index` as the `at`-th index of a buffer's bytes: 32 bits each where `wide`, else 16.
void PutIndex(void* indices, bool wide, std::uint32_t at, std::uint32_t index);

// Makes new buffers on the device holding every subset in turn (none when no subset has a face), fills in
// where each lies and keeps their geometry in `copy`. False when the device cannot make them.
bool BuildPlacedSubsets(gfx::Device* device, std::vector<PlacedSubset>& subsets,
                        gfx::Ref<gfx::VertexBuffer>& vertices, gfx::Ref<gfx::IndexBuffer>& indices,
                        PlacedGeometry& copy);
