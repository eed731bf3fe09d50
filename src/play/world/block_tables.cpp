/*
 * Turns a block's type number into what the block is built from: a shape, an orientation,
 * half-extents, a starting number of hits and a number of passes. Three constant tables hold the
 * data: two are indexed by type, and the third, of model paths, by the shape that the first one
 * yields. So a type leads to its model in two steps, and many types share one model turned in
 * different ways. The functions read the tables or test the type number itself; ApplyBlockType is
 * the one that writes to a block, and it needs the block's type and hits to be set before the
 * call.
 */
#include "play/world/block_tables.h"

#include "platform/gfx/math.h"
#include "play/world/block.h"

namespace {

using gfx::kPi;
// The table's angles are in radians, so a quarter turn is about 1.571 and not 90. Rows negate the
// constant to turn the other way: types 29 and 30 pitch by the positive value, type 36 by the
// negative one.
constexpr float kHalfPi = kPi / 2.0f;
// An eighth of a turn, about 0.785. It serves only the rolls of types 295, 297, 299, 301 and 303;
// each of these has the shape of the type just before it, which stands unrolled, so the two rows
// of such a pair differ in nothing but this angle.
constexpr float kQuarterPi = kPi / 4.0f;
// Three quarters of a turn, about 4.712, used by type 91 alone. It completes the run of types 88
// to 91, which roll shape 37 by 0, 1, 2 and 3 quarter turns. Apart from rounding it gives the same
// orientation as -kHalfPi, so compare orientations by their effect and not by the stored number.
constexpr float kThreeHalfPi = 3.0f * kPi / 2.0f;

}  // namespace

