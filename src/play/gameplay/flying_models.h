#pragma once
// The flying objects' compositions of model subsets, materials and textures, shared by the shots in
// flight and the standalone models of the title scene and help pages; the callers give the transforms.
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"

class ModelPainter;

namespace flying {

constexpr int kMissileModel = 16;
constexpr int kShellModel = 17;
constexpr int kBulletModel = 18;
constexpr int kMillModel = 19;
constexpr int kAirplaneModel = 20;
constexpr int kBombModel = 21;
constexpr int kLineModel = 22;
constexpr int kBuilderPlaneModel = 23;
constexpr int kParachuteModel = 24;
constexpr int kBeamModel = 30;

// The draw states both start from: no texture, unfiltered sampling, texture times diffuse.
void SetBaseStates(gfx::Device* device);
// The hub (subset 0) turns on its own.
void DrawMill(gfx::Device* device, ModelPainter& paint, const gfx::Matrix& hub, const gfx::Matrix& body);
void DrawAirplane(ModelPainter& paint, const gfx::Matrix& world);
void DrawBomb(ModelPainter& paint, const gfx::Matrix& world);
void DrawBuilderPlane(ModelPainter& paint, const gfx::Matrix& body, const gfx::Matrix& left_propeller,
                      const gfx::Matrix& right_propeller);
// A propeller of the builder plane: its spin, its place on the wing (-13 or 13), the rocking, then its
// place on the body, in front of `placement`.
gfx::Matrix Propeller(float spin, float wing_x, float sway, const gfx::Matrix& placement);
// Additive blending with z-writes off, and back.
void BeginGlow(gfx::Device* device);
void EndGlow(gfx::Device* device);

}  // namespace flying
