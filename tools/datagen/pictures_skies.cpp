// Skies: the loading sky, the two sky-box sets (a cloudy day and deep space) and the nine sky spheres
// (equirectangular, horizon across the middle, seamless where the longitude wraps).
#include <cmath>

#include "pictures_noise.h"
#include "pictures_sets.h"

namespace datagen::pictures {

// The painting library is this file's vocabulary.
using namespace paint;

namespace {

// Scattered stars over whatever is there, brighter ones with a small halo. `horizon_fade` dims stars
// toward row `fade_row` (use a row past the bottom for none).
void Stars(Canvas& c, std::uint32_t seed, int count, float fade_row, bool wrap) {
    // Place, brightness and tint all come from one random sequence, and a star that has faded out
    // leaves before its tint is drawn. Changing the fade row therefore also changes the stars that
    // follow.
    paint::Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.Uniform() * c.Width(), y = rng.Uniform() * c.Height();
        // The cube makes faint stars common and bright ones rare: a draw of 0.5 gives 0.125, and
        // the halo below needs a draw above about 0.79.
        float b = std::pow(rng.Uniform(), 3.0f);
        // Stars keep full strength down to 60% of the fade row and are gone at the row itself, so
        // 700 dims them from row 420. A row of zero or less turns the fade off.
        float fade = fade_row > 0 ? 1 - SmoothStep(fade_row * 0.6f, fade_row, y) : 1;
        if (fade <= 0) {
            continue;
        }
        float tint = rng.Uniform();
        Color col =
            tint < 0.2f ? Rgb(255, 220, 190) : (tint < 0.4f ? Rgb(190, 215, 255) : Rgb(255, 255, 255));
        float r = 0.6f + 1.3f * b;
        // With `wrap`, a second copy one canvas width to the left continues a star that spills
        // over the right edge.
        for (int dx : {0, wrap ? -c.Width() : 0}) {
            if (b > 0.5f) {
                paint::Glow(c, x + dx, y, r * 4, paint::WithAlpha(col, 0.25f * fade), 2);
            }
            paint::FillDisc(c, x + dx, y, r * 0.6f, paint::WithAlpha(col, (0.35f + 0.65f * b) * fade));
        }
    }
}

// Cumulus-like cover in [0, 1] from periodic noise (period in lattice cells along x).
float CloudCover(float x, float y, std::uint32_t seed, float threshold, int period) {
    // Sky is clear up to the threshold and cover is full 0.22 above it: with 0.5, noise of 0.72 is
    // solid cloud.
    float n = Fbm(x, y, seed, 6, 0.5f, period, 0);
    return SmoothStep(threshold, threshold + 0.22f, n);
}

// The loading screen's sky: dusk blue with a soft light where the loading picture stands.
void LoadSky(const std::string& root) {
    Canvas c(1024, 768);
    c.Shade([](float x, float y) {
        float t = y / 768;
        Color sky = paint::Ramp({{0, Rgb(10, 16, 48)}, {0.55f, Rgb(40, 60, 140)}, {1, Rgb(120, 90, 170)}}, t);
        float n = Fbm(x / 180, y / 140, 11, 5);
        sky = Over(sky, Rgb(150, 120, 220), SmoothStep(0.5f, 0.85f, n) * 0.35f);
        // The light is an ellipse, 480 pixels high from its centre and 1.4 times as far (672) to
        // each side.
        float d = Length((x - 532) / 1.4f, y - 340) / 480;
        sky = Over(sky, Rgb(190, 200, 255), (1 - SmoothStep(0, 1, d)) * 0.45f);
        // Faint rays from the centre.
        float a = std::atan2(y - 340, x - 532);
        // The sine's factor must stay a whole number, or the rays would break where atan2 jumps
        // from pi to -pi. The sixth power narrows the 14 rays, and they die out with the distance
        // d.
        float ray = std::pow(0.5f + 0.5f * std::sin(a * 14), 6.0f) * (1 - SmoothStep(0.1f, 1.2f, d));
        return Over(sky, Rgb(210, 220, 255), ray * 0.07f);
    });
    Stars(c, 12, 500, 700, false);
    paint::SaveJpeg(root, "graphics/textures/load_sky.jpg", c);
}

// A sky-box face whose borders are plain `edge` colour, so that faces meet without seams in any
// orientation; `feature` gives the colour inside from the position in [0, 1] and a weight to show it.
template <class F>
void SkyBoxFace(const std::string& root, const std::string& name, Color edge, F feature) {
    Canvas c(512, 512);
    c.Shade([&](float x, float y) {
        float u = x / 512, v = y / 512;
        // Distance to the nearest border, as a fraction of the face. It is 0 on the border, which
        // leaves pure `edge` there, and the feature shows fully from 0.16 on, about 82 pixels in.
        float border = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        float show = SmoothStep(0.0f, 0.16f, border);
        Color f = feature(u, v);
        return Mix(edge, paint::WithAlpha(f, 1), show * f.a);
    });
    paint::SaveJpeg(root, "graphics/textures/background/" + name, c);
}

// Each set has two pictures. The day faces go through SkyBoxFace, while the space faces do the
// same border blend by hand because their stars are painted after the shading.
void SkyBoxes(const std::string& root) {
    // Background 0: a bright day with fair-weather clouds.
    const Color day_edge = Rgb(92, 150, 225);
    for (int face = 0; face < 2; ++face) {
        std::uint32_t seed = 100 + face;
        SkyBoxFace(root, face == 0 ? "1.jpg" : "2.jpg", day_edge, [&](float u, float v) {
            // d is 1 at the middle of each side, so the sky has already turned into the edge
            // colour there; the border blend is mainly needed for the clouds.
            float d = Length(u - 0.5f, v - 0.5f) * 2;
            Color sky = Mix(Rgb(150, 200, 250), day_edge, SmoothStep(0, 1, d));
            float cover = CloudCover(u * 4, v * 4, seed, 0.5f, 0);
            // The same seed and scale as the cover, read at a small offset, so the grey shading
            // follows the shapes of the clouds it lies on.
            float shade = Fbm(u * 4 + 0.05f, v * 4 + 0.08f, seed, 5);
            Color cloud = Mix(Rgb(255, 255, 255), Rgb(170, 185, 215), SmoothStep(0.5f, 0.9f, shade));
            sky = Over(sky, cloud, cover * 0.95f);
            return paint::WithAlpha(sky, 1);
        });
    }
    // Background 1: deep space, nebula glow in the middle of each face.
    const Color space_edge = Rgb(10, 10, 26);
    for (int face = 0; face < 2; ++face) {
        std::uint32_t seed = 200 + face;
        Color hue_a = face == 0 ? Rgb(120, 40, 160) : Rgb(20, 110, 150);
        Color hue_b = face == 0 ? Rgb(230, 90, 120) : Rgb(90, 200, 170);
        Canvas c(512, 512);
        c.Shade([&](float x, float y) {
            float u = x / 512, v = y / 512;
            float border = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
            // Here the border weight scales the nebula layers instead of mixing the finished
            // colour; the base is the edge colour already.
            float show = SmoothStep(0.0f, 0.22f, border);
            float n = Fbm(u * 3, v * 3, seed, 6);
            float m = Fbm(u * 6 + 3, v * 6, seed + 5, 5);
            Color col = Over(space_edge, hue_a, SmoothStep(0.45f, 0.8f, n) * 0.8f * show);
            // The second hue needs both noises high together: 0.7 and 0.7 give 0.78 and show it,
            // while 0.6 and 0.6 give 0.58, under the 0.6 start.
            col = Over(col, hue_b, SmoothStep(0.6f, 0.85f, n * m * 1.6f) * 0.6f * show);
            return col;
        });
        Stars(c, seed, 420, 0, false);
        // Stars near a border would be cut by the seam: blend the border back to the plain edge.
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // Counted in whole pixels, so the outermost ring has b = 0 and becomes exactly the
                // edge colour. A pixel at b = 3 is half blended, and from 6 inwards nothing
                // changes.
                int b = std::min(std::min(x, 511 - x), std::min(y, 511 - y));
                if (b < 6) {
                    c.At(x, y) = Mix(space_edge, c.At(x, y), b / 6.0f);
                }
            }
        }
        paint::SaveJpeg(
            root, face == 0 ? "graphics/textures/background/3.jpg" : "graphics/textures/background/4.jpg", c);
    }
}

