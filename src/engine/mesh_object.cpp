/*
 * Loads a model into a system-memory mesh and clones it onto the device for drawing. Create finds
 * the file, loads and sorts the mesh and copies its materials; RestoreDeviceObjects then makes the
 * device copy, which DrawSubset needs. InvalidateDeviceObjects drops only that copy, so after a
 * device reset the model comes back without reading the file again.
 */
#include "engine/mesh_object.h"

#include <cstring>
#include <string>

#include "platform/os/paths.h"

using namespace gfx;

namespace {
// The size counts the terminator: a text of 4 characters needs 5 bytes. When it does not fit, the
// output is left untouched.
bool CopyOut(char* out, int size, const std::string& text) {
    if (text.size() + 1 > static_cast<size_t>(size))
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}
}  // namespace

int GetSdkMediaPath(char* out, int size) {
    if (!out || size < 1)
        return E_INVALIDARG;
    out[0] = '\0';
    return E_FAIL;
}

int FindMediaFile(char* out, int size, const char* file_name) {
    if (!file_name || !out || size < 1)
        return E_INVALIDARG;
    std::string full = os::ResolvePath(file_name);
    // The resolved path has to fit even if the file is later found under its bare name.
    if (full.empty() || full.size() + 1 > static_cast<size_t>(size))
        return E_FAIL;
    std::string given = file_name;
    // Either kind of slash ends the folder part, so "models\a.x" and "models/a.x" both give "a.x".
    size_t slash = given.find_last_of("\\/");
    std::string bare = slash == std::string::npos ? given : given.substr(slash + 1);
    if (os::FileExists(full.c_str())) {
        CopyOut(out, size, full);
        return S_OK;
    }
    if (!bare.empty() && os::FileExists(bare.c_str())) {
        CopyOut(out, size, os::ResolvePath(bare.c_str()));
        return S_OK;
    }
    if (int r = GetSdkMediaPath(out, size); r < 0)
        return r;
    // With a media folder the bare name would be tried there; the output falls back to the name given.
    if (!CopyOut(out, size, given))
        out[0] = '\0';
    return ERR_FILE_NOT_FOUND;
}

int LocateMediaFile(char* out, int size, const char* file_name) {
    return FindMediaFile(out, size, file_name);
}

int MeshObject::Create(Device* device, const char* file_name) {
    Destroy();  // a second Create replaces the model rather than leaking it
    char path[260] = {};
    FindMediaFile(path, sizeof path, file_name);
    DataBuffer* adjacency = nullptr;
    DataBuffer* file_materials = nullptr;
    uint32_t count = 0;
    int r = LoadMeshFromX(path, MESH_SYSTEMMEM, device, &adjacency, &file_materials, &count, &system_mesh);
    if (r < 0)
        return r;
    material_count = count;
    auto* adj = static_cast<uint32_t*>(adjacency->GetBufferPointer());
    // Sorting by attribute puts the faces of one subset together. The adjacency buffer is read and
    // then overwritten with that of the reordered faces.
    r = system_mesh->OptimizeInplace(MESHOPT_COMPACT | MESHOPT_ATTRSORT | MESHOPT_VERTEXCACHE, adj, adj);
    if (r >= 0 && count > 0) {
        materials = new (std::nothrow) Material[count];
        if (!materials) {
            r = E_OUTOFMEMORY;
        } else {
            // The materials are copied because the buffer they lie in is released below.
            auto* entries = static_cast<XMaterial*>(file_materials->GetBufferPointer());
            for (uint32_t i = 0; i < count; ++i)
                materials[i] = entries[i].material;
        }
    }
    SafeRelease(adjacency);
    SafeRelease(file_materials);
    return r < 0 ? r : S_OK;
}

int MeshObject::RestoreDeviceObjects(Device* device) {
    if (!system_mesh || !device)
        return E_FAIL;
    // The old copy goes first, so restoring twice does not leak it.
    SafeRelease(device_mesh);
    return system_mesh->CloneMeshFVF(0, system_mesh->GetFVF(), device, &device_mesh) < 0 ? E_FAIL : S_OK;
}

int MeshObject::InvalidateDeviceObjects() {
    SafeRelease(device_mesh);
    return S_OK;
}

int MeshObject::Destroy() {
    SafeRelease(device_mesh);
    SafeRelease(system_mesh);
    delete[] materials;
    materials = nullptr;
    material_count = 0;
    return S_OK;
}

// Draws on the device the copy was made for and sets no material; the caller sets the subset's
// material beforehand.
int MeshObject::DrawSubset(Device* device, uint32_t subset) {
    if (!device_mesh)
        return E_FAIL;
    device_mesh->DrawSubset(subset);
    return S_OK;
}