// Shape and orientation (yaw, pitch, roll) per type.
const BlockTypeRow BlockTypeTable[kBlockTypeCount] = {
    {0, 0.0f, 0.0f, 0.0f},           // 0
    {1, 0.0f, 0.0f, 0.0f},           // 1
    {2, 0.0f, 0.0f, 0.0f},           // 2
    {3, 0.0f, 0.0f, 0.0f},           // 3
    {4, 0.0f, 0.0f, 0.0f},           // 4
    {5, 0.0f, 0.0f, 0.0f},           // 5
    {6, 0.0f, 0.0f, 0.0f},           // 6
    {7, 0.0f, 0.0f, 0.0f},           // 7
    {8, 0.0f, 0.0f, 0.0f},           // 8
    {9, 0.0f, 0.0f, 0.0f},           // 9
    {10, 0.0f, 0.0f, 0.0f},          // 10
    {11, 0.0f, 0.0f, 0.0f},          // 11
    {12, 0.0f, 0.0f, 0.0f},          // 12
    {13, 0.0f, 0.0f, 0.0f},          // 13
    {14, 0.0f, 0.0f, 0.0f},          // 14
    {15, 0.0f, 0.0f, 0.0f},          // 15
    {1, kPi, 0.0f, 0.0f},            // 16
    {1, 0.0f, 0.0f, kPi},            // 17
    {1, kPi, 0.0f, kPi},             // 18
    {2, kPi, 0.0f, 0.0f},            // 19
    {2, 0.0f, 0.0f, kPi},            // 20
    {2, kPi, 0.0f, kPi},             // 21
    {3, kPi, 0.0f, 0.0f},            // 22
    {3, 0.0f, 0.0f, kPi},            // 23
    {3, kPi, 0.0f, kPi},             // 24
    {4, kPi, 0.0f, 0.0f},            // 25
    {4, 0.0f, 0.0f, kPi},            // 26
    {4, kPi, 0.0f, kPi},             // 27
    {5, kPi, 0.0f, 0.0f},            // 28
    {6, 0.0f, kHalfPi, 0.0f},        // 29
    {8, 0.0f, kHalfPi, 0.0f},        // 30
    {9, 0.0f, kHalfPi, 0.0f},        // 31
    {11, 0.0f, kPi, 0.0f},           // 32
    {12, 0.0f, kHalfPi, 0.0f},       // 33
    {13, 0.0f, kHalfPi, 0.0f},       // 34
    {1, 0.0f, kHalfPi, 0.0f},        // 35
    {1, 0.0f, -kHalfPi, 0.0f},       // 36
    {1, 0.0f, kHalfPi, kPi},         // 37
    {1, 0.0f, -kHalfPi, kPi},        // 38
    {5, 0.0f, kHalfPi, 0.0f},        // 39
    {5, 0.0f, -kHalfPi, 0.0f},       // 40
    {16, 0.0f, kHalfPi, 0.0f},       // 41
    {16, 0.0f, -kHalfPi, 0.0f},      // 42
    {16, 0.0f, kPi, 0.0f},           // 43
    {16, 0.0f, 0.0f, kPi},           // 44
    {16, 0.0f, kHalfPi, kPi},        // 45
    {16, 0.0f, -kHalfPi, kPi},       // 46
    {16, 0.0f, kPi, kPi},            // 47
    {16, 0.0f, 0.0f, 0.0f},          // 48
    {17, 0.0f, kHalfPi, 0.0f},       // 49
    {17, 0.0f, -kHalfPi, 0.0f},      // 50
    {17, 0.0f, kPi, 0.0f},           // 51
    {17, 0.0f, 0.0f, kPi},           // 52
    {17, 0.0f, kHalfPi, kPi},        // 53
    {17, 0.0f, -kHalfPi, kPi},       // 54
    {17, 0.0f, kPi, kPi},            // 55
    {17, 0.0f, 0.0f, 0.0f},          // 56
    {18, 0.0f, 0.0f, 0.0f},          // 57
    {13, 0.0f, 0.0f, 0.0f},          // 58
    {19, 0.0f, 0.0f, 0.0f},          // 59
    {19, 0.0f, kHalfPi, 0.0f},       // 60
    {20, 0.0f, 0.0f, 0.0f},          // 61
    {21, 0.0f, 0.0f, 0.0f},          // 62
    {22, 0.0f, 0.0f, 0.0f},          // 63
    {23, 0.0f, 0.0f, 0.0f},          // 64
    {23, 0.0f, 0.0f, kPi},           // 65
    {24, 0.0f, -kHalfPi, 0.0f},      // 66
    {25, 0.0f, 0.0f, 0.0f},          // 67
    {25, 0.0f, kHalfPi, 0.0f},       // 68
    {25, 0.0f, kPi, 0.0f},           // 69
    {25, 0.0f, -kHalfPi, 0.0f},      // 70
    {26, 0.0f, -kHalfPi, 0.0f},      // 71
    {27, 0.0f, -kHalfPi, 0.0f},      // 72
    {28, 0.0f, -kHalfPi, 0.0f},      // 73
    {29, 0.0f, 0.0f, 0.0f},          // 74
    {26, 0.0f, -kPi, 0.0f},          // 75
    {30, 0.0f, -kPi, 0.0f},          // 76
    {31, 0.0f, -kPi, 0.0f},          // 77
    {30, 0.0f, -kHalfPi, 0.0f},      // 78
    {31, 0.0f, -kHalfPi, 0.0f},      // 79
    {32, 0.0f, 0.0f, 0.0f},          // 80
    {32, kPi, 0.0f, 0.0f},           // 81
    {33, 0.0f, 0.0f, 0.0f},          // 82
    {34, 0.0f, -kHalfPi, 0.0f},      // 83
    {34, kPi, -kHalfPi, 0.0f},       // 84
    {35, 0.0f, 0.0f, 0.0f},          // 85
    {35, 0.0f, kPi, 0.0f},           // 86
    {36, 0.0f, 0.0f, 0.0f},          // 87
    {37, 0.0f, 0.0f, 0.0f},          // 88
    {37, 0.0f, 0.0f, kHalfPi},       // 89
    {37, 0.0f, 0.0f, kPi},           // 90
    {37, 0.0f, 0.0f, kThreeHalfPi},  // 91
    {38, 0.0f, 0.0f, 0.0f},          // 92
    {38, 0.0f, kPi, 0.0f},           // 93
    {39, 0.0f, 0.0f, 0.0f},          // 94
    {40, 0.0f, kHalfPi, 0.0f},       // 95
    {41, 0.0f, kHalfPi, 0.0f},       // 96
    {42, 0.0f, kHalfPi, 0.0f},       // 97
    {43, 0.0f, -kHalfPi, 0.0f},      // 98
    {44, 0.0f, -kHalfPi, 0.0f},      // 99
    {45, 0.0f, -kHalfPi, 0.0f},      // 100
    {46, 0.0f, -kHalfPi, 0.0f},      // 101
    {47, 0.0f, -kHalfPi, 0.0f},      // 102
    {48, 0.0f, -kHalfPi, 0.0f},      // 103
    {49, 0.0f, -kHalfPi, 0.0f},      // 104
    {50, 0.0f, -kHalfPi, 0.0f},      // 105
    {51, 0.0f, -kHalfPi, 0.0f},      // 106
    {52, 0.0f, -kHalfPi, 0.0f},      // 107
    {53, 0.0f, -kHalfPi, 0.0f},      // 108
    {53, 0.0f, -kHalfPi, kPi},       // 109
    {53, 0.0f, 0.0f, 0.0f},          // 110
    {53, 0.0f, 0.0f, kPi},           // 111
    {54, 0.0f, 0.0f, 0.0f},          // 112
    {54, 0.0f, 0.0f, kPi},           // 113
    {55, 0.0f, 0.0f, 0.0f},          // 114
    {55, 0.0f, kPi, 0.0f},           // 115
    {56, 0.0f, 0.0f, 0.0f},          // 116
    {56, 0.0f, kPi, 0.0f},           // 117
    {57, 0.0f, 0.0f, 0.0f},          // 118
    {58, 0.0f, 0.0f, 0.0f},          // 119
    {58, 0.0f, 0.0f, kHalfPi},       // 120
    {7, 0.0f, 0.0f, kHalfPi},        // 121
    {59, 0.0f, 0.0f, 0.0f},          // 122
    {59, 0.0f, kHalfPi, 0.0f},       // 123
    {59, 0.0f, kPi, 0.0f},           // 124
    {59, 0.0f, -kHalfPi, 0.0f},      // 125
    {60, 0.0f, 0.0f, 0.0f},          // 126
    {60, 0.0f, kHalfPi, 0.0f},       // 127
    {60, 0.0f, kPi, 0.0f},           // 128
    {60, 0.0f, -kHalfPi, 0.0f},      // 129
    {60, 0.0f, 0.0f, kPi},           // 130
    {60, 0.0f, kHalfPi, kPi},        // 131
    {60, 0.0f, kPi, kPi},            // 132
    {60, 0.0f, -kHalfPi, kPi},       // 133
    {40, kHalfPi, 0.0f, kHalfPi},    // 134
    {41, kHalfPi, 0.0f, kHalfPi},    // 135
    {42, kHalfPi, 0.0f, kHalfPi},    // 136
    {43, -kHalfPi, 0.0f, kHalfPi},   // 137
    {38, kHalfPi, 0.0f, 0.0f},       // 138
    {38, kHalfPi, kHalfPi, 0.0f},    // 139
    {38, kHalfPi, kPi, 0.0f},        // 140
    {38, kHalfPi, -kHalfPi, 0.0f},   // 141
    {31, -kHalfPi, 0.0f, kHalfPi},   // 142
    {61, 0.0f, -kHalfPi, 0.0f},      // 143
    {62, -kHalfPi, 0.0f, -kHalfPi},  // 144
    {63, 0.0f, 0.0f, 0.0f},          // 145
    {63, 0.0f, kHalfPi, kHalfPi},    // 146
    {63, 0.0f, kHalfPi, 0.0f},       // 147
    {64, 0.0f, 0.0f, 0.0f},          // 148
    {64, 0.0f, 0.0f, kHalfPi},       // 149
    {64, 0.0f, kHalfPi, 0.0f},       // 150
    {65, 0.0f, 0.0f, 0.0f},          // 151
    {66, 0.0f, -kHalfPi, 0.0f},      // 152
    {66, 0.0f, kHalfPi, 0.0f},       // 153
    {66, 0.0f, 0.0f, 0.0f},          // 154
    {66, 0.0f, 0.0f, kPi},           // 155
    {66, 0.0f, 0.0f, -kHalfPi},      // 156
    {66, 0.0f, 0.0f, kHalfPi},       // 157
    {67, 0.0f, -kHalfPi, 0.0f},      // 158
    {67, 0.0f, kHalfPi, 0.0f},       // 159
    {67, 0.0f, 0.0f, 0.0f},          // 160
    {67, 0.0f, 0.0f, kPi},           // 161
    {67, 0.0f, 0.0f, -kHalfPi},      // 162
    {67, 0.0f, 0.0f, kHalfPi},       // 163
    {68, 0.0f, -kHalfPi, 0.0f},      // 164
    {69, 0.0f, 0.0f, 0.0f},          // 165
    {69, 0.0f, -kHalfPi, 0.0f},      // 166
    {70, 0.0f, 0.0f, 0.0f},          // 167
    {70, 0.0f, -kHalfPi, 0.0f},      // 168
    {71, 0.0f, -kHalfPi, 0.0f},      // 169
    {71, 0.0f, kHalfPi, 0.0f},       // 170
    {72, 0.0f, 0.0f, 0.0f},          // 171
    {72, 0.0f, 0.0f, kPi},           // 172
    {72, kPi, 0.0f, 0.0f},           // 173
    {72, kPi, 0.0f, kPi},            // 174
    {72, 0.0f, -kHalfPi, 0.0f},      // 175
    {72, 0.0f, -kHalfPi, kPi},       // 176
    {72, 0.0f, kHalfPi, 0.0f},       // 177
    {72, 0.0f, kHalfPi, kPi},        // 178
    {73, 0.0f, 0.0f, 0.0f},          // 179
    {73, 0.0f, kHalfPi, 0.0f},       // 180
    {73, 0.0f, kPi, 0.0f},           // 181
    {73, 0.0f, -kHalfPi, 0.0f},      // 182
    {7, -kHalfPi, 0.0f, 0.0f},       // 183
    {58, -kHalfPi, 0.0f, 0.0f},      // 184
    {51, kHalfPi, 0.0f, -kHalfPi},   // 185
    {52, kHalfPi, 0.0f, -kHalfPi},   // 186
    {71, kHalfPi, 0.0f, -kHalfPi},   // 187
    {71, -kHalfPi, 0.0f, -kHalfPi},  // 188
    {49, -kHalfPi, 0.0f, -kHalfPi},  // 189
    {46, 0.0f, 0.0f, 0.0f},          // 190
    {46, 0.0f, 0.0f, -kHalfPi},      // 191
    {29, 0.0f, 0.0f, -kHalfPi},      // 192
    {29, -kHalfPi, 0.0f, 0.0f},      // 193
    {74, 0.0f, -kHalfPi, 0.0f},      // 194
    {75, 0.0f, -kHalfPi, 0.0f},      // 195
    {75, 0.0f, -kHalfPi, kPi},       // 196
    {76, 0.0f, -kHalfPi, 0.0f},      // 197
    {76, 0.0f, kHalfPi, 0.0f},       // 198
    {77, 0.0f, -kHalfPi, 0.0f},      // 199
    {78, 0.0f, 0.0f, 0.0f},          // 200
    {78, 0.0f, 0.0f, -kHalfPi},      // 201
    {78, 0.0f, 0.0f, -kPi},          // 202
    {78, 0.0f, 0.0f, kHalfPi},       // 203
    {78, 0.0f, -kHalfPi, 0.0f},      // 204
    {78, 0.0f, -kHalfPi, -kHalfPi},  // 205
    {78, 0.0f, -kHalfPi, -kPi},      // 206
    {78, 0.0f, -kHalfPi, kHalfPi},   // 207
    {79, 0.0f, 0.0f, 0.0f},          // 208
    {79, 0.0f, 0.0f, -kHalfPi},      // 209
    {79, 0.0f, 0.0f, -kPi},          // 210
    {79, 0.0f, 0.0f, kHalfPi},       // 211
    {79, -kHalfPi, 0.0f, 0.0f},      // 212
    {79, 0.0f, -kHalfPi, -kHalfPi},  // 213
    {79, 0.0f, -kHalfPi, -kPi},      // 214
    {79, -kHalfPi, kPi, -kHalfPi},   // 215
    {78, -kHalfPi, 0.0f, 0.0f},      // 216
    {78, -kHalfPi, 0.0f, -kHalfPi},  // 217
    {78, -kHalfPi, 0.0f, -kPi},      // 218
    {78, -kHalfPi, 0.0f, kHalfPi},   // 219
    {80, 0.0f, 0.0f, 0.0f},          // 220
    {80, 0.0f, 0.0f, kHalfPi},       // 221
    {80, -kHalfPi, 0.0f, kHalfPi},   // 222
    {81, 0.0f, 0.0f, 0.0f},          // 223
    {81, 0.0f, 0.0f, -kHalfPi},      // 224
    {81, 0.0f, 0.0f, -kPi},          // 225
    {81, 0.0f, 0.0f, kHalfPi},       // 226
    {81, 0.0f, -kHalfPi, 0.0f},      // 227
    {81, 0.0f, -kHalfPi, -kHalfPi},  // 228
    {81, 0.0f, -kHalfPi, -kPi},      // 229
    {81, 0.0f, -kHalfPi, kHalfPi},   // 230
    {81, -kHalfPi, 0.0f, 0.0f},      // 231
    {81, -kHalfPi, 0.0f, -kHalfPi},  // 232
    {81, -kHalfPi, 0.0f, -kPi},      // 233
    {81, -kHalfPi, 0.0f, kHalfPi},   // 234
    {82, 0.0f, 0.0f, 0.0f},          // 235
    {82, kPi, 0.0f, 0.0f},           // 236
    {83, 0.0f, 0.0f, 0.0f},          // 237
    {26, -kHalfPi, 0.0f, -kHalfPi},  // 238
    {84, 0.0f, 0.0f, 0.0f},          // 239
    {84, 0.0f, 0.0f, -kHalfPi},      // 240
    {84, 0.0f, 0.0f, -kPi},          // 241
    {84, 0.0f, 0.0f, kHalfPi},       // 242
    {84, 0.0f, -kPi, 0.0f},          // 243
    {84, 0.0f, -kPi, -kHalfPi},      // 244
    {84, 0.0f, -kPi, -kPi},          // 245
    {84, 0.0f, -kPi, kHalfPi},       // 246
    {85, 0.0f, 0.0f, 0.0f},          // 247
    {85, 0.0f, 0.0f, -kHalfPi},      // 248
    {85, 0.0f, 0.0f, -kPi},          // 249
    {85, 0.0f, 0.0f, kHalfPi},       // 250
    {85, 0.0f, -kHalfPi, 0.0f},      // 251
    {85, 0.0f, -kHalfPi, -kHalfPi},  // 252
    {85, 0.0f, -kHalfPi, -kPi},      // 253
    {85, 0.0f, -kHalfPi, kHalfPi},   // 254
    {85, -kHalfPi, 0.0f, 0.0f},      // 255
    {85, -kHalfPi, 0.0f, -kHalfPi},  // 256
    {85, -kHalfPi, 0.0f, -kPi},      // 257
    {85, -kHalfPi, 0.0f, kHalfPi},   // 258
    {86, 0.0f, 0.0f, 0.0f},          // 259
    {86, -kPi, 0.0f, 0.0f},          // 260
    {86, 0.0f, -kHalfPi, 0.0f},      // 261
    {86, kHalfPi, 0.0f, 0.0f},       // 262
    {86, 0.0f, kHalfPi, 0.0f},       // 263
    {86, -kHalfPi, 0.0f, 0.0f},      // 264
    {87, 0.0f, 0.0f, 0.0f},          // 265
    {87, 0.0f, -kHalfPi, 0.0f},      // 266
    {87, 0.0f, 0.0f, kHalfPi},       // 267
    {88, 0.0f, 0.0f, 0.0f},          // 268
    {88, 0.0f, 0.0f, -kHalfPi},      // 269
    {88, 0.0f, 0.0f, -kPi},          // 270
    {88, 0.0f, 0.0f, kHalfPi},       // 271
    {88, 0.0f, -kHalfPi, 0.0f},      // 272
    {88, 0.0f, -kHalfPi, -kHalfPi},  // 273
    {88, 0.0f, -kHalfPi, -kPi},      // 274
    {88, 0.0f, -kHalfPi, kHalfPi},   // 275
    {88, -kHalfPi, 0.0f, 0.0f},      // 276
    {88, -kHalfPi, 0.0f, -kHalfPi},  // 277
    {88, -kHalfPi, 0.0f, -kPi},      // 278
    {88, -kHalfPi, 0.0f, kHalfPi},   // 279
    {89, 0.0f, 0.0f, 0.0f},          // 280
    {89, 0.0f, 0.0f, -kHalfPi},      // 281
    {89, 0.0f, 0.0f, -kPi},          // 282
    {89, 0.0f, 0.0f, kHalfPi},       // 283
    {89, 0.0f, -kPi, 0.0f},          // 284
    {89, 0.0f, -kPi, -kHalfPi},      // 285
    {89, 0.0f, -kPi, -kPi},          // 286
    {89, 0.0f, -kPi, kHalfPi},       // 287
    {90, 0.0f, 0.0f, 0.0f},          // 288
    {90, -kPi, 0.0f, 0.0f},          // 289
    {90, 0.0f, -kHalfPi, 0.0f},      // 290
    {90, kHalfPi, 0.0f, 0.0f},       // 291
    {90, 0.0f, kHalfPi, 0.0f},       // 292
    {90, -kHalfPi, 0.0f, 0.0f},      // 293
    {91, 0.0f, 0.0f, 0.0f},          // 294
    {91, 0.0f, 0.0f, -kQuarterPi},   // 295
    {92, 0.0f, 0.0f, 0.0f},          // 296
    {92, 0.0f, 0.0f, -kQuarterPi},   // 297
    {93, 0.0f, 0.0f, 0.0f},          // 298
    {93, 0.0f, 0.0f, -kQuarterPi},   // 299
    {94, 0.0f, 0.0f, 0.0f},          // 300
    {94, 0.0f, 0.0f, -kQuarterPi},   // 301
    {95, 0.0f, 0.0f, 0.0f},          // 302
    {95, 0.0f, 0.0f, -kQuarterPi},   // 303
    {96, 0.0f, 0.0f, 0.0f},          // 304
    {97, 0.0f, 0.0f, 0.0f},          // 305
    {97, 0.0f, 0.0f, -kHalfPi},      // 306
    {97, 0.0f, 0.0f, -kPi},          // 307
    {97, 0.0f, 0.0f, kHalfPi},       // 308
    {98, 0.0f, -kHalfPi, 0.0f},      // 309
    {98, -kHalfPi, 0.0f, kHalfPi},   // 310
    {99, 0.0f, 0.0f, 0.0f},          // 311
};