// --- Sky spheres: u = longitude 0..1 (wrapping), v = 0 top pole .. 1 bottom pole, horizon at 0.5.

constexpr int kSphereW = 1024, kSphereH = 512;
// The longitude the player faces: the sphere model puts +z, straight ahead, at u = 0.75.
constexpr float kFront = 0.75f;

// Noise that wraps with the longitude: x in lattice cells, `cells` around the sphere.
float SphereNoise(float u, float v, std::uint32_t seed, int cells, int octaves, float stretch = 1) {
    // The wrap holds because u = 0 and u = 1 lie `cells` apart, which is also the period passed to
    // Fbm. The half keeps cells square on a picture twice as wide as it is high. A stretch above 1
    // flattens them: 12 cells with stretch 6 are about 85 pixels wide and 14 high.
    return Fbm(u * cells, v * cells * 0.5f * stretch, seed, octaves, 0.5f, cells, 0);
}

// Distance in longitude between u and a centre, wrapping.
float LonDist(float u, float centre) {
    // The shorter way round, at most 0.5: u = 0.02 and a centre of 0.95 differ by 0.93, which
    // gives 0.07. The result has no sign, so shapes built on it alone are mirrored about the
    // centre.
    float d = std::fabs(u - centre);
    return std::min(d, 1 - d);
}

