// Sprite drawing in back-buffer pixels, the texture-matrix helpers and the blob shadows.
#include "engine/graphics2d.h"

#include "engine/mesh_collection.h"
#include "engine/texture_matrix.h"
#include "state/app_state.h"
#include "state/camera.h"

Graphics2D g_graphics2D;

// Calls don't nest: a second one changes nothing, and the first EndDrawing closes the batch. If
// Begin fails, the flag stays false and each later draw tries a batch of its own.
void Graphics2D::BeginDrawing() {
    if (!shared_batch_ && sprite_object != nullptr && sprite_object->Begin() >= 0) {
        shared_batch_ = true;
    }
}

void Graphics2D::EndDrawing() {
    if (!shared_batch_) {
        return;
    }
    shared_batch_ = false;
    // No null test is needed because the flag is set only with a sprite object present; that
    // object must therefore outlive the shared batch.
    sprite_object->End();
    // Every text's state lies on top of what the sprite put back, as if each had ended its own batch.
    if (text_state_pending_) {
        text_state_pending_ = false;
        RestoreTextState();
    }
}

bool Graphics2D::OpenBatch() {
    if (sprite_object == nullptr) {
        return false;
    }
    // Inside the shared batch Begin is not called again. Every true result must be matched by one
    // CloseBatch.
    return shared_batch_ || sprite_object->Begin() >= 0;
}

void Graphics2D::CloseBatch() {
    if (shared_batch_) {
        // Flushing sends this draw to the device now, in call order, while the batch and its saved
        // state stay open for the next one.
        sprite_object->Flush();
    } else {
        sprite_object->End();
    }
}

void Graphics2D::LeaveTextState() {
    // The shared batch's states cover all of the text state, so the draws in it see none of it.
    if (shared_batch_) {
        // A flag is enough: however many texts were drawn, EndDrawing restores their state once.
        text_state_pending_ = true;
    } else {
        RestoreTextState();
    }
}

void Graphics2D::DrawOne(gfx::Texture* texture, const gfx::Rect* source, float x, float y, float scale_x,
                         float scale_y, gfx::Color colour, float angle, const gfx::Vec2* centre) {
    // The texture is tested first, so a null one never opens a batch that would then be left
    // without its CloseBatch.
    if (texture == nullptr || !OpenBatch()) {
        return;
    }
    gfx::Vec2 scaling{scale_x, scale_y};
    gfx::Vec2 translation{x, y};
    sprite_object->Draw(texture, source, &scaling, centre, angle, &translation, colour);
    CloseBatch();
}

void Graphics2D::DrawSprite(gfx::Texture* texture, float x, float y, float scale_x, float scale_y,
                            gfx::Color colour) {
    DrawOne(texture, nullptr, x, y, scale_x, scale_y, colour, 0.0f, nullptr);
}

namespace {

gfx::Rect CellRect(float cell_width, float cell_height, int column, int row) {
    // The size is truncated before it is multiplied, so cells stay whole texels apart: a width of
    // 42.67 becomes 42, and column 2 spans 84 to 126. Each right edge is the next cell's left
    // edge.
    const auto w = static_cast<std::int32_t>(cell_width);
    const auto h = static_cast<std::int32_t>(cell_height);
    return gfx::Rect{column * w, row * h, (column + 1) * w, (row + 1) * h};
}

}  // namespace

void Graphics2D::DrawSpriteCell(gfx::Texture* texture, float x, float y, float scale_x, float scale_y,
                                gfx::Color colour, float cell_width, float cell_height, int column, int row) {
    if (cell_width == 0.0f) {
        DrawOne(texture, nullptr, x, y, scale_x, scale_y, colour, 0.0f, nullptr);
        return;
    }
    const gfx::Rect source = CellRect(cell_width, cell_height, column, row);
    DrawOne(texture, &source, x, y, scale_x, scale_y, colour, 0.0f, nullptr);
}

void Graphics2D::DrawSpriteRotated(gfx::Texture* texture, float x, float y, float scale_x, float scale_y,
                                   gfx::Color colour, float cell_width, float cell_height, int column,
                                   int row, float angle) {
    const gfx::Rect source = CellRect(cell_width, cell_height, column, row);
    // The centre is given in scaled pixels, since the sprite turns after scaling: a 128-texel cell
    // at scale 0.5 turns about (32, 32). x and y stay the top left corner of the unrotated cell.
    const gfx::Vec2 centre{scale_x * cell_width / 2.0f, scale_y * cell_height / 2.0f};
    DrawOne(texture, &source, x, y, scale_x, scale_y, colour, angle, &centre);
}

