// The edited blocks and the cursor, drawn with the game field's block models and the field drawing's
// states, pass materials and texture runs. The editor shows every block in its saved colour: invisible
// ones faintly, the cursor whatever its alpha.
#include "editor/level_editor.h"
#include "play/world/field_drawing.h"
#include "play/world/play_field.h"
#include "state/app_state.h"
#include "state/camera.h"

namespace {

using gfx::Scaling;
using gfx::Translation;

int EditorPasses(const Block& b, int shape) {
    int passes = b.hits;
    if (shape == 15) {
        passes = 2;
    } else if (shape == 22) {
        passes = 1;
    }
    if (b.passes != 1) {
        passes = b.passes;
    }
    if (b.type == 80 || b.type == 81 || b.type == 83 || b.type == 84) {
        passes = 2;
    }
    return passes;
}

const gfx::Material& EditorPassMaterial(const Block& b, int shape, int pass) {
    const BlockPassMaterials& m = BlockPassMaterialSet();
    if (pass == 1) {
        if (b.type == 83 || b.type == 84) {
            return b.switch_material;
        }
        if (b.type == 80 || b.type == 81) {
            return m.light_grey;
        }
        if (shape == 15) {
            return b.material;
        }
        return m.lavender;
    }
    if (pass == 2) {
        return m.green;
    }
    return b.material;
}

void DrawEditorBlock(gfx::Device* device, Block& b, const gfx::Matrix& camera, TextureKey& key, float dt) {
    PlayField& models = g_playField;
    int passes = 0;
    gfx::Matrix rotation;
    const int shape = models.GetBlockMesh(b, passes, rotation, dt);
    passes = EditorPasses(b, shape);
    const gfx::Matrix t = Translation(b.position.x, b.position.y, b.position.z);
    // Water and the indestructible block have textures of their own; the rest take an atlas cell.
    const int cell_x = b.water != 0 ? 87 : (b.type == 63 ? 86 : b.texture_cell_x);
    for (int pass = 0; pass < passes; ++pass) {
        device->SetMaterial(&EditorPassMaterial(b, shape, pass));
        gfx::Matrix a = gfx::Matrix::Identity();
        models.AnimateBlock(b, pass, a, dt);
        const gfx::Matrix world =
            shape == 20 || shape == 21 ? Scaling(b.pulse_scale) * t * camera : rotation * a * t * camera;
        device->SetTransform(gfx::TS_WORLD, &world);
        SetBlockTexture(device, key, cell_x, b.texture_cell_y, b.texture_file, models.texture_matrix);
        models.block_meshes.DrawSubset(shape, static_cast<std::uint32_t>(pass));
    }
}

}  // namespace

void LevelEditor::DrawBlocks(float dt) {
    gfx::Device* device = g_app.device;
    SetBlockDrawStates(device);
    PlayField& game_field = g_playField;
    ScrollTexture(device, game_field.texture_matrix, game_field.texture_scroll.x, game_field.texture_scroll.y,
                  dt * 0.25f);
    const gfx::Matrix camera = CameraRotation();
    TextureKey key;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if ((b.colour >> 24) != 0) {
            DrawEditorBlock(device, b, camera, key, dt);
        }
    }
    DrawEditorBlock(device, *this, camera, key, dt);
    RestoreBlockDrawStates(device);
}