// Half-extents per type: 6 x 3 x 3 is one cell (12 wide, 6 high, 6 deep).
const BlockHalfExtents BlockSizeTable[kBlockTypeCount] = {
    {6.0f, 3.0f, 3.0f},    // 0
    {6.0f, 3.0f, 3.0f},    // 1
    {6.0f, 3.0f, 3.0f},    // 2
    {6.0f, 3.0f, 3.0f},    // 3
    {6.0f, 3.0f, 3.0f},    // 4
    {6.0f, 3.0f, 3.0f},    // 5
    {6.0f, 3.0f, 3.0f},    // 6
    {6.0f, 3.0f, 3.0f},    // 7
    {6.0f, 3.0f, 3.0f},    // 8
    {6.0f, 3.0f, 3.0f},    // 9
    {6.0f, 3.0f, 3.0f},    // 10
    {6.0f, 3.0f, 3.0f},    // 11
    {6.0f, 3.0f, 3.0f},    // 12
    {6.0f, 3.0f, 3.0f},    // 13
    {6.0f, 3.0f, 3.0f},    // 14
    {6.0f, 3.0f, 3.0f},    // 15
    {6.0f, 3.0f, 3.0f},    // 16
    {6.0f, 3.0f, 3.0f},    // 17
    {6.0f, 3.0f, 3.0f},    // 18
    {6.0f, 3.0f, 3.0f},    // 19
    {6.0f, 3.0f, 3.0f},    // 20
    {6.0f, 3.0f, 3.0f},    // 21
    {6.0f, 3.0f, 3.0f},    // 22
    {6.0f, 3.0f, 3.0f},    // 23
    {6.0f, 3.0f, 3.0f},    // 24
    {6.0f, 3.0f, 3.0f},    // 25
    {6.0f, 3.0f, 3.0f},    // 26
    {6.0f, 3.0f, 3.0f},    // 27
    {6.0f, 3.0f, 3.0f},    // 28
    {6.0f, 3.0f, 3.0f},    // 29
    {6.0f, 3.0f, 3.0f},    // 30
    {6.0f, 3.0f, 3.0f},    // 31
    {6.0f, 3.0f, 3.0f},    // 32
    {6.0f, 3.0f, 3.0f},    // 33
    {6.0f, 3.0f, 3.0f},    // 34
    {6.0f, 3.0f, 3.0f},    // 35
    {6.0f, 3.0f, 3.0f},    // 36
    {6.0f, 3.0f, 3.0f},    // 37
    {6.0f, 3.0f, 3.0f},    // 38
    {6.0f, 3.0f, 3.0f},    // 39
    {6.0f, 3.0f, 3.0f},    // 40
    {6.0f, 3.0f, 3.0f},    // 41
    {6.0f, 3.0f, 3.0f},    // 42
    {6.0f, 3.0f, 3.0f},    // 43
    {6.0f, 3.0f, 3.0f},    // 44
    {6.0f, 3.0f, 3.0f},    // 45
    {6.0f, 3.0f, 3.0f},    // 46
    {6.0f, 3.0f, 3.0f},    // 47
    {6.0f, 3.0f, 3.0f},    // 48
    {6.0f, 3.0f, 3.0f},    // 49
    {6.0f, 3.0f, 3.0f},    // 50
    {6.0f, 3.0f, 3.0f},    // 51
    {6.0f, 3.0f, 3.0f},    // 52
    {6.0f, 3.0f, 3.0f},    // 53
    {6.0f, 3.0f, 3.0f},    // 54
    {6.0f, 3.0f, 3.0f},    // 55
    {6.0f, 3.0f, 3.0f},    // 56
    {6.0f, 3.0f, 3.0f},    // 57
    {6.0f, 3.0f, 3.0f},    // 58
    {6.0f, 3.0f, 3.0f},    // 59
    {6.0f, 3.0f, 3.0f},    // 60
    {6.0f, 3.0f, 3.0f},    // 61
    {6.0f, 3.0f, 3.0f},    // 62
    {6.0f, 3.0f, 3.0f},    // 63
    {6.0f, 3.0f, 3.0f},    // 64
    {6.0f, 3.0f, 3.0f},    // 65
    {6.0f, 3.0f, 3.0f},    // 66
    {6.0f, 3.0f, 3.0f},    // 67
    {6.0f, 3.0f, 3.0f},    // 68
    {6.0f, 3.0f, 3.0f},    // 69
    {6.0f, 3.0f, 3.0f},    // 70
    {6.0f, 3.0f, 6.0f},    // 71
    {6.0f, 3.0f, 9.0f},    // 72
    {6.0f, 3.0f, 12.0f},   // 73
    {12.0f, 3.0f, 3.0f},   // 74
    {6.0f, 6.0f, 3.0f},    // 75
    {12.0f, 6.0f, 3.0f},   // 76
    {12.0f, 9.0f, 3.0f},   // 77
    {12.0f, 3.0f, 6.0f},   // 78
    {12.0f, 3.0f, 9.0f},   // 79
    {6.0f, 3.0f, 3.0f},    // 80
    {6.0f, 3.0f, 3.0f},    // 81
    {6.0f, 3.0f, 3.0f},    // 82
    {6.0f, 3.0f, 3.0f},    // 83
    {6.0f, 3.0f, 3.0f},    // 84
    {6.0f, 6.0f, 6.0f},    // 85
    {6.0f, 6.0f, 6.0f},    // 86
    {6.0f, 6.0f, 6.0f},    // 87
    {6.0f, 6.0f, 6.0f},    // 88
    {6.0f, 6.0f, 6.0f},    // 89
    {6.0f, 6.0f, 6.0f},    // 90
    {6.0f, 6.0f, 6.0f},    // 91
    {6.0f, 6.0f, 6.0f},    // 92
    {6.0f, 6.0f, 6.0f},    // 93
    {6.0f, 6.0f, 6.0f},    // 94
    {12.0f, 3.0f, 9.0f},   // 95
    {12.0f, 3.0f, 9.0f},   // 96
    {12.0f, 3.0f, 9.0f},   // 97
    {12.0f, 3.0f, 9.0f},   // 98
    {6.0f, 3.0f, 12.0f},   // 99
    {6.0f, 3.0f, 12.0f},   // 100
    {6.0f, 3.0f, 12.0f},   // 101
    {6.0f, 3.0f, 12.0f},   // 102
    {6.0f, 3.0f, 9.0f},    // 103
    {6.0f, 3.0f, 9.0f},    // 104
    {6.0f, 3.0f, 9.0f},    // 105
    {12.0f, 3.0f, 6.0f},   // 106
    {12.0f, 3.0f, 6.0f},   // 107
    {12.0f, 3.0f, 6.0f},   // 108
    {12.0f, 3.0f, 6.0f},   // 109
    {12.0f, 6.0f, 3.0f},   // 110
    {12.0f, 6.0f, 3.0f},   // 111
    {12.0f, 6.0f, 3.0f},   // 112
    {12.0f, 6.0f, 3.0f},   // 113
    {12.0f, 6.0f, 3.0f},   // 114
    {12.0f, 6.0f, 3.0f},   // 115
    {12.0f, 6.0f, 3.0f},   // 116
    {12.0f, 6.0f, 3.0f},   // 117
    {6.0f, 3.0f, 3.0f},    // 118
    {6.0f, 3.0f, 3.0f},    // 119
    {6.0f, 6.0f, 3.0f},    // 120
    {6.0f, 6.0f, 3.0f},    // 121
    {6.0f, 3.0f, 3.0f},    // 122
    {6.0f, 3.0f, 3.0f},    // 123
    {6.0f, 3.0f, 3.0f},    // 124
    {6.0f, 3.0f, 3.0f},    // 125
    {6.0f, 3.0f, 3.0f},    // 126
    {6.0f, 3.0f, 3.0f},    // 127
    {6.0f, 3.0f, 3.0f},    // 128
    {6.0f, 3.0f, 3.0f},    // 129
    {6.0f, 3.0f, 3.0f},    // 130
    {6.0f, 3.0f, 3.0f},    // 131
    {6.0f, 3.0f, 3.0f},    // 132
    {6.0f, 3.0f, 3.0f},    // 133
    {6.0f, 12.0f, 9.0f},   // 134
    {6.0f, 12.0f, 9.0f},   // 135
    {6.0f, 12.0f, 9.0f},   // 136
    {6.0f, 12.0f, 9.0f},   // 137
    {6.0f, 6.0f, 6.0f},    // 138
    {6.0f, 6.0f, 6.0f},    // 139
    {6.0f, 6.0f, 6.0f},    // 140
    {6.0f, 6.0f, 6.0f},    // 141
    {6.0f, 12.0f, 9.0f},   // 142
    {6.0f, 6.0f, 6.0f},    // 143
    {6.0f, 6.0f, 6.0f},    // 144
    {6.0f, 6.0f, 6.0f},    // 145
    {6.0f, 6.0f, 6.0f},    // 146
    {6.0f, 6.0f, 6.0f},    // 147
    {6.0f, 6.0f, 6.0f},    // 148
    {6.0f, 6.0f, 6.0f},    // 149
    {6.0f, 6.0f, 6.0f},    // 150
    {6.0f, 6.0f, 6.0f},    // 151
    {6.0f, 6.0f, 3.0f},    // 152
    {6.0f, 6.0f, 3.0f},    // 153
    {6.0f, 3.0f, 6.0f},    // 154
    {6.0f, 3.0f, 6.0f},    // 155
    {6.0f, 6.0f, 6.0f},    // 156
    {6.0f, 6.0f, 6.0f},    // 157
    {6.0f, 6.0f, 3.0f},    // 158
    {6.0f, 6.0f, 3.0f},    // 159
    {6.0f, 3.0f, 6.0f},    // 160
    {6.0f, 3.0f, 6.0f},    // 161
    {6.0f, 6.0f, 6.0f},    // 162
    {6.0f, 6.0f, 6.0f},    // 163
    {6.0f, 6.0f, 3.0f},    // 164
    {18.0f, 9.0f, 3.0f},   // 165
    {18.0f, 3.0f, 9.0f},   // 166
    {12.0f, 12.0f, 3.0f},  // 167
    {12.0f, 3.0f, 12.0f},  // 168
    {12.0f, 3.0f, 6.0f},   // 169
    {12.0f, 3.0f, 6.0f},   // 170
    {12.0f, 6.0f, 3.0f},   // 171
    {12.0f, 6.0f, 3.0f},   // 172
    {12.0f, 6.0f, 3.0f},   // 173
    {12.0f, 6.0f, 3.0f},   // 174
    {12.0f, 3.0f, 6.0f},   // 175
    {12.0f, 3.0f, 6.0f},   // 176
    {12.0f, 3.0f, 6.0f},   // 177
    {12.0f, 3.0f, 6.0f},   // 178
    {12.0f, 3.0f, 3.0f},   // 179
    {12.0f, 3.0f, 3.0f},   // 180
    {12.0f, 3.0f, 3.0f},   // 181
    {12.0f, 3.0f, 3.0f},   // 182
    {6.0f, 3.0f, 6.0f},    // 183
    {6.0f, 3.0f, 6.0f},    // 184
    {6.0f, 12.0f, 6.0f},   // 185
    {6.0f, 12.0f, 6.0f},   // 186
    {6.0f, 12.0f, 6.0f},   // 187
    {6.0f, 12.0f, 6.0f},   // 188
    {6.0f, 6.0f, 9.0f},    // 189
    {6.0f, 12.0f, 3.0f},   // 190
    {12.0f, 3.0f, 3.0f},   // 191
    {6.0f, 12.0f, 3.0f},   // 192
    {6.0f, 3.0f, 12.0f},   // 193
    {6.0f, 3.0f, 6.0f},    // 194
    {6.0f, 3.0f, 6.0f},    // 195
    {6.0f, 3.0f, 6.0f},    // 196
    {6.0f, 3.0f, 6.0f},    // 197
    {6.0f, 3.0f, 6.0f},    // 198
    {6.0f, 6.0f, 3.0f},    // 199
    {6.0f, 6.0f, 6.0f},    // 200
    {6.0f, 6.0f, 6.0f},    // 201
    {6.0f, 6.0f, 6.0f},    // 202
    {6.0f, 6.0f, 6.0f},    // 203
    {6.0f, 6.0f, 6.0f},    // 204
    {6.0f, 6.0f, 6.0f},    // 205
    {6.0f, 6.0f, 6.0f},    // 206
    {6.0f, 6.0f, 6.0f},    // 207
    {6.0f, 6.0f, 6.0f},    // 208
    {6.0f, 6.0f, 6.0f},    // 209
    {6.0f, 6.0f, 6.0f},    // 210
    {6.0f, 6.0f, 6.0f},    // 211
    {6.0f, 6.0f, 6.0f},    // 212
    {6.0f, 6.0f, 6.0f},    // 213
    {6.0f, 6.0f, 6.0f},    // 214
    {6.0f, 6.0f, 6.0f},    // 215
    {6.0f, 6.0f, 6.0f},    // 216
    {6.0f, 6.0f, 6.0f},    // 217
    {6.0f, 6.0f, 6.0f},    // 218
    {6.0f, 6.0f, 6.0f},    // 219
    {6.0f, 6.0f, 6.0f},    // 220
    {6.0f, 6.0f, 6.0f},    // 221
    {6.0f, 6.0f, 6.0f},    // 222
    {6.0f, 6.0f, 6.0f},    // 223
    {6.0f, 6.0f, 6.0f},    // 224
    {6.0f, 6.0f, 6.0f},    // 225
    {6.0f, 6.0f, 6.0f},    // 226
    {6.0f, 6.0f, 6.0f},    // 227
    {6.0f, 6.0f, 6.0f},    // 228
    {6.0f, 6.0f, 6.0f},    // 229
    {6.0f, 6.0f, 6.0f},    // 230
    {6.0f, 6.0f, 6.0f},    // 231
    {6.0f, 6.0f, 6.0f},    // 232
    {6.0f, 6.0f, 6.0f},    // 233
    {6.0f, 6.0f, 6.0f},    // 234
    {6.0f, 3.0f, 3.0f},    // 235
    {6.0f, 3.0f, 3.0f},    // 236
    {6.0f, 6.0f, 6.0f},    // 237
    {6.0f, 6.0f, 6.0f},    // 238
    {6.0f, 6.0f, 6.0f},    // 239
    {6.0f, 6.0f, 6.0f},    // 240
    {6.0f, 6.0f, 6.0f},    // 241
    {6.0f, 6.0f, 6.0f},    // 242
    {6.0f, 6.0f, 6.0f},    // 243
    {6.0f, 6.0f, 6.0f},    // 244
    {6.0f, 6.0f, 6.0f},    // 245
    {6.0f, 6.0f, 6.0f},    // 246
    {6.0f, 6.0f, 6.0f},    // 247
    {6.0f, 6.0f, 6.0f},    // 248
    {6.0f, 6.0f, 6.0f},    // 249
    {6.0f, 6.0f, 6.0f},    // 250
    {6.0f, 6.0f, 6.0f},    // 251
    {6.0f, 6.0f, 6.0f},    // 252
    {6.0f, 6.0f, 6.0f},    // 253
    {6.0f, 6.0f, 6.0f},    // 254
    {6.0f, 6.0f, 6.0f},    // 255
    {6.0f, 6.0f, 6.0f},    // 256
    {6.0f, 6.0f, 6.0f},    // 257
    {6.0f, 6.0f, 6.0f},    // 258
    {6.0f, 6.0f, 6.0f},    // 259
    {6.0f, 6.0f, 6.0f},    // 260
    {6.0f, 6.0f, 6.0f},    // 261
    {6.0f, 6.0f, 6.0f},    // 262
    {6.0f, 6.0f, 6.0f},    // 263
    {6.0f, 6.0f, 6.0f},    // 264
    {6.0f, 6.0f, 6.0f},    // 265
    {6.0f, 6.0f, 6.0f},    // 266
    {6.0f, 6.0f, 6.0f},    // 267
    {6.0f, 6.0f, 6.0f},    // 268
    {6.0f, 6.0f, 6.0f},    // 269
    {6.0f, 6.0f, 6.0f},    // 270
    {6.0f, 6.0f, 6.0f},    // 271
    {6.0f, 6.0f, 6.0f},    // 272
    {6.0f, 6.0f, 6.0f},    // 273
    {6.0f, 6.0f, 6.0f},    // 274
    {6.0f, 6.0f, 6.0f},    // 275
    {6.0f, 6.0f, 6.0f},    // 276
    {6.0f, 6.0f, 6.0f},    // 277
    {6.0f, 6.0f, 6.0f},    // 278
    {6.0f, 6.0f, 6.0f},    // 279
    {6.0f, 6.0f, 6.0f},    // 280
    {6.0f, 6.0f, 6.0f},    // 281
    {6.0f, 6.0f, 6.0f},    // 282
    {6.0f, 6.0f, 6.0f},    // 283
    {6.0f, 6.0f, 6.0f},    // 284
    {6.0f, 6.0f, 6.0f},    // 285
    {6.0f, 6.0f, 6.0f},    // 286
    {6.0f, 6.0f, 6.0f},    // 287
    {6.0f, 6.0f, 6.0f},    // 288
    {6.0f, 6.0f, 6.0f},    // 289
    {6.0f, 6.0f, 6.0f},    // 290
    {6.0f, 6.0f, 6.0f},    // 291
    {6.0f, 6.0f, 6.0f},    // 292
    {6.0f, 6.0f, 6.0f},    // 293
    {6.0f, 6.0f, 6.0f},    // 294
    {6.0f, 6.0f, 6.0f},    // 295
    {6.0f, 6.0f, 6.0f},    // 296
    {6.0f, 6.0f, 6.0f},    // 297
    {6.0f, 6.0f, 6.0f},    // 298
    {6.0f, 6.0f, 6.0f},    // 299
    {6.0f, 6.0f, 3.0f},    // 300
    {6.0f, 6.0f, 3.0f},    // 301
    {6.0f, 6.0f, 3.0f},    // 302
    {6.0f, 6.0f, 3.0f},    // 303
    {6.0f, 6.0f, 3.0f},    // 304
    {6.0f, 6.0f, 3.0f},    // 305
    {6.0f, 6.0f, 3.0f},    // 306
    {6.0f, 6.0f, 3.0f},    // 307
    {6.0f, 6.0f, 3.0f},    // 308
    {12.0f, 3.0f, 12.0f},  // 309
    {6.0f, 12.0f, 12.0f},  // 310
    {6.0f, 3.0f, 3.0f},    // 311
};