void Graphics2D::DrawPanel(bool alternate, float x, float y, float scale_x, float scale_y,
                           gfx::Color colour) {
    DrawSprite(alternate ? panel_alt : panel, x, y, scale_x, scale_y, colour);
}

void Graphics2D::DrawCursor(float x, float y, float scale_x, float scale_y, gfx::Color colour) {
    // A shrinking pointer moves toward its tip, 25 pixels in.
    const float p = cursor_pulse;
    // At scale 1 and a pulse of 0.8 the picture starts 5 pixels further in and its tip lies 25 x
    // 0.8 = 20 beyond that, so the tip stays at 25. A pulse of 1 shifts nothing.
    DrawSprite(cursor, x + (1.0f - p) * 25.0f, y + (1.0f - p) * 25.0f, scale_x * p, scale_y * p, colour);
}

void Graphics2D::DrawScrollbar(float track_x, float y, float knob_x, gfx::Color colour, float scale_x,
                               float scale_y) {
    if (!OpenBatch()) {
        return;
    }
    gfx::Vec2 scaling{scale_x, scale_y};
    gfx::Vec2 track{track_x, y};
    // The knob sits 8 unscaled pixels above the track's top, 12 at a vertical scale of 1.5.
    gfx::Vec2 knob{knob_x, y - 8.0f * scale_y};
    // The track goes first so that the knob lies over it; a missing texture drops only its own
    // part, and the batch is still closed.
    if (scrollbar_track != nullptr) {
        sprite_object->Draw(scrollbar_track, nullptr, &scaling, nullptr, 0.0f, &track, colour);
    }
    if (scrollbar_knob != nullptr) {
        sprite_object->Draw(scrollbar_knob, nullptr, &scaling, nullptr, 0.0f, &knob, colour);
    }
    CloseBatch();
}

// In this and the next three helpers the leading :: is required: the member of the same name would
// otherwise hide the free function that takes the device.
void Graphics2D::SetTextureScale(float s, gfx::Matrix& matrix) {
    ::SetTextureScale(g_app.device, s, matrix);
}

void Graphics2D::ScrollTexture(gfx::Matrix& matrix, float speed_u, float speed_v, float dt) {
    ::ScrollTexture(g_app.device, matrix, speed_u, speed_v, dt);
}

void Graphics2D::SetTextureScaleOffset(float s, int column, int row) {
    ::SetTextureScaleOffset(g_app.device, s, column, row);
}

void Graphics2D::SetTextureTransform(float su, float sv, int column, int row) {
    ::SetTextureTransform(g_app.device, su, sv, column, row);
}

void Graphics2D::DrawShadows(gfx::Device* device, const ShadowCasts& casts) {
    if (device == nullptr) {
        return;
    }
    device->SetTextureStageState(0, gfx::TSS_COLOROP, gfx::TOP_MODULATE);
    device->SetTextureStageState(0, gfx::TSS_ALPHAOP, gfx::TOP_MODULATE);
    device->SetTextureStageState(1, gfx::TSS_COLOROP, gfx::TOP_DISABLE);
    device->SetRenderState(gfx::RS_SPECULARENABLE, 0);
    // Shadows darken what lies behind them.
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 1);
    // The result is source x (1 - source alpha) + destination x (1 - source colour). With alpha 1,
    // a source colour of 0.5 adds nothing and halves the pixel behind, while a black source leaves
    // it as it was.
    device->SetRenderState(gfx::RS_SRCBLEND, gfx::BLEND_INVSRCALPHA);
    device->SetRenderState(gfx::RS_DESTBLEND, gfx::BLEND_INVSRCCOLOR);
    device->SetMaterial(casts.material);
    device->SetTexture(0, shadow);

    // Without models no blob is drawn, but the state changes above and the resets below still
    // happen.
    if (casts.models != nullptr) {
        const gfx::Matrix rotation = CameraRotation();
        // One blob on the back wall (z 3) under each caster.
        for (const ShadowBlob& blob : casts.blobs) {
            // The order matters: the blob is scaled about its own origin, moved to its place on
            // the wall, and only then turned with the camera. Rotating before the move would turn
            // it on the spot and leave its place unrotated.
            const gfx::Matrix world = gfx::Scaling(blob.scale_x, blob.scale_y, 1.0f) *
                                      gfx::Translation(blob.x, blob.y, 3.0f) * rotation;
            device->SetTransform(gfx::TS_WORLD, &world);
            casts.models->DrawSubset(casts.model, 0);
        }
    }

    // Only the texture and blending are reset. The blend factors, the material, the world matrix,
    // the stage operations and the disabled specular stay as set here, so a later draw that needs
    // others must set them itself.
    device->SetTexture(0, nullptr);
    device->SetRenderState(gfx::RS_ALPHABLENDENABLE, 0);
}