// `index` names the file and also picks the star seed, so renumbering a sky changes its stars.
template <class F>
void Sphere(const std::string& root, int index, F shade, int stars = 0, float star_fade_row = 0) {
    Canvas c(kSphereW, kSphereH);
    c.Shade([&](float x, float y) { return shade(x / kSphereW, y / kSphereH); });
    if (stars > 0) {
        Canvas s(kSphereW, kSphereH, Color{1, 1, 1, 0});
        // The stars go over the finished shading, so a pattern cannot hide them; only the fade row
        // keeps them off the ground.
        Stars(s, 900 + index, stars, star_fade_row, true);
        c.Paste(s, 0, 0);
    }
    paint::SaveJpeg(root, "graphics/textures/background/bg_" + std::to_string(index) + ".jpg", c);
}

// Sea below the horizon: darker with depth, rippled, mirroring `sky_at_horizon`.
Color Sea(float u, float v, Color deep, Color near_horizon, std::uint32_t seed) {
    // `near_horizon` is the pure colour at v = 0.5, and `deep` takes over fully by v = 0.85.
    float t = SmoothStep(0.5f, 0.85f, v);
    Color sea = Mix(near_horizon, deep, t);
    // The 160 appears twice, as scale and as period, and both must change together to keep the
    // wrap. Cells are about 6 pixels wide but less than one row high, which draws the ripples out
    // sideways.
    float ripple = Fbm(u * 160, (v - 0.5f) * 900, seed, 3, 0.5f, 160, 0);
    return Mix(sea, Rgb(255, 255, 255), (ripple - 0.5f) * 0.18f * (1 - t * 0.5f));
}