// Model file per shape, not per type: type 190 has shape 46 in BlockTypeTable, and entry 46 here
// is panel_18.x. The position is what counts, since the number in a file name does not follow the
// shape: shape 25 is block_26.x, shape 26 is panel_1.x and shape 32 is block_27.x. An entry put in
// the middle would move every later shape to another model, so new ones belong at the end, with
// kBlockShapeCount raised to match. A count raised without a new path would leave a null pointer
// in the last place.
const char* const BlockModelTable[kBlockShapeCount] = {
    "graphics\\models\\blocks\\block_1.x",   // 0
    "graphics\\models\\blocks\\block_2.x",   // 1
    "graphics\\models\\blocks\\block_3.x",   // 2
    "graphics\\models\\blocks\\block_4.x",   // 3
    "graphics\\models\\blocks\\block_5.x",   // 4
    "graphics\\models\\blocks\\block_6.x",   // 5
    "graphics\\models\\blocks\\block_7.x",   // 6
    "graphics\\models\\blocks\\block_8.x",   // 7
    "graphics\\models\\blocks\\block_9.x",   // 8
    "graphics\\models\\blocks\\block_10.x",  // 9
    "graphics\\models\\blocks\\block_11.x",  // 10
    "graphics\\models\\blocks\\block_12.x",  // 11
    "graphics\\models\\blocks\\block_13.x",  // 12
    "graphics\\models\\blocks\\block_14.x",  // 13
    "graphics\\models\\blocks\\block_15.x",  // 14
    "graphics\\models\\blocks\\block_16.x",  // 15
    "graphics\\models\\blocks\\block_17.x",  // 16
    "graphics\\models\\blocks\\block_18.x",  // 17
    "graphics\\models\\blocks\\block_19.x",  // 18
    "graphics\\models\\blocks\\block_20.x",  // 19
    "graphics\\models\\blocks\\block_21.x",  // 20
    "graphics\\models\\blocks\\block_22.x",  // 21
    "graphics\\models\\blocks\\block_23.x",  // 22
    "graphics\\models\\blocks\\block_24.x",  // 23
    "graphics\\models\\blocks\\block_25.x",  // 24
    "graphics\\models\\blocks\\block_26.x",  // 25
    "graphics\\models\\blocks\\panel_1.x",   // 26
    "graphics\\models\\blocks\\panel_2.x",   // 27
    "graphics\\models\\blocks\\panel_3.x",   // 28
    "graphics\\models\\blocks\\panel_4.x",   // 29
    "graphics\\models\\blocks\\panel_5.x",   // 30
    "graphics\\models\\blocks\\panel_6.x",   // 31
    "graphics\\models\\blocks\\block_27.x",  // 32
    "graphics\\models\\blocks\\block_28.x",  // 33
    "graphics\\models\\blocks\\block_29.x",  // 34
    "graphics\\models\\blocks\\panel_7.x",   // 35
    "graphics\\models\\blocks\\panel_8.x",   // 36
    "graphics\\models\\blocks\\panel_9.x",   // 37
    "graphics\\models\\blocks\\panel_10.x",  // 38
    "graphics\\models\\blocks\\panel_11.x",  // 39
    "graphics\\models\\blocks\\panel_12.x",  // 40
    "graphics\\models\\blocks\\panel_13.x",  // 41
    "graphics\\models\\blocks\\panel_14.x",  // 42
    "graphics\\models\\blocks\\panel_15.x",  // 43
    "graphics\\models\\blocks\\panel_16.x",  // 44
    "graphics\\models\\blocks\\panel_17.x",  // 45
    "graphics\\models\\blocks\\panel_18.x",  // 46
    "graphics\\models\\blocks\\panel_19.x",  // 47
    "graphics\\models\\blocks\\panel_20.x",  // 48
    "graphics\\models\\blocks\\panel_21.x",  // 49
    "graphics\\models\\blocks\\panel_22.x",  // 50
    "graphics\\models\\blocks\\panel_23.x",  // 51
    "graphics\\models\\blocks\\panel_24.x",  // 52
    "graphics\\models\\blocks\\panel_25.x",  // 53
    "graphics\\models\\blocks\\panel_26.x",  // 54
    "graphics\\models\\blocks\\panel_27.x",  // 55
    "graphics\\models\\blocks\\panel_28.x",  // 56
    "graphics\\models\\blocks\\block_30.x",  // 57
    "graphics\\models\\blocks\\block_31.x",  // 58
    "graphics\\models\\blocks\\block_32.x",  // 59
    "graphics\\models\\blocks\\block_33.x",  // 60
    "graphics\\models\\blocks\\panel_29.x",  // 61
    "graphics\\models\\blocks\\panel_30.x",  // 62
    "graphics\\models\\blocks\\panel_31.x",  // 63
    "graphics\\models\\blocks\\panel_32.x",  // 64
    "graphics\\models\\blocks\\panel_33.x",  // 65
    "graphics\\models\\blocks\\panel_34.x",  // 66
    "graphics\\models\\blocks\\panel_35.x",  // 67
    "graphics\\models\\blocks\\panel_36.x",  // 68
    "graphics\\models\\blocks\\panel_37.x",  // 69
    "graphics\\models\\blocks\\panel_38.x",  // 70
    "graphics\\models\\blocks\\panel_39.x",  // 71
    "graphics\\models\\blocks\\panel_40.x",  // 72
    "graphics\\models\\blocks\\panel_41.x",  // 73
    "graphics\\models\\blocks\\panel_42.x",  // 74
    "graphics\\models\\blocks\\panel_43.x",  // 75
    "graphics\\models\\blocks\\panel_44.x",  // 76
    "graphics\\models\\blocks\\panel_45.x",  // 77
    "graphics\\models\\blocks\\panel_46.x",  // 78
    "graphics\\models\\blocks\\panel_47.x",  // 79
    "graphics\\models\\blocks\\panel_48.x",  // 80
    "graphics\\models\\blocks\\panel_49.x",  // 81
    "graphics\\models\\blocks\\block_34.x",  // 82
    "graphics\\models\\blocks\\box.x",       // 83
    "graphics\\models\\blocks\\panel_50.x",  // 84
    "graphics\\models\\blocks\\panel_51.x",  // 85
    "graphics\\models\\blocks\\panel_52.x",  // 86
    "graphics\\models\\blocks\\panel_53.x",  // 87
    "graphics\\models\\blocks\\panel_54.x",  // 88
    "graphics\\models\\blocks\\panel_55.x",  // 89
    "graphics\\models\\blocks\\panel_56.x",  // 90
    "graphics\\models\\blocks\\panel_57.x",  // 91
    "graphics\\models\\blocks\\panel_58.x",  // 92
    "graphics\\models\\blocks\\panel_59.x",  // 93
    "graphics\\models\\blocks\\panel_60.x",  // 94
    "graphics\\models\\blocks\\panel_61.x",  // 95
    "graphics\\models\\blocks\\panel_62.x",  // 96
    "graphics\\models\\blocks\\panel_63.x",  // 97
    "graphics\\models\\blocks\\panel_64.x",  // 98
    "graphics\\models\\blocks\\block_35.x",  // 99
};

