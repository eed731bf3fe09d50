#include "models.h"

#include "datagen.h"
#include "models_xfile.h"

namespace datagen {

void SaveModel(const std::string& root, const std::string& folder, const std::string& name, Mesh mesh,
               bool atlas) {
    if (atlas) {
        mesh.InsetUVs(kAtlasInset);
    }
    WriteXFile(root, "graphics/models/" + folder + "/" + name + ".x", mesh);
}

void WriteModels(const std::string& root) {
    WriteBlockModels(root);
    WriteMachineModels(root);
    WriteSceneModels(root);
    WriteBonusModels(root);
    WriteMixerModels(root);
}

}  // namespace datagen
