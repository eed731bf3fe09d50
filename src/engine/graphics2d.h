#pragma once
// Every texture of the game that no model file brings, the one sprite through which all 2-D drawing
// goes, sprite drawing in back-buffer pixels, the texture-matrix helpers, the blob shadows, the bitmap
// font and the interface oscillators. One global object, g_graphics2D.
#include <cstdint>

#include "engine/shadow_casts.h"
#include "platform/gfx/device.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"

class Graphics2D {
public:
    static constexpr int kPackCount = 4;
    static constexpr int kLevelPictures = 5;
    static constexpr int kPlaneCount = 16;
    static constexpr int kBackgroundCount = 13;
    // The slider track length once the textures are loaded (design pixels).
    static constexpr std::int32_t kScrollbarLength = 310;
    // The snail icon's sheet: square cells of this many texels.
    static constexpr std::int32_t kSnailCell = 128;

    Graphics2D() = default;
    Graphics2D(const Graphics2D&) = delete;
    Graphics2D& operator=(const Graphics2D&) = delete;

    // Loads every texture in the game's fixed order, drawing loading steps 1 to 3 between the groups;
    // the first load also shows the splash pictures. False when a texture of the stopping groups fails.
    bool LoadTextures(bool first_load);
    // Releases the sprite object and every texture and nulls them.
    void ReleaseTextures();

    // Each draw is one sprite batch of its own; a null texture (or no sprite object) draws nothing.
    void DrawSprite(gfx::Texture* texture, float x, float y, float scale_x, float scale_y, gfx::Color colour);
    // One cell of an atlas: columns column x w .. (column + 1) x w, rows likewise, w and h truncated; a
    // cell width of exactly 0 draws the whole texture.
    void DrawSpriteCell(gfx::Texture* texture, float x, float y, float scale_x, float scale_y,
                        gfx::Color colour, float cell_width, float cell_height, int column, int row);
    // The cell rotated by `angle` radians about its drawn centre.
    void DrawSpriteRotated(gfx::Texture* texture, float x, float y, float scale_x, float scale_y,
                           gfx::Color colour, float cell_width, float cell_height, int column, int row,
                           float angle);
    void DrawPanel(bool alternate, float x, float y, float scale_x, float scale_y, gfx::Color colour);
    // The pointer, pulsing about its tip.
    void DrawCursor(float x, float y, float scale_x, float scale_y, gfx::Color colour);
    void DrawScrollbar(float track_x, float y, float knob_x, gfx::Color colour, float scale_x, float scale_y);

    // Texture stage 0 matrix helpers (two-coordinate transforms; the offset sits in row 2).
    void SetTextureScale(float s, gfx::Matrix& matrix);
    void ScrollTexture(gfx::Matrix& matrix, float speed_u, float speed_v, float dt);
    // Selects cell (column, row) of an atlas of 1/s by 1/s cells.
    void SetTextureScaleOffset(float s, int column, int row);
    void SetTextureTransform(float su, float sv, int column, int row);

    // The blob shadows under capsules, shots, balls and mixers, as the scene pass hands them over.
    void DrawShadows(gfx::Device* device, const ShadowCasts& casts);

    // Bitmap-font text (glyph cells of font_texture); y is the top of the glyphs.
    bool DrawText(const char* text, float x, float y, bool centre, float scale_x, float scale_y,
                  gfx::Color colour);
    // Unscaled sum of the widths of the characters the font has.
    float GetTextWidth(const char* text) const;
    // The unscaled rectangle of the text, coordinates truncated toward zero.
    void GetTextRect(const char* text, float x, float y, bool centre, gfx::Rect& rect) const;
    // Menu text: pulsing alpha, breathing scale and drifting offset.
    void DrawMenuText(bool pulse_alpha, bool animate, const char* text, float x, float y, bool centre,
                      float scale_x, float scale_y, gfx::Color colour);
    // Every character scaled and lifted by the two wobble oscillators in antiphase.
    bool DrawWobblyText(const char* text, float x, float y, bool centre, float scale_x, float scale_y,
                        gfx::Color colour);

    // Advances the interface oscillators by dt seconds (title and menu frames).
    void UpdateOscillators(float dt);
    // value += speed x direction x dt; at either limit the value takes the limit and direction flips.
    static void BounceValue(float& direction, float low, float high, float speed, float& value, float dt);
    // Like BounceValue under a ceiling of bounces_left squared times high; each floor contact spends one
    // bounce, and nothing moves once none are left.
    static void BounceValueDecaying(int& bounces_left, float& direction, float low, float high, float speed,
                                    float& value, float dt);
    // A height that falls and bounces off 0, each bounce slower, its direction pushed by (push x, y, z).
    static void MoveBouncing(float speed, int bounce_count, int& bounces_left, gfx::Vec3& direction,
                             float push_x, float push_y, float push_z, float push_strength, float& height,
                             float dt);

    // The splash pictures, then the loading picture fading in; blocks until done.
    void PlaySplashSequence(float scale_x, float scale_y, const gfx::ImageInfo& first,
                            const gfx::ImageInfo& second);