// Half the width, height and depth of a block of the type, in that order. The size is looked up by
// type and cannot be worked out from the shape: types 190 and 191 both use shape 46, yet the first
// is 6 x 12 x 3 and the second 12 x 3 x 3. The result is returned by value, so a caller may change
// it without touching the table.
BlockHalfExtents BlockHalfExtentsOf(int type) {
    // The test has to come before the lookup, because reading an array outside its bounds is
    // undefined behaviour in C++. It is the same test that ApplyBlockType makes, so both functions
    // agree on which numbers count as types.
    if (!IsBlockType(type)) {
        // A number that is no type gets the extents of a single cell, the same as type 0, so a
        // caller gets a usable size that is not zero and has no error to check for.
        return {6.0f, 3.0f, 3.0f};
    }
    // Doubling an entry and dividing by the cell's 12 x 6 x 6 gives the cells the block spans.
    // Type 165 has 18 x 9 x 3, so it measures 36 x 18 x 6 and is three cells wide, three high and
    // one deep; type 310 has 6 x 12 x 12 and is one wide, four high and four deep. A new row
    // should keep to whole cells as these do. A row left out at the end of the table would read as
    // zeros, a block without size.
    return BlockSizeTable[type];
}

// Answers from the type number alone, with no block and no table, so a number outside the tables
// simply gives false. This is not the list by which ApplyBlockType sets passes to 2: types 88 to
// 91 are in both, but 151 is only here, and 15, 298, 299, 302 and 303 are only there. One cannot
// stand in for the other.
bool IsTwoPassType(int type) {
    // Both ends of each range count, so 158 to 164 is seven types and 88 to 91 is four; with the
    // six single numbers that makes seventeen. They are exactly the types whose shape is 37, 42,
    // 43, 45, 65, 67 or 68 in BlockTypeTable. Types 136 and 137, for instance, are the shapes of
    // 97 and 98 in another orientation. A new type that reuses one of these shapes has to be added
    // here by hand, because the shape itself is not looked at.
    return type == 151 || (type >= 158 && type <= 164) || (type >= 88 && type <= 91) || type == 97 ||
           type == 98 || type == 136 || type == 137 || type == 100;
}

