#pragma once
// The models of one owner, addressed by ids 0, 1, 2 ... in the order they were added, whether or not
// each file loaded, so that drawing code can use fixed ids.
#include <cstdint>

#include "engine/linked_list.h"
#include "engine/mesh_object.h"

class MeshCollection {
public:
    MeshCollection();
    ~MeshCollection();
    MeshCollection(const MeshCollection&) = delete;
    MeshCollection& operator=(const MeshCollection&) = delete;

    // False only when the mesh record cannot be allocated; a file that does not load still uses its id.
    bool Add(const char* file_name);
    // Makes every device copy in id order; false at the first mesh that cannot (for instance one whose
    // file did not load).
    bool RestoreAll();
    bool InvalidateAll();
    void DrawSubset(int32_t id, uint32_t subset);
    MeshObject* Find(int32_t id);
    void DestroyAll();

    LinkedList<MeshObject>* meshes = nullptr;
    int32_t next_id = 0;
};