// Each shade is a pure function of u and v. To stay seamless at u = 0 and 1, it may use u only
// through SphereNoise, LonDist, Sea, noise with a matching period, or sines with a whole number of
// waves around the sphere.
void SkySpheres(const std::string& root) {
    // 1: sunset over the sea.
    Sphere(root, 1, [](float u, float v) {
        float sun = LonDist(u, kFront - 0.03f);
        if (v < 0.5f) {
            // Height above the horizon: 0 at the horizon and 1 at the top pole. The other skies
            // with a horizon use the same measure, some with the horizon moved.
            float h = (0.5f - v) / 0.5f;
            Color sky = paint::Ramp({{0, Rgb(255, 150, 60)},
                                     {0.12f, Rgb(250, 110, 80)},
                                     {0.35f, Rgb(170, 70, 120)},
                                     {0.7f, Rgb(60, 40, 110)},
                                     {1, Rgb(20, 20, 60)}},
                                    h);
            float glow = std::exp(-(sun * sun * 60 + h * h * 30));
            sky = Over(sky, Rgb(255, 230, 150), glow);
            float streak = SphereNoise(u, v, 31, 12, 5, 6);
            // Streaks stay off the horizon itself and are gone by h = 0.5, so the h * 2 used for
            // their colour stays within 0 to 1 wherever they show.
            float band = SmoothStep(0.55f, 0.75f, streak) * SmoothStep(0.02f, 0.1f, h) *
                         (1 - SmoothStep(0.3f, 0.5f, h));
            sky = Over(sky, Mix(Rgb(255, 120, 140), Rgb(120, 50, 100), h * 2), band * 0.8f);
            // Longitude spans twice the angle that v does, so doubling it makes the disc round.
            // Its centre at 0.47 and radius of 0.05 reach down to 0.52, so the horizon at 0.5 cuts
            // off its foot.
            float disc = paint::Clamp01((0.05f - Length(sun * 2, (0.47f - v))) * 300);
            return Over(sky, Rgb(255, 245, 200), disc);
        }
        Color sea = Sea(u, v, Rgb(30, 20, 50), Rgb(200, 100, 90), 32);
        // Uses the same `sun` distance as the disc, so the glittering path lies straight below it.
        // It is down to about a third at 0.033 to either side.
        float path = std::exp(-sun * sun * 900) * (1 - SmoothStep(0.5f, 0.8f, v));
        float sparkle = SphereNoise(u, v, 33, 200, 2, 8);
        return Over(sea, Rgb(255, 220, 140), path * (0.4f + 0.8f * SmoothStep(0.5f, 0.8f, sparkle)));
    });
    // 2: deep space with a nebula and the band of the galaxy.
    Sphere(
        root, 2,
        [](float u, float v) {
            // The band's centre line makes one full wave around the sphere, between v = 0.38 and
            // 0.62.
            float band = std::exp(-std::pow((v - 0.5f - 0.12f * std::sin(u * 2 * kPi)) * 7, 2.0f));
            float n = SphereNoise(u, v, 41, 8, 6);
            float m = SphereNoise(u, v, 42, 16, 5);
            Color col = Rgb(8, 8, 22);
            col = Over(col, Rgb(90, 70, 130), band * (0.3f + 0.7f * n) * 0.8f);
            col = Over(col, Rgb(255, 220, 200), band * SmoothStep(0.55f, 0.8f, m) * 0.35f);
            // Reuses the noise that brightens the band, so the nebula sits on its thick parts. The
            // blue layer below is multiplied by `neb` and so appears only inside the pink one.
            float neb = SmoothStep(0.5f, 0.8f, n) * std::exp(-std::pow(LonDist(u, kFront - 0.05f) * 5, 2.0f));
            col = Over(col, Rgb(210, 60, 140), neb * 0.7f);
            col = Over(col, Rgb(60, 180, 220), SmoothStep(0.6f, 0.85f, m) * neb * 0.7f);
            return col;
        },
        1400);
    // 3: a fine day over the open sea.
    Sphere(root, 3, [](float u, float v) {
        if (v < 0.5f) {
            float h = (0.5f - v) / 0.5f;
            Color sky =
                paint::Ramp({{0, Rgb(215, 232, 248)}, {0.25f, Rgb(130, 185, 240)}, {1, Rgb(40, 90, 190)}}, h);
            // The second factor clears the clouds from the horizon, where only the pale haze of
            // the ramp is left.
            float cover =
                SmoothStep(0.5f, 0.72f, SphereNoise(u, v, 51, 10, 6, 2.5f)) * SmoothStep(0.02f, 0.2f, h);
            float shade = SphereNoise(u, v + 0.01f, 52, 10, 4, 2.5f);
            sky = Over(sky, Mix(Rgb(255, 255, 255), Rgb(160, 175, 205), shade), cover);
            return sky;
        }
        return Sea(u, v, Rgb(10, 50, 100), Rgb(90, 150, 200), 53);
    });
    // 4: a polar night: aurora over snowfields.
    Sphere(
        root, 4,
        [](float u, float v) {
            // The snow starts at v = 0.52, row 266. The stars for this sky fade out at row 256,
            // just above it.
            if (v < 0.52f) {
                float h = (0.52f - v) / 0.52f;
                Color sky = Mix(Rgb(20, 40, 70), Rgb(8, 10, 30), SmoothStep(0, 0.8f, h));
                float curtain_y =
                    0.25f + 0.08f * std::sin(u * 2 * kPi * 3) + 0.05f * std::sin(u * 2 * kPi * 7 + 1);
                // With v held at 0 the noise varies with longitude alone, which makes upright rays
                // instead of blotches.
                float ray = SphereNoise(u, 0, 61, 64, 3);
                float k = std::exp(-std::pow((h - curtain_y) * 8, 2.0f)) * (0.3f + 0.7f * ray);
                // Green up to the curtain's centre line, then turning to violet over the next
                // sixth of the sky's height.
                float up = paint::Clamp01((h - curtain_y) * 6);
                sky = Over(sky, Mix(Rgb(60, 255, 150), Rgb(200, 80, 220), up), k * 0.8f);
                return sky;
            }
            float d = SphereNoise(u, v, 62, 24, 4, 3);
            return Mix(Rgb(70, 90, 130), Rgb(150, 170, 210), d * (1 - SmoothStep(0.52f, 1, v) * 0.6f));
        },
        1100, kSphereH * 0.5f);
    // 5: a ringed planet hanging in space.
    Sphere(
        root, 5,
        [](float u, float v) {
            float n = SphereNoise(u, v, 71, 6, 5);
            Color col = Over(Rgb(10, 12, 30), Rgb(40, 30, 90), SmoothStep(0.45f, 0.9f, n) * 0.7f);
            // Both offsets are in radians, so equal lengths look equal near the horizon. The
            // planet's radius is 0.24, and py grows downwards.
            float px = LonDist(u, kFront + 0.03f) * 2 * kPi, py = (v - 0.42f) * kPi;
            float r = Length(px, py);
            // Rings: an ellipse around the planet, behind it above and in front below.
            float ring_r = Length(px, py * 4.2f);
            float ring = SmoothStep(0.33f, 0.35f, ring_r) * (1 - SmoothStep(0.52f, 0.56f, ring_r));
            float ring_bands = 0.6f + 0.4f * std::sin(ring_r * 200);
            bool in_front = py > 0;
            // Outside the disc, and on its upper half, the ring is painted before the planet,
            // which then covers it. The lower half over the disc waits until after the planet. The
            // two conditions never hold together, so the ring is not blended twice.
            if (!in_front || r > 0.24f) {
                col = Over(col, Rgb(230, 200, 160), ring * ring_bands * 0.8f);
            }
            if (r < 0.24f) {
                float lit = paint::Clamp01(0.5f + (px * 0.8f - py) * 3.2f);
                float bands = 0.5f + 0.5f * std::sin(py * 60 + SphereNoise(u, v, 72, 30, 3) * 3);
                Color planet = Mix(Rgb(200, 140, 90), Rgb(240, 210, 160), bands);
                // The dark side keeps 15% of the surface colour, so the planet never quite
                // vanishes into the sky.
                planet = Mix(Rgb(20, 14, 30), planet, 0.15f + 0.85f * lit);
                col = Over(col, planet, paint::Clamp01((0.24f - r) * 600));
                if (in_front) {
                    col = Over(col, Rgb(230, 200, 160), ring * ring_bands * 0.8f);
                }
            }
            return col;
        },
        1300);
    // 6: dawn above a sea of clouds.
    Sphere(root, 6, [](float u, float v) {
        if (v < 0.55f) {
            float h = (0.55f - v) / 0.55f;
            Color sky = paint::Ramp({{0, Rgb(255, 210, 180)},
                                     {0.3f, Rgb(240, 180, 200)},
                                     {0.65f, Rgb(150, 160, 230)},
                                     {1, Rgb(70, 100, 190)}},
                                    h);
            float sun = LonDist(u, kFront - 0.05f);
            return Over(sky, Rgb(255, 250, 220), std::exp(-(sun * sun * 40 + h * h * 20)));
        }
        // Low noise makes the hollows between the cloud tops, tinted violet by at most half.
        float n = SphereNoise(u, v, 81, 14, 6, 3);
        float t = (v - 0.55f) / 0.45f;
        Color top = Mix(Rgb(255, 235, 225), Rgb(200, 170, 200), t);
        return Mix(top, Rgb(150, 130, 180), (1 - n) * 0.5f);
    });
    // 7: a stormy dusk: thunderheads lit red from below by the last light, one lit from within.
    Sphere(root, 7, [](float u, float v) {
        if (v >= 0.5f) {
            Color sea = Sea(u, v, Rgb(12, 14, 28), Rgb(90, 60, 70), 93);
            // A warm line on the water just under the horizon, down to about a third by v = 0.533.
            float glow = std::exp(-std::pow((v - 0.5f) * 30, 2.0f));
            return Over(sea, Rgb(240, 120, 80), glow * 0.6f);
        }
        float h = (0.5f - v) / 0.5f;
        Color sky = Ramp({{0, Rgb(250, 140, 90)},
                          {0.12f, Rgb(170, 80, 90)},
                          {0.45f, Rgb(60, 46, 90)},
                          {1, Rgb(16, 18, 44)}},
                         h);
        float n = SphereNoise(u, v, 91, 8, 6, 1.6f);
        // The same noise read slightly higher up, so every other argument must match the line
        // above. The difference tells whether the cloud thickens downwards: no change gives 0.5,
        // and a rise of 0.0625 or more is fully lit.
        float shade = SphereNoise(u, v - 0.012f, 91, 8, 6, 1.6f);
        float cover = SmoothStep(0.46f, 0.62f, n) * SmoothStep(0.04f, 0.16f, h);
        float underside = paint::Clamp01((n - shade) * 8 + 0.5f);
        Color cloud =
            Mix(Rgb(40, 40, 70), Rgb(255, 150, 110), underside * (1 - SmoothStep(0.1f, 0.7f, h)) * 0.9f);
        cloud = Mix(cloud, Rgb(90, 80, 120), SmoothStep(0.6f, 1.0f, h) * 0.5f);
        sky = Over(sky, cloud, cover);
        float m = SphereNoise(u, v, 92, 20, 4, 1.5f);
        // Centred at u = 0.8 and v = 0.3. Multiplying by the cover afterwards keeps the flash
        // inside the clouds, and the extra noise breaks it up.
        float flash =
            std::exp(-std::pow(LonDist(u, kFront + 0.05f) * 8, 2.0f) - std::pow((v - 0.3f) * 7, 2.0f));
        return Over(sky, Rgb(220, 200, 255), flash * cover * SmoothStep(0.4f, 0.8f, m) * 0.9f);
    });
    // 8: under the sea, light falling from the surface.
    Sphere(root, 8, [](float u, float v) {
        Color col =
            paint::Ramp({{0, Rgb(120, 230, 240)}, {0.35f, Rgb(20, 130, 170)}, {1, Rgb(8, 28, 60)}}, v);
        // Fixed v again, for upright shafts of light, which fade out by v = 0.7.
        float ray = SphereNoise(u, 0, 101, 48, 3);
        col = Over(col, Rgb(200, 255, 250),
                   SmoothStep(0.5f, 0.9f, ray) * (1 - SmoothStep(0.1f, 0.7f, v)) * 0.3f);
        float caustic;
        // Both calls read the same point and must keep the same arguments. This one is made for
        // the value written through the pointer, the next for the one returned. The web brightens
        // as the two come closer together.
        paint::Cellular(u * 64, v * 32, 102, &caustic, 64, 0);
        float c1 = paint::Cellular(u * 64, v * 32, 102, nullptr, 64, 0);
        float web = SmoothStep(0.08f, 0.0f, caustic - c1);
        col = Over(col, Rgb(180, 255, 255), web * (1 - SmoothStep(0.0f, 0.3f, v)) * 0.6f);
        // The blend starts at 0.72, a little below this test, so no edge shows where the sand
        // begins.
        if (v > 0.7f) {
            float sand = SphereNoise(u, v, 103, 40, 4, 4);
            col = Mix(col, Mix(Rgb(60, 80, 80), Rgb(120, 130, 110), sand), SmoothStep(0.72f, 0.85f, v));
        }
        return col;
    });
    // 9: a red desert under two moons.
    Sphere(
        root, 9,
        [](float u, float v) {
            if (v < 0.52f) {
                float h = (0.52f - v) / 0.52f;
                Color sky =
                    paint::Ramp({{0, Rgb(255, 170, 100)}, {0.3f, Rgb(200, 80, 70)}, {1, Rgb(40, 16, 40)}}, h);
                for (int m = 0; m < 2; ++m) {
                    // The large moon stands at u = 0.70 and the small one at 0.76. Their lowest
                    // points, 0.45 and 0.475, stay above the horizon at 0.52.
                    float cx = m == 0 ? kFront - 0.05f : kFront + 0.01f, cy = m == 0 ? 0.4f : 0.45f,
                          rr = m == 0 ? 0.05f : 0.025f;
                    // Longitude is doubled for the same reason as for the sun in sky 1.
                    float d = Length(LonDist(u, cx) * 2, v - cy);
                    sky = Over(sky, Rgb(255, 230, 210), std::exp(-std::pow(d / (rr * 2.5f), 2.0f)) * 0.4f);
                    float lit = 0.7f + 0.3f * SphereNoise(u, v, 111 + m, 64, 3);
                    sky = Over(sky, Mix(Rgb(190, 150, 140), Rgb(255, 235, 220), lit),
                               paint::Clamp01((rr - d) * 600));
                }
                return sky;
            }
            // The crest swings between 0.49 and 0.61, with 5 and 13 whole waves so that it joins
            // at the wrap. The sky test comes first, so no sand shows above 0.52.
            float dune = 0.55f + 0.04f * std::sin(u * 2 * kPi * 5) + 0.02f * std::sin(u * 2 * kPi * 13 + 2);
            // The strip between the sky and the crest is a plain lit colour, and the darkening
            // below starts from the crest.
            if (v < dune) {
                return Rgb(230, 120, 70);
            }
            float n = SphereNoise(u, v, 113, 30, 4, 4);
            return Mix(Rgb(200, 90, 50), Rgb(90, 30, 30), SmoothStep(dune, 1, v) * 0.8f + n * 0.2f);
        },
        600, kSphereH * 0.45f);
}

}  // namespace

// The three steps share nothing but the root, and their seeds are fixed, so their order does not
// matter.
void WriteSkies(const std::string& root) {
    LoadSky(root);
    SkyBoxes(root);
    SkySpheres(root);
}

}  // namespace datagen::pictures
