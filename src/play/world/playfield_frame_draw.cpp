/*
 * Draws the level's frame and its sky by setting device states, a world matrix and textures, then
 * drawing model subsets. Both take their textures from Pictures and end their matrix with the
 * camera rotation, so they turn together. The state-only functions run the same set-up and
 * clean-up without drawing. The sky can go first, under everything, or after opaque things, when
 * the depth test confines it to pixels they left untouched.
 */
#include "engine/mesh_collection.h"
#include "platform/gfx/device.h"
#include "platform/gfx/math.h"
#include "play/world/playfield_frame.h"
#include "state/camera.h"
#include "state/current_game.h"

namespace {

constexpr int kPlaneModel = 11;
constexpr int kSkyCubeModel = 9;
constexpr int kSkySphereModel = 10;

void DrawModelSubset(const FrameArt& art, int model, int subset) {
    if (art.models != nullptr) {
        art.models->DrawSubset(model, subset);
    }
}

}  // namespace

LevelPictures PlayfieldFrame::Pictures(const FrameArt& art) const {
    LevelPictures p;
    p.base = g_currentGame.level % 2 == 0 ? art.base : art.base_1;
    // The clamp keeps a stored value such as 40 on the last entry, 15, instead of past the array.
    p.plane = art.planes[TextureSetIndex()];
    const int background = BackgroundIndex();
    // Backgrounds 0 and 1 take two entries each, so 1 gives entries 2 and 3. The spheres follow
    // with one each: 2 gives entry 4 and 10 gives entry 12, the last of the 13.
    if (background <= 1) {
        p.sky = art.backgrounds[2 * background];
        p.sky_top = art.backgrounds[2 * background + 1];
    } else {
        p.sky = art.backgrounds[2 + background];
    }
    return p;
}

void PlayfieldFrame::BeginDraw(gfx::Device* device) const {
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MIPFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSU, gfx::TADDRESS_WRAP);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSV, gfx::TADDRESS_WRAP);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSW, gfx::TADDRESS_WRAP);

    gfx::Matrix scaling;
    gfx::Matrix translation;
    gfx::MatrixScaling(&scaling, scale_x, scale_y, 1.0f);
    gfx::MatrixTranslation(&translation, 0.0f, 0.0f, 7.2f);
    // The factors apply from left to right: the model is stretched, moved back, then turned about
    // the field's centre. Turned before the move, it would no longer stay behind the tilted field.
    const gfx::Matrix world = scaling * translation * CameraRotation();
    device->SetTransform(gfx::TS_WORLD, &world);
}

void PlayfieldFrame::DrawParts(gfx::Device* device, const FrameArt& art, bool reversed) const {
    BeginDraw(device);
    const LevelPictures pictures = Pictures(art);
    for (int i = 0; i < kParts; ++i) {
        const int part = reversed ? kParts - 1 - i : i;
        // The third part keeps the texture of the second.
        device->SetTexture(0, part == 0 ? pictures.base : pictures.plane);
        DrawModelSubset(art, kPlaneModel, part);
    }
    device->SetTexture(0, nullptr);
}

void PlayfieldFrame::Draw(gfx::Device* device, const FrameArt& art) const {
    DrawParts(device, art, false);
}

void PlayfieldFrame::DrawAfter(gfx::Device* device, const FrameArt& art) const {
    DrawParts(device, art, true);
}

void PlayfieldFrame::SetDrawStates(gfx::Device* device) const {
    BeginDraw(device);
    device->SetTexture(0, nullptr);
}

namespace {

// Must be followed by EndBackgroundStates: the depth test and the disabled depth writes set here
// would otherwise carry over into the drawing that comes next.
void BeginBackgroundStates(gfx::Device* device, gfx::CompareFunc depth_test) {
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_SELECTARG1);
    device->SetTextureStageState(0, gfx::TSS_COLORARG1, gfx::TA_TEXTURE);
    device->SetSamplerState(0, gfx::SAMP_MINFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_MAGFILTER, gfx::TEXF_LINEAR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSU, gfx::TADDRESS_MIRROR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSV, gfx::TADDRESS_MIRROR);
    device->SetSamplerState(0, gfx::SAMP_ADDRESSW, gfx::TADDRESS_MIRROR);
    // The sky lies behind everything and leaves the cleared depth as it is, so that it can also be copied
    // from a picture of it.
    device->SetRenderState(gfx::RS_ZFUNC, depth_test);
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 0);
}

