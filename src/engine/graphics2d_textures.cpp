// The texture table of Graphics2D: the fixed load order with its loading steps and messages, the day
// or night set by the local clock, and the release of everything.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/graphics2d.h"
#include "engine/loading_picture.h"
#include "platform/os/clock.h"
#include "platform/os/message_box.h"
#include "state/app_state.h"

namespace {

constexpr gfx::Color kColourKey = 0xFF000000;
constexpr gfx::Color kLinkColourKey = 0xFF111111;
constexpr const char* kTextures = "graphics\\textures\\";
constexpr const char* kFileMessage = "Font: Can't create texture from file";
constexpr const char* kGameCaption = "Korvalinth 2";

// Loads one texture into its slot; a failure leaves the slot null and shows `message` (none when null).
bool Load(gfx::Texture*& slot, const std::string& path, const char* message, const char* caption = "",
          gfx::Color key = kColourKey, gfx::ImageInfo* info = nullptr,
          gfx::PictureLoad when = gfx::PictureLoad::kNow) {
    slot = nullptr;
    gfx::Device* device = g_app.device;
    if (device != nullptr &&
        gfx::CreateTextureFromFileEx(device, path.c_str(), key, info, &slot, when) >= 0) {
        return true;
    }
    slot = nullptr;
    if (message != nullptr) {
        os::ShowMessageBox(message, caption);
    }
    return false;
}

std::string Texture(const char* name) {
    return std::string(kTextures) + name;
}

// The rows at the top of every square cell of `size` texels of `sheet` in which no texel has any alpha:
// `size` when the sheet is wholly clear, 0 when its pixels cannot be read.
std::int32_t ClearTopRows(gfx::Texture* sheet, std::int32_t size) {
    gfx::LockedRect locked;
    if (sheet == nullptr || size <= 0 || sheet->GetFormat() != gfx::FMT_A8R8G8B8 ||
        sheet->LockRect(0, &locked, nullptr, 0) < 0) {
        return 0;
    }
    std::int32_t clear = size;
    const auto* bytes = static_cast<const std::uint8_t*>(locked.bits);
    for (std::uint32_t y = 0; y < sheet->Height(); ++y) {
        if (static_cast<std::int32_t>(y) % size >= clear) {
            continue;
        }
        const auto* texels = reinterpret_cast<const std::uint32_t*>(bytes + std::size_t(y) * locked.pitch);
        for (std::uint32_t x = 0; x < sheet->Width(); ++x) {
            if ((texels[x] >> 24) != 0) {
                clear = static_cast<std::int32_t>(y) % size;
                break;
            }
        }
    }
    sheet->UnlockRect(0);
    return clear;
}

// The display's scale against the 1024 x 768 design screen, 1 when the size is unknown.
float DisplayScale(std::uint32_t size, float design) {
    return size == 0 ? 1.0f : static_cast<float>(size) / design;
}

}  // namespace