// The number of hits for a new block of the type. IsRemovable in block_removal.cpp takes a block
// as destroyed only once its hits are 0, so the value is how far the count has to fall. The
// function only returns the number: storing it in the block is up to the caller, and it has to be
// done before ApplyBlockType, which copies the block's hits into its passes.
int StartingHitsOf(int type) {
    // Both types have shape 6, the second pitched by a quarter turn, so the two orientations of
    // the model behave alike. ScoreOf names the same pair for its 200 points. The lists are
    // separate, and a type added here alone would not gain that score.
    if (type == 6 || type == 29) {
        // With this value in the block's hits, ApplyBlockType gives types 6 and 29 two passes as
        // well, since neither is among the types whose passes it fixes.
        return 2;
    }
    // The same arrangement for shape 19: type 59 upright and type 60 pitched by a quarter turn.
    // ScoreOf pays 300 for this pair, so here too the two lists have to be changed together.
    if (type == 59 || type == 60) {
        return 3;
    }
    // Any other number ends here, one outside the tables included, as the type is not checked. The
    // value is 1 and not 0 because a block with no hits left would already count as destroyed. A
    // high score does not imply more hits: types 63 and 164 are worth 500 in ScoreOf and still
    // start with one.
    return 1;
}

// Fills in passes, shape and orientation from the block's type. The type and the hits must be set
// first, and the function has to be called again when the type changes, since the old shape and
// angles would otherwise stay. Calling it twice with the same type and hits changes nothing the
// second time. The steps are ordered so that a number that is no type still leaves with its passes
// set and its angles at zero. It does not set the half-extents or the hits; those come from
// BlockHalfExtentsOf and StartingHitsOf.
void ApplyBlockType(Block& block) {
    const int type = block.type;
    // Passes are settled in two places. This chain gives every block a value, even one whose type
    // is refused further down; the test at the end of the function then replaces it for a few more
    // types. Types 15 and 63 appear only in this chain, so the later test leaves their values
    // alone.
    if (type == 15) {
        // Fixed, whatever the hits are: type 15 starts with one hit by StartingHitsOf, so copying
        // the hits would give it one pass instead of two.
        block.passes = 2;
    } else if (type == 63) {
        // Fixed as well, so a block of type 63 keeps a single pass even if it carries more hits
        // than StartingHitsOf gives it. With hits at 3, the branch below would make that three
        // passes.
        block.passes = 1;
    } else {
        // For ordinary types the passes equal the hits at the moment of the call: a block of type
        // 59 holding 3 hits gets 3 passes, and one of type 0 holding 1 gets 1. If the hits are
        // still 0, the passes become 0 too. It is a copy, so a later change to the hits does not
        // reach the passes until the function runs again.
        block.passes = block.hits;
    }
    // The angles are cleared before the type is checked, so that a block whose number is no type
    // stands unturned instead of keeping the orientation of an earlier type. For a known type
    // these zeros are overwritten from the table row below.
    block.yaw = 0.0f;
    block.pitch = 0.0f;
    block.roll = 0.0f;
    // A refused number must not reach the table, where it would index outside the array. At this
    // point the passes and angles are already set, but block.shape has not been written, so the
    // block keeps whatever shape it had. A caller that may pass such a number has to give the
    // block a valid shape itself.
    if (!IsBlockType(type)) {
        return;
    }
    // A reference to the constant row, so the row is not copied and the table cannot be changed
    // through it. Type 134, for example, reads shape 40 with yaw and roll at a quarter turn and
    // pitch at zero.
    const BlockTypeRow& row = BlockTypeTable[type];
    // This number is the index into BlockModelTable, so it has to stay below kBlockShapeCount;
    // nothing here checks a wrong one in a table row. Other code also tests the shape directly:
    // ScoreOf pays 500 for shape 22, which only type 63 has. Giving that shape to another type
    // would change its score too.
    block.shape = row.shape;
    // The row's angles go into the block as they are, without being brought into a common range:
    // type 91 stores a roll of about 4.712, and type 75 a pitch of about -3.142. Code that
    // compares two blocks' angles has to allow for one orientation being written in two ways.
    block.yaw = row.yaw;
    block.pitch = row.pitch;
    block.roll = row.roll;
    // This has to come after the chain at the top, whose last branch has already copied the hits
    // for these types. They are all the types of shapes 37, 93 and 95, so a model gets the same
    // number of passes in each of its orientations. Types 300 and 301, which lie between the two
    // pairs, have shape 94 and keep the copied hits.
    if ((type >= 88 && type <= 91) || type == 298 || type == 299 || type == 302 || type == 303) {
        // Replaces the copied hits: a block of type 298 with one hit arrives here with 1 pass and
        // leaves with 2. Its hits stay at 1, so the extra pass does not make the block harder to
        // destroy.
        block.passes = 2;
    }
}
