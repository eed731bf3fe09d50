#pragma once
// The groups of generated pictures, one file each, and the few painters they share.
#include <string>

#include "pictures_canvas.h"

namespace datagen::pictures {

// Panels, bars, cursor, pointer, lock, shadow, battery and gauge.
void WriteInterface(const std::string& root);
// The loading picture, the three makers' marks, the splash pictures and the picture link.
void WriteMarks(const std::string& root);
// The loading sky and the thirteen play backgrounds.
void WriteSkies(const std::string& root);
// The title-scene sets of day\ and night\.
void WriteTitleSets(const std::string& root);
// Frame, tower, plane, pad, water, indestructible-block and ball textures, and the rail sets.
void WriteMaterials(const std::string& root);
// The two 8 x 8 block atlases.
void WriteBlockAtlases(const std::string& root);
// Point sprites and the animated snail sheet.
void WriteSprites(const std::string& root);

// A rounded glass plate: vertical gradient, a gloss on its upper half and a light rim.
void GlassPanel(paint::Canvas& c, float x0, float y0, float x1, float y1, float radius, paint::Color top,
                paint::Color bottom, paint::Color rim, float rim_width = 2.0f);

// The game's title mark, "Korvalinth 2", for day or night, about width x height.
paint::Canvas TitleLogo(int width, int height, bool night);

}  // namespace datagen::pictures
