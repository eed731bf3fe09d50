#pragma once
// The model collections of the working folder, one writer per folder of graphics\models\.
#include <string>

#include "models_mesh.h"

namespace datagen {

void WriteBlockModels(const std::string& root);    // graphics\models\blocks\: the 100 block shapes
void WriteMachineModels(const std::string& root);  // graphics\models\machine\: body, pad, weapons, blade
void WriteSceneModels(const std::string& root);    // graphics\models\scene\: balls, sky, frame, shots...
void WriteBonusModels(const std::string& root);    // graphics\models\bonuses\: the capsule icons
void WriteMixerModels(const std::string& root);    // graphics\models\mixers\: the six enemies

// Texture coordinates of atlas-mapped models stay this far inside [0, 1], so that a cell picked by the
// texture transform never samples its neighbours.
constexpr double kAtlasInset = 1.0 / 128;

// Writes graphics/models/<folder>/<name>.x; an atlas-mapped model gets its coordinates inset first.
void SaveModel(const std::string& root, const std::string& folder, const std::string& name, Mesh mesh,
               bool atlas);

}  // namespace datagen
