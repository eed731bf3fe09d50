// The level's bonuses in the editor. A block's bonus is -1 for none, 0..28 a pool bonus (placed by the
// spreading at each save) and 29..57 a local bonus of kind bonus - 29, bound to its block. The counts
// hold pool and local bonuses together.
#include "editor/level_editor.h"
#include "play/world/play_field.h"

namespace {

// The blocks that never receive a pool bonus: the indestructible block and the enemy generator.
bool TakesNoPoolBonus(const Block& b) {
    return b.type == 63 || b.type == 164;
}

bool IsLocalBonus(std::int32_t bonus) {
    return bonus >= kBonusKindCount && bonus < 2 * kBonusKindCount;
}

}  // namespace

int LevelEditor::RecountBonuses() {
    for (std::int32_t& count : bonus_counts) {
        count = 0;
    }
    bonus_total = 0;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        const std::int32_t bonus = node->value->bonus;
        if (bonus >= 0 && bonus < 2 * kBonusKindCount) {
            ++bonus_counts[bonus % kBonusKindCount];
            ++bonus_total;
        }
    }
    return bonus_total;
}

void LevelEditor::SpreadPoolBonuses() {
    // The bonuses that stay where they are: local ones, and whatever a block that takes no pool bonus
    // holds. The counts include them, so each kind's pool is only what is left of its count; counting
    // them back into the pool would place one more of their kind at every save.
    int kept[kBonusKindCount] = {};
    int eligible = 0;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if (TakesNoPoolBonus(b) || IsLocalBonus(b.bonus)) {
            if (b.bonus >= 0 && b.bonus < 2 * kBonusKindCount) {
                ++kept[b.bonus % kBonusKindCount];
            }
        } else if (b.bonus < kBonusKindCount) {
            b.bonus = -1;
            ++eligible;
        }
    }
    int pool[kBonusKindCount];
    int to_place = 0;
    int total = 0;  // every bonus the level holds after the spread, kept ones included
    for (int k = 0; k < kBonusKindCount; ++k) {
        pool[k] = bonus_counts[k] > kept[k] ? bonus_counts[k] - kept[k] : 0;
        to_place += pool[k];
        total += kept[k] + pool[k];
    }
    if (bonus_total == 0 || to_place == 0) {
        return;
    }
    // With more bonuses than eligible blocks every eligible block takes one in turn until the pool is out.
    const int spacing = eligible / total > 0 ? eligible / total : 1;
    int next = 0;
    int n = 0;
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr && to_place > 0;
         node = node->next) {
        Block& b = *node->value;
        if (TakesNoPoolBonus(b) || b.bonus != -1) {
            continue;
        }
        if (n % spacing == 0) {
            // The kinds take turns, each search starting after the kind given last.
            int found = -1;
            for (int i = 0; i < kBonusKindCount && found < 0; ++i) {
                const int k = (next + i) % kBonusKindCount;
                if (pool[k] > 0) {
                    found = k;
                }
            }
            b.bonus = found;
            --pool[found];
            --to_place;
            next = (found + 1) % kBonusKindCount;
        }
        ++n;
    }
}

void LevelEditor::RemoveAllBonuses() {
    bonus_total = 0;
    for (std::int32_t& count : bonus_counts) {
        count = 0;
    }
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        node->value->bonus = -1;
    }
}

void LevelEditor::RemoveLocalBonuses() {
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if (IsLocalBonus(b.bonus)) {
            TakeBonusCount(b.bonus - kBonusKindCount);
            b.bonus = -1;
        }
    }
}

void LevelEditor::RemoveSelectedLocalBonuses() {
    for (ListNode<Block>* node = g_editorField.blocks.head; node != nullptr; node = node->next) {
        Block& b = *node->value;
        if (b.bonus == kBonusKindCount + selected_bonus) {
            TakeBonusCount(selected_bonus);
            b.bonus = -1;
        }
    }
}
