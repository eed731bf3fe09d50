// Every picture of graphics\textures\ and fsdata\ but the font and the level pages.
#include "datagen.h"
#include "pictures_sets.h"

namespace datagen {

void WritePictures(const std::string& root) {
    pictures::WriteInterface(root);
    pictures::WriteSkies(root);
    pictures::WriteMarks(root);
    pictures::WriteTitleSets(root);
    pictures::WriteMaterials(root);
    pictures::WriteBlockAtlases(root);
    pictures::WriteSprites(root);
}

}  // namespace datagen
