#pragma once
// The sky behind a level in play. While the camera holds still the sky is the same picture frame after
// frame, so it is kept as one (backdrop_picture.h) and copied texel for texel: drawing it anew samples and
// filters every pixel of the screen.
#include <functional>

#include "platform/gfx/device.h"
#include "play/world/playfield_frame.h"

// The level's background, copied from its kept picture or drawn. Inside a begun scene, after the camera
// is set; leaves the states DrawBackground leaves.
void DrawPlaySky(gfx::Device* device, const FrameArt& art);
// The two halves of DrawPlaySky: the kept picture of the sky, or null while the frame draws it (finding it
// may draw and read the back buffer, and leaves it cleared), and the sky from that picture or drawn.
gfx::Texture* PlaySkyPicture(gfx::Device* device, const FrameArt& art);
void DrawPlaySkyFrom(gfx::Device* device, const FrameArt& art, gfx::Texture* picture);
// The sky with `opaque` over it, as DrawPlaySkyFrom and then `opaque` draw them: `opaque` draws only
// what is opaque and writes its depth, and depends on no state the sky sets but those SetBackgroundStates
// sets. Without a picture, the sky is drawn after `opaque` and only where it left the depth cleared
// (DrawBackgroundBehind), in the states it would have begun with, and the states end as `opaque` left
// them: the screen's pixels that `opaque` covers are not shaded twice.
void DrawPlaySkyUnder(gfx::Device* device, const FrameArt& art, gfx::Texture* picture,
                      const std::function<void()>& opaque);