bool Graphics2D::LoadTextures(bool first_load) {
    if (g_app.device == nullptr) {
        return false;  // a run without a device (logic tests, replays) draws nothing
    }
    if (gfx::CreateSprite(g_app.device, &sprite_object) < 0) {
        sprite_object = nullptr;
        os::ShowMessageBox("Font: Can't create sprite", "");
    }

    Load(load_picture, Texture("load.png"), "Font: Can't create english font");
    Load(load_bar, Texture("load_pb.png"), "Font: Can't create english font");
    Load(developer_logo, Texture("Marvosine.png"), kFileMessage);
    Load(publisher_logo, Texture("Bramik.png"), kFileMessage);
    Load(font_texture, Texture("font.png"), "Font: Can't create english font");
    // Drawn only until the menu opens: kept as its file, its pixels go once the menu has run a while.
    Load(load_sky, Texture("load_sky.jpg"), kFileMessage, "", kColourKey, nullptr,
         gfx::PictureLoad::kAtFirstUse);

    if (first_load) {
        gfx::ImageInfo first;
        gfx::ImageInfo second;
        Load(splash_pictures[0], "fsdata\\splash1.jpg", nullptr, "", kColourKey, &first);
        Load(splash_pictures[1], "fsdata\\splash2.jpg", nullptr, "", kColourKey, &second);
        PlaySplashSequence(DisplayScale(g_app.current_mode.width, 1024.0f),
                           DisplayScale(g_app.current_mode.height, 768.0f), first, second);
        // Nothing shows them again: their memory is better spent on the rest.
        gfx::SafeRelease(splash_pictures[0]);
        gfx::SafeRelease(splash_pictures[1]);
    }

    // The picture link shows only when both of its pictures exist.
    Load(link_active, "fsdata\\logo_a.png", nullptr, "", kLinkColourKey);
    Load(link_inactive, "fsdata\\logo_na.png", nullptr, "", kLinkColourKey);

    const int hour = os::CurrentClock().LocalHour();
    is_day = hour >= 6 && hour < 18;
    const std::string set = Texture(is_day ? "day\\" : "night\\");
    Load(menu_sky, set + "menu_sky.jpg", "Font: Can't create menu_sky");
    Load(back_field, set + "back_field.jpg", "Font: Can't create back_field");
    Load(cloud, set + "cloud.png", "Font: Can't create cloud");
    Load(cloud_1, set + "cloud_1.png", "Font: Can't create cloud_1");
    Load(title_logo, set + "Korvalinth2.png", "Font: Can't create korval_logo");
    Load(panel_back, set + "panel_back.png", kFileMessage);
    if (!Load(blade, set + "blade.png", "Can't create texture from file (blade)", "Error")) {
        return false;
    }

    // By night the two panel pictures trade places.
    const char* panel_file = is_day ? "panel.png" : "panel_1.png";
    const char* panel_alt_file = is_day ? "panel_1.png" : "panel.png";
    const char* menu_panel_file = is_day ? "LPanel.png" : "LPanel_1.png";
    const char* menu_panel_alt_file = is_day ? "LPanel_1.png" : "LPanel.png";
    Load(panel, Texture(panel_file), kFileMessage);
    Load(panel_alt, Texture(panel_alt_file), kFileMessage);
    Load(menu_panel, Texture(menu_panel_file), kFileMessage);
    Load(menu_panel_alt, Texture(menu_panel_alt_file), kFileMessage);

    ShowGameLoadingStep(1);

    Load(battery_icon, Texture("battery_icon.png"), "Font: Can't create texture (battery icon)");
    Load(edition_logo, Texture("Lumira.png"), kFileMessage);
    Load(energy, Texture("energy.png"), kFileMessage);
    Load(pointer, Texture("pointer.png"), "Font: Can't create pointer");
    char message[96];
    for (int i = 0; i < kBackgroundCount; ++i) {
        if (i == 6) {
            ShowGameLoadingStep(2);
        }
        char name[32];
        if (i < 4) {
            std::snprintf(name, sizeof name, "%d", i + 1);
        } else {
            std::snprintf(name, sizeof name, "bg_%d", i - 3);
        }
        std::snprintf(message, sizeof message, "Font: Can't create background texture %s", name);
        // The play backgrounds: skies spread over a sky box or sphere far larger than the screen.
        Load(backgrounds[i], Texture("background\\") + name + ".jpg", message, "", kColourKey, nullptr,
             gfx::PictureLoad::kPhotoBackground);
    }
    Load(scrollbar_track, Texture("scrollbar.png"), kFileMessage);
    Load(scrollbar_knob, Texture("scroll_pointer.png"), kFileMessage);
    Load(airplane, Texture("airplane.jpg"), kFileMessage);
    Load(cabin, Texture("cabin.jpg"), kFileMessage);
    Load(water, Texture("water.jpg"), kFileMessage);
    Load(pb, Texture("pb.jpg"), kFileMessage);
    Load(pad, Texture("pad.jpg"), kFileMessage);
    Load(lock, Texture("lock.png"), kFileMessage);
    Load(cursor, Texture("cursor.png"), kFileMessage);
    Load(shadow, Texture("shadow.png"), "Font: Can't create shadow");
    for (int pack = 0; pack < kPackCount; ++pack) {
        for (int level = 0; level < kLevelPictures; ++level) {
            char path[64];
            std::snprintf(path, sizeof path, "LevelPack_%d\\levels\\levels_%d.jpg", pack + 1, level + 1);
            // Each shows on one menu page only.
            Load(level_pictures[pack][level], path, kFileMessage, "", kColourKey, nullptr,
                 gfx::PictureLoad::kAtFirstUse);
        }
    }

    ShowGameLoadingStep(3);

    // The field's base and plane pictures: a level draws one of each, decoded as the level starts.
    const gfx::PictureLoad in_play = gfx::PictureLoad::kAtFirstUse;
    const char* base_message = "Font: Can't create base texture from file";
    Load(base, Texture("base.jpg"), base_message, "", kColourKey, nullptr, in_play);
    Load(base_1, Texture("base_1.jpg"), base_message, "", kColourKey, nullptr, in_play);
    Load(radar, Texture("radar.jpg"), "Font: Can't create base texture from file");
    for (int i = 0; i < kPlaneCount; ++i) {
        char path[64];
        if (i == 0) {
            std::snprintf(path, sizeof path, "graphics//textures//plane//plane.jpg");
        } else {
            std::snprintf(path, sizeof path, "graphics//textures//plane//plane_%d.jpg", i);
        }
        Load(planes[i], path, "Could't create texture from file", kGameCaption, kColourKey, nullptr, in_play);
    }

    // Without these the game cannot draw play: the first failure stops the load.
    const struct {
        gfx::Texture** slot;
        const char* path;
        const char* message;
        const char* caption;
    } stopping[] = {
        {&ball, "graphics//textures//ball.jpg", "Could not find the ball texture", kGameCaption},
        {&ball_1, "graphics//textures//ball_1.jpg", "Could not find the ball texture", kGameCaption},
        {&sprite, "graphics//textures//sprite.png", "Can't create texture from file (0)", "Error"},
        {&sprite_1, "graphics//textures//sprite_1.png", "Can't create texture from file (1)", "Error"},
        {&sprite_2, "graphics//textures//sprite_2.png", "Can't create texture from file (2)", "Error"},
        {&bt_1, "graphics//textures//bt_1.jpg", "Can't create texture from file (bt_1)", "Error"},
        {&bt_2, "graphics//textures//bt_2.jpg", "Can't create texture from file (bt_2)", "Error"},
        {&snail_icon, "graphics//textures//snail.png", "Can't create texture from file (snail)", "Error"},
    };
    for (const auto& t : stopping) {
        if (!Load(*t.slot, t.path, t.message, t.caption)) {
            return false;
        }
    }

    snail_icon_clear_rows = ClearTopRows(snail_icon, kSnailCell);
    scrollbar_length = kScrollbarLength;
    return true;
}

