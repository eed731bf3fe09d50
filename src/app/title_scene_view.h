#pragma once
// Whether a model of the title scene can show at all, so that one wholly off screen is not sent to the
// device: the builder plane spends most of each pass outside the view, and a software renderer shades its
// every vertex anyway.
#include "platform/gfx/math.h"

class MeshObject;

// True unless the sphere (world coordinates) lies wholly outside one side of the view volume of
// `view_projection` (the view then the projection, as the device applies them).
bool SphereInView(const gfx::Vec3& centre, float radius, const gfx::Matrix& view_projection);

// The distance from the model's origin to its farthest vertex; -1 when the model has no vertices to read.
float ModelRadius(const MeshObject* mesh);
