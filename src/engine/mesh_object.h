#pragma once
// A .x model kept in memory and copied onto the device whenever the device is (re)made, with the file's
// materials, one per subset.
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/gfx/mesh.h"

class MeshObject {
public:
    MeshObject() = default;
    virtual ~MeshObject() { Destroy(); }
    MeshObject(const MeshObject&) = delete;
    MeshObject& operator=(const MeshObject&) = delete;

    int Create(gfx::Device* device, const char* file_name);
    int RestoreDeviceObjects(gfx::Device* device);
    int InvalidateDeviceObjects();
    int Destroy();
    int DrawSubset(gfx::Device* device, uint32_t subset);

    gfx::Mesh* system_mesh = nullptr;
    gfx::Mesh* device_mesh = nullptr;
    uint32_t material_count = 0;
    gfx::Material* materials = nullptr;
    int32_t id = 0;
};

// Finds a model file: the path as given (from the base folder), else its bare name in the base folder,
// else the sample kit's media folder, which this platform does not have. Writes at most `size` bytes.
int FindMediaFile(char* out, int size, const char* file_name);
int LocateMediaFile(char* out, int size, const char* file_name);
// The sample kit's media folder: there is none here, so the output is emptied and E_FAIL given.
int GetSdkMediaPath(char* out, int size);