    gfx::Texture* load_picture = nullptr;
    gfx::Texture* load_bar = nullptr;
    gfx::Texture* load_sky = nullptr;
    gfx::Texture* font_texture = nullptr;
    gfx::Texture* scrollbar_track = nullptr;
    gfx::Texture* scrollbar_knob = nullptr;
    gfx::Texture* panel = nullptr;
    gfx::Texture* panel_alt = nullptr;
    gfx::Texture* cursor = nullptr;
    gfx::Texture* shadow = nullptr;
    gfx::Texture* menu_sky = nullptr;
    gfx::Texture* back_field = nullptr;
    gfx::Texture* pointer = nullptr;
    gfx::Texture* cloud = nullptr;
    gfx::Texture* cloud_1 = nullptr;
    gfx::Texture* title_logo = nullptr;
    gfx::Texture* battery_icon = nullptr;
    gfx::Texture* snail_icon = nullptr;
    gfx::Texture* blade = nullptr;
    gfx::Texture* level_pictures[kPackCount][kLevelPictures] = {};
    gfx::Texture* energy = nullptr;
    gfx::Texture* edition_logo = nullptr;
    gfx::Texture* publisher_logo = nullptr;
    gfx::Texture* developer_logo = nullptr;
    gfx::Texture* menu_panel = nullptr;
    gfx::Texture* menu_panel_alt = nullptr;
    gfx::Texture* panel_back = nullptr;
    gfx::Texture* base = nullptr;
    gfx::Texture* base_1 = nullptr;
    gfx::Texture* radar = nullptr;
    gfx::Texture* planes[kPlaneCount] = {};
    gfx::Texture* airplane = nullptr;
    gfx::Texture* cabin = nullptr;
    gfx::Texture* water = nullptr;
    gfx::Texture* pb = nullptr;
    gfx::Texture* pad = nullptr;
    gfx::Texture* lock = nullptr;
    gfx::Texture* ball = nullptr;
    gfx::Texture* ball_1 = nullptr;
    gfx::Texture* sprite = nullptr;
    gfx::Texture* sprite_1 = nullptr;
    gfx::Texture* sprite_2 = nullptr;
    gfx::Texture* bt_1 = nullptr;  // an atlas of 8 x 8 cells
    gfx::Texture* bt_2 = nullptr;
    gfx::Texture* backgrounds[kBackgroundCount] = {};
    gfx::Texture* link_active = nullptr;
    gfx::Texture* link_inactive = nullptr;
    gfx::Texture* splash_pictures[2] = {};

    gfx::Sprite* sprite_object = nullptr;
    std::int32_t scrollbar_length = 0;
    // The rows at the top of every cell of the snail icon in which nothing shows, found as it loads; 0
    // when its pixels could not be read.
    std::int32_t snail_icon_clear_rows = 0;
    bool is_day = false;

    // Interface oscillators.
    float wobble_a = 0.8f;
    float wobble_b = 1.2f;
    float wobble_a_dir = 1.0f;
    float wobble_b_dir = -1.0f;
    float wobble_max = 1.2f;
    float wobble_min = 0.8f;
    float wobble_rate = 0.9f;
    float text_scale = 1.0f;
    float text_scale_dir = 1.0f;
    float text_scale_max = 1.2f;
    float text_scale_rate = 0.1f;
    float text_offset_x = 15.0f;
    float text_offset_x_rate = 5.0f;
    float text_offset_x_dir = -1.0f;
    float text_offset_x_max = 15.0f;
    float text_offset_y = 4.0f;
    float text_offset_y_rate = 5.0f;
    float text_offset_y_dir = 1.0f;
    float text_offset_y_max = 8.0f;
    float text_alpha = 256.0f;
    float text_alpha_min = 150.0f;
    float text_alpha_rate = 300.0f;
    float text_alpha_dir = 1.0f;
    float cursor_pulse = 1.0f;
    float cursor_pulse_dir = 1.0f;
    bool cursor_pulse_on = false;

    // Between these the 2-D draws share one sprite batch: each still goes to the device as a draw of its
    // own with the same state, and the device ends in the same state, but the state is saved and
    // restored once for all of them instead of once per draw. Nothing else may draw or set device state
    // in between.
    void BeginDrawing();
    void EndDrawing();

private:
    class GlyphBatch;

    // The batch of one draw: a new one, or the shared one; false when nothing can be drawn.
    bool OpenBatch();
    // Sends the draw: ends its own batch, or flushes the shared one.
    void CloseBatch();
    // Text leaves its state behind; in the shared batch that waits for EndDrawing.
    void LeaveTextState();
    bool shared_batch_ = false;
    bool text_state_pending_ = false;

    // One sprite draw of a source rectangle (null: the whole texture) in a batch of its own.
    void DrawOne(gfx::Texture* texture, const gfx::Rect* source, float x, float y, float scale_x,
                 float scale_y, gfx::Color colour, float angle, const gfx::Vec2* centre);
    // Leaves stage 0 and blending as every text routine leaves them.
    void RestoreTextState();
};

extern Graphics2D g_graphics2D;

// The opaque modulation colour of grey level g (0..255): pictures as they are at 255, black at 0.
constexpr gfx::Color GreyColour(int g) {
    return 0xFF000000u + static_cast<std::uint32_t>(g & 0xFF) * 0x010101u;
}
