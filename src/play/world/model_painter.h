#pragma once
// Draws subsets of the machine's model collection (which also holds the balls', towers' and shots'
// models) with one world transform at a time.
#include "play/world/machine.h"

// Draws model subsets of the machine's collection with one world transform.
class ModelPainter {
public:
    ModelPainter(gfx::Device* device, Machine& machine) : device_(device), machine_(machine) {}

    void World(const gfx::Matrix& world) { device_->SetTransform(gfx::TS_WORLD, &world); }
    void Texture(gfx::Texture* texture) { device_->SetTexture(0, texture); }
    // Subset in the machine's material n.
    void Draw(int model, int subset, int material) {
        device_->SetMaterial(&machine_.materials[material]);
        DrawRaw(model, subset);
    }
    void Draw(int model, int subset, const gfx::Material& material) {
        device_->SetMaterial(&material);
        DrawRaw(model, subset);
    }
    // Subset in the model file's own material k.
    void DrawOwn(int model, int subset, int own) {
        MeshObject* mesh = machine_.models != nullptr ? machine_.models->Find(model) : nullptr;
        if (mesh != nullptr && mesh->materials != nullptr &&
            static_cast<std::uint32_t>(own) < mesh->material_count) {
            device_->SetMaterial(&mesh->materials[own]);
        }
        DrawRaw(model, subset);
    }

private:
    void DrawRaw(int model, int subset) {
        if (machine_.models != nullptr) {
            machine_.models->DrawSubset(model, static_cast<std::uint32_t>(subset));
        }
    }
    gfx::Device* device_;
    Machine& machine_;
};
