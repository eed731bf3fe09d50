#pragma once
// The sky behind a level in play. While the camera holds still the sky is the same picture frame after
// frame, so it is kept as one (backdrop_picture.h) and copied texel for texel: drawing it anew samples and
// filters every pixel of the screen.
#include "platform/gfx/device.h"
#include "play/world/playfield_frame.h"

// The level's background, copied from its kept picture or drawn. Inside a begun scene, after the camera
// is set; leaves the states DrawBackground leaves.
void DrawPlaySky(gfx::Device* device, const FrameArt& art);
// The two halves of DrawPlaySky: the kept picture of the sky, or null while the frame draws it (finding it
// may draw and read the back buffer, and leaves it cleared), and the sky from that picture or drawn.
gfx::Texture* PlaySkyPicture(gfx::Device* device, const FrameArt& art);
void DrawPlaySkyFrom(gfx::Device* device, const FrameArt& art, gfx::Texture* picture);
