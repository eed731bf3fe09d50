#pragma once
// What a block's type code means: the shape (mesh id) it draws, its orientation and its size in grid
// cells. One set of tables read by the level readers, the field's drawing and the editor.
#include <cstddef>

struct Block;

constexpr int kBlockTypeCount = 312;  // type codes 0..311; higher codes name no block
constexpr int kBlockShapeCount = 100;

struct BlockTypeRow {
    int shape;  // mesh id 0..99
    float yaw;
    float pitch;
    float roll;
};

struct BlockHalfExtents {
    float x;
    float y;
    float z;
};

extern const BlockTypeRow BlockTypeTable[kBlockTypeCount];
extern const BlockHalfExtents BlockSizeTable[kBlockTypeCount];
// The model files in load order; the place in this table is the shape number.
extern const char* const BlockModelTable[kBlockShapeCount];

inline bool IsBlockType(int type) {
    return type >= 0 && type < kBlockTypeCount;
}

// 6, 3, 3 (one cell) for a code without a row.
BlockHalfExtents BlockHalfExtentsOf(int type);

// The types drawn in two passes whatever their hits: spinners, generators and the rest whose model has
// a second part of its own.
bool IsTwoPassType(int type);
// The hits a block of the type starts with before its shape's rules: 2 for types 6 and 29, 3 for 59
// and 60, else 1.
int StartingHitsOf(int type);

// Passes, shape and orientation from the block's type and hits (the loader sets the hits of the
// multi-hit types first). A code without a row gets zero angles and keeps its shape.
void ApplyBlockType(Block& block);
