/*
 * Owns a list of meshes and applies each device event to them in the order they were added. Add
 * hands out the ids, Find turns an id back into a mesh by walking the list, and DrawSubset draws
 * through Find. All walks share the list's one cursor, so none of these methods may be called from
 * inside another walk of the same list.
 */
#include "engine/mesh_collection.h"

#include <new>

#include "state/app_state.h"

// A failed allocation leaves meshes null, which is why the other methods test it first.
MeshCollection::MeshCollection() : meshes(new (std::nothrow) LinkedList<MeshObject>) {}

MeshCollection::~MeshCollection() {
    // The owner's release ran DestroyAll; only the list record is left. Meshes still in it go with it.
    delete meshes;
    meshes = nullptr;
}

bool MeshCollection::Add(const char* file_name) {
    if (!meshes)
        return false;
    auto* node = new (std::nothrow) ListNode<MeshObject>;
    auto* mesh = new (std::nothrow) MeshObject;
    if (!node || !mesh) {
        delete node;
        delete mesh;
        return false;
    }
    mesh->id = next_id;
    mesh->Create(g_app.device, file_name);
    node->value = mesh;
    meshes->Append(node);
    ++next_id;
    return true;
}

bool MeshCollection::RestoreAll() {
    if (!meshes)
        return false;
    for (bool more = meshes->First(); more; more = meshes->Next()) {
        // Stopping here leaves the later meshes without a new device copy.
        if (meshes->Current()->RestoreDeviceObjects(g_app.device) < 0)
            return false;
    }
    return true;
}

bool MeshCollection::InvalidateAll() {
    if (!meshes)
        return true;
    for (bool more = meshes->First(); more; more = meshes->Next())
        meshes->Current()->InvalidateDeviceObjects();
    return true;
}

MeshObject* MeshCollection::Find(int32_t id) {
    if (!meshes)
        return nullptr;
    for (bool more = meshes->First(); more; more = meshes->Next()) {
        if (meshes->Current()->id == id)
            return meshes->Current();
    }
    return nullptr;
}

void MeshCollection::DrawSubset(int32_t id, uint32_t subset) {
    if (MeshObject* mesh = Find(id))
        mesh->DrawSubset(g_app.device, subset);
}

void MeshCollection::DestroyAll() {
    if (!meshes)
        return;
    for (bool more = meshes->First(); more; more = meshes->Next())
        meshes->Current()->Destroy();
    meshes->Clear();
    // Ids start again at 0, so the next models added take over the old numbers.
    next_id = 0;
}