// Sets fixed values rather than those found on entry, so the states afterwards are the same
// whichever depth test the sky was drawn with.
void EndBackgroundStates(gfx::Device* device) {
    device->SetRenderState(gfx::RS_ZWRITEENABLE, 1);
    device->SetRenderState(gfx::RS_ZFUNC, gfx::CMP_LESSEQUAL);
    device->SetTexture(0, nullptr);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
}

// The sky box or sphere, tested against the depth with `depth_test`.
void DrawBackgroundTested(gfx::Device* device, const FrameArt& art, gfx::CompareFunc depth_test) {
    BeginBackgroundStates(device, depth_test);
    const LevelPictures pictures = g_playfieldFrame.Pictures(art);
    if (g_playfieldFrame.BackgroundIndex() <= 1) {
        // The sky box leans back by 3 pi / 8 so that its horizon sits behind the field.
        const gfx::Matrix r = CameraRotation(-1.1780972f);
        gfx::Matrix s;
        gfx::MatrixScaling(&s, 500.0f, 500.0f, 500.0f);
        gfx::Matrix world = s * r;
        device->SetTransform(gfx::TS_WORLD, &world);
        device->SetTexture(0, pictures.sky);
        for (int subset : {0, 2, 3, 5}) {
            DrawModelSubset(art, kSkyCubeModel, subset);
        }
        device->SetTexture(0, pictures.sky_top);
        DrawModelSubset(art, kSkyCubeModel, 4);
        // Subset 1 gets a half turn about the cube's own vertical axis. The turn stands before r
        // so that it happens ahead of the lean and the camera rotation.
        gfx::Matrix turn;
        gfx::MatrixRotationYawPitchRoll(&turn, 3.14159265f, 0.0f, 0.0f);
        world = s * turn * r;
        device->SetTransform(gfx::TS_WORLD, &world);
        device->SetTexture(0, pictures.sky);
        DrawModelSubset(art, kSkyCubeModel, 1);
    } else {
        gfx::Matrix s;
        gfx::MatrixScaling(&s, 40.0f, 40.0f, 40.0f);
        const gfx::Matrix world = s * CameraRotation();
        device->SetTransform(gfx::TS_WORLD, &world);
        device->SetTexture(0, pictures.sky);
        DrawModelSubset(art, kSkySphereModel, 0);
    }

    EndBackgroundStates(device);
}

}  // namespace

void SetBackgroundStates(gfx::Device* device) {
    // The depth test passed here does not outlast the call, since EndBackgroundStates overwrites
    // it.
    BeginBackgroundStates(device, gfx::CMP_ALWAYS);
    EndBackgroundStates(device);
}

void DrawBackgroundBehind(gfx::Device* device, const FrameArt& art) {
    gfx::Viewport viewport;
    // The viewport has to be known to be put back below, so a failed query draws no sky.
    if (device->GetViewport(&viewport) < 0) {
        return;
    }
    // Every fragment of the sky at the far end of the depth range: it passes only where the depth is
    // still the clear's. Where it lands, where it is clipped and what it samples stay as they were.
    gfx::Viewport far = viewport;
    far.min_z = 1.0f;
    far.max_z = 1.0f;
    device->SetViewport(&far);
    // The test must accept equality: a fragment at 1.0 passes against a cleared 1.0, while a
    // nearer stored depth such as 0.98 rejects it.
    DrawBackgroundTested(device, art, gfx::CMP_LESSEQUAL);
    // Without this, later drawing would also land at depth 1.
    device->SetViewport(&viewport);
}

void DrawBackground(gfx::Device* device, const FrameArt& art) {
    // This test overwrites whatever the pixels hold, so the sky has to be drawn before the scene.
    DrawBackgroundTested(device, art, gfx::CMP_ALWAYS);
}