void Graphics2D::ReleaseTextures() {
    gfx::SafeRelease(sprite_object);
    snail_icon_clear_rows = 0;
    gfx::Texture** singles[] = {
        &load_picture,
        &load_bar,
        &load_sky,
        &font_texture,
        &scrollbar_track,
        &scrollbar_knob,
        &panel,
        &panel_alt,
        &cursor,
        &shadow,
        &menu_sky,
        &back_field,
        &pointer,
        &cloud,
        &cloud_1,
        &title_logo,
        &battery_icon,
        &snail_icon,
        &blade,
        &energy,
        &edition_logo,
        &publisher_logo,
        &developer_logo,
        &menu_panel,
        &menu_panel_alt,
        &panel_back,
        &base,
        &base_1,
        &radar,
        &airplane,
        &cabin,
        &water,
        &pb,
        &pad,
        &lock,
        &ball,
        &ball_1,
        &sprite,
        &sprite_1,
        &sprite_2,
        &bt_1,
        &bt_2,
        &link_active,
        &link_inactive,
    };
    for (gfx::Texture** t : singles) {
        gfx::SafeRelease(*t);
    }
    for (auto& pack : level_pictures) {
        for (gfx::Texture*& t : pack) {
            gfx::SafeRelease(t);
        }
    }
    for (gfx::Texture*& t : planes) {
        gfx::SafeRelease(t);
    }
    for (gfx::Texture*& t : backgrounds) {
        gfx::SafeRelease(t);
    }
    for (gfx::Texture*& t : splash_pictures) {
        gfx::SafeRelease(t);
    }
}
