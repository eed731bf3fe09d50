#pragma once
// Text .x model files: one Mesh with normals, texture coordinates and a material list.
#include <string>

#include "models_mesh.h"

namespace datagen {

std::string XFileText(const Mesh& mesh, const std::string& name);
// Writes `mesh` to `relative` below the working folder; throws when a face has no material or the
// mesh is empty, so that a broken model never reaches the game.
void WriteXFile(const std::string& root, const std::string& relative, const Mesh& mesh);

}  // namespace datagen
