// Pack 3, machinery: switches that sweep their row, droppers that fall on the machine, generators
// that send out mixers, and explosive chain reactions, built into larger contraptions level by level.
#include "levels_packs.h"

namespace datagen {

// Builds this pack as a list of level designs, one chained statement per level, in the order of
// the numbered notes. Each chain starts with the level's size and two more numbers, sets Plain and
// Bonuses, then draws one text picture per layer with Art, layer 0 first. Rows run from the top
// down, and every picture opens with an empty row. Level 1 writes its rows at full width, 12
// characters for a width of 12. The others write just the left half up to the centre, so a 14-wide
// level has rows of 7, and its facing switches show as a single ']' at the left end.
std::vector<LevelDesign> DesignPack3() {
    // The vector has no reserved capacity, so a later emplace_back may move the designs already in
    // it. Each chain works on the reference that emplace_back returns (C++17) and ends before the
    // next level is added. Don't keep that reference across levels, as it would dangle after a
    // reallocation. Upper layers line up with layer 0 by row and column, so blank rows at their
    // top are padding that must stay, while rows after the last block can be left out. In level 5
    // the third row of layer 1, ".ssssss", lies over "]cccccc" and leaves the switch's column
    // empty.
    std::vector<LevelDesign> pack;
    // 1: a struck switch slides away and clears its row.
    pack.emplace_back(12, 10, 8, 1)
        .Plain(0, 2)
        .Bonuses({8, 18})
        .Art(0, {
                    "............",
                    "]ggggggggggg",
                    "llllllllllll",
                    "ggggggggggg[",
                    "lllll**lllll",
                });
    // 2: droppers fall when nothing holds them: catch them with the ball, not the machine.
    pack.emplace_back(12, 11, 9, 3)
        .Plain(1, 3)
        .Bonuses({22, 1})
        .Art(0, {
                    "......",
                    ".D..D.",
                    "rrrrrr",
                    "oooooo",
                    "yy*yyy",
                });
    // 3: a generator sends out mixers.
    pack.emplace_back(14, 11, 10, 6)
        .Plain(2, 4)
        .Bonuses({5, 17})
        .Art(0, {
                    ".......",
                    "bbbbbbb",
                    "bsssssE",
                    "bs*...E",
                    ".......",
                    ".......",
                    "sssssss",
                });
    // 4: chain reactions.
    pack.emplace_back(14, 12, 11, 9)
        .Plain(3, 5)
        .Bonuses({3, 14})
        .Art(0, {
                    ".......",
                    "XXXXXXX",
                    "ppppppp",
                    "X.X.X.X",
                    "mmmmmmm",
                    "mmm*mmm",
                });
    // 5: facing switches start only when both are on; these stand behind a front layer.
    pack.emplace_back(14, 12, 12, 0)
        .Plain(4, 6)
        .Bonuses({16, 0})
        .Art(0,
             {
                 ".......",
                 "]tttttt",
                 "]cccccc",
                 "]tttttt",
                 "ccc*ccc",
             })
        .Art(1, {
                    ".......",
                    ".......",
                    ".ssssss",
                });
    // 6: droppers in cages of indestructible blocks.
    pack.emplace_back(14, 12, 13, 2)
        .Plain(5, 7)
        .Bonuses({11, 9})
        .Art(0, {
                    ".......",
                    "#.#.#.#",
                    "#D#.#D#",
                    "aaaaaaa",
                    "www*www",
                });
    // 7: two generators guard a wall.
    pack.emplace_back(16, 12, 14, 4)
        .Plain(7, 0)
        .Bonuses({4, 15, 13})
        .Art(0, {
                    "........",
                    "E.......",
                    "E.......",
                    "........",
                    "kkkkkkkk",
                    "kmmmmmmm",
                    "km**mmmm",
                });
    // 8: switch rows and explosives.
    pack.emplace_back(16, 12, 15, 7)
        .Plain(8, 1)
        .Bonuses({23, 7})
        .Art(0, {
                    "........",
                    "]oooXooo",
                    "]yyyyyyy",
                    "]oooXooo",
                    "yyyy*yyy",
                });
    // 9: falling droppers land on a glass floor.
    pack.emplace_back(16, 13, 0, 5)
        .Plain(9, 2)
        .Bonuses({20, 2})
        .Art(0, {
                    "........",
                    "D.D.D.D.",
                    "gggggggg",
                    "::::::::",
                    "........",
                    "ll*lllll",
                });
    // 10: a generator fortress.
    pack.emplace_back(16, 13, 1, 10)
        .Plain(10, 3)
        .Bonuses({0, 27, 24})
        .Art(0, {
                    "........",
                    "###E####",
                    "#..E....",
                    "#.......",
                    "#...HHHH",
                    "#...HJJJ",
                    "#...HJ*J",
                    "........",
                    "####....",
                });
    // 11: switches on the second layer fall into their rows.
    pack.emplace_back(16, 13, 2, 8)
        .Plain(11, 4)
        .Bonuses({12, 21})
        .Art(0,
             {
                 "........",
                 "iiiiiiii",
                 "iiiiiiii",
                 "bbbbbbbb",
                 "bbb*bbbb",
             })
        .Art(1, {
                    "........",
                    "]iiiiiii",
                    "........",
                    "]bbbbbbb",
                });
    // 12: a fuse of explosives winding through the wall.
    pack.emplace_back(16, 13, 3, 1)
        .Plain(12, 5)
        .Bonuses({26, 10, 28})
        .Art(0, {
                    "........",
                    "XrrrrrrX",
                    "XrrrrrrX",
                    "XXXXrrrr",
                    "rrrXrrrr",
                    "rrrXXXX*",
                    "nnnnnnnn",
                });
    // 13: droppers over moving blocks.
    pack.emplace_back(16, 14, 4, 3)
        .Plain(13, 6)
        .Bonuses({25, 6})
        .Art(0, {
                    "........",
                    ".D..D..D",
                    "uuuuuuuu",
                    "uu*uuuuu",
                    "........",
                    "(.......",
                    "........",
                    "......)(",
                });
    // 14: a switchboard: every row has a switch at its end.
    pack.emplace_back(16, 14, 5, 6)
        .Plain(16, 7)
        .Bonuses({1, 13, 18})
        .Art(0, {
                    "........",
                    "]rrrrrrr",
                    "]ooooooo",
                    "]yyyyyyy",
                    "]lllllll",
                    "]ggg*ggg",
                    "]ttttttt",
                });
    // 15: generators in the water.
    pack.emplace_back(16, 14, 6, 4)
        .Plain(17, 0)
        .Bonuses({22, 3, 15})
        .Art(0, {
                    "........",
                    "~~~~~~~~",
                    "~E~~~~~~",
                    "~E~ssss~",
                    "~..s**s.",
                    "...ssss.",
                });
    // 16: a minefield of explosives and invisible blocks.
    pack.emplace_back(16, 14, 7, 9)
        .Plain(18, 1)
        .Bonuses({14, 11, 16})
        .Art(0, {
                    "........",
                    "^^^^^^^^",
                    "^X^^^^X^",
                    "^^^^^^^^",
                    "^^^X^^^^",
                    "^^^^*^^^",
                    "cccccccc",
                });
    // 17: droppers stacked in columns.
    pack.emplace_back(16, 14, 8, 2)
        .Plain(19, 2)
        .Bonuses({17, 8, 0})
        .Art(0, {
                    "........",
                    "D..D..D.",
                    "D..D..D.",
                    "pppppppp",
                    "pmmmmmmm",
                    "pmm*mmmm",
                });
    // 18: switch rows behind glass, layer upon layer.
    pack.emplace_back(18, 14, 9, 7)
        .Plain(20, 3)
        .Bonuses({23, 20, 4})
        .Art(0,
             {
                 ".........",
                 "]kkkkkkkk",
                 "]mmmmmmmm",
                 "]kkkkkkkk",
                 "mmmm*mmmm",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    ":::::::::",
                });
    // 19: a generator nest with explosive walls.
    pack.emplace_back(18, 15, 10, 5)
        .Plain(21, 4)
        .Bonuses({27, 13, 5})
        .Art(0, {
                    ".........",
                    ".........",
                    "XXXXXXXXX",
                    "XE.....E.",
                    "XE.....E.",
                    "X........",
                    "ggggggggg",
                    "ggg*ggggg",
                });
    // 20: droppers on explosive shelves.
    pack.emplace_back(18, 15, 11, 0)
        .Plain(22, 5)
        .Bonuses({26, 21, 12})
        .Art(0, {
                    ".........",
                    ".D...D...",
                    ".X...X...",
                    ".........",
                    "..D...D..",
                    "..Z...Z..",
                    "bbbbbbbbb",
                    "bbbb*bbbb",
                });
    // 21: a clockwork of switches, sliders and spinners.
    pack.emplace_back(18, 15, 12, 10)
        .Plain(23, 6)
        .Bonuses({28, 28, 28, 24})
        .Art(0, {
                    ".........",
                    "+.+.+.+.+",
                    "]uuuuuuuu",
                    ">nnnnnnnn",
                    "]uuuuuuuu",
                    "nnnn*nnnn",
                });
    // 22: two generators behind indestructible teeth.
    pack.emplace_back(18, 15, 13, 3)
        .Plain(24, 7)
        .Bonuses({19, 25, 9})
        .Art(0, {
                    ".........",
                    ".E.......",
                    ".E.......",
                    "#.#.#.#.#",
                    "aaaaaaaaa",
                    "aaaa*aaaa",
                    "wwwwwwwww",
                });
    // 23: the cascade: droppers, explosives and layers.
    pack.emplace_back(18, 16, 14, 8)
        .Plain(25, 0)
        .Bonuses({1, 3, 22})
        .Art(0,
             {
                 ".........",
                 "D.D.D.D.D",
                 "XrrrrrrrX",
                 "rrrr*rrrr",
                 "ooooooooo",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".yyyyyyyy",
                    ".yyyyyyyy",
                });
    // 24: generators and switch rows.
    pack.emplace_back(18, 16, 15, 6)
        .Plain(26, 1)
        .Bonuses({15, 10, 23})
        .Art(0, {
                    ".........",
                    "E........",
                    "E........",
                    ".]tttttt.",
                    "]cccccccc",
                    "]tttt*ttt",
                    "ccccccccc",
                });
    // 25: finale: the great machine.
    pack.emplace_back(20, 16, 0, 2)
        .Plain(27, 2)
        .Bonuses({0, 13, 24, 27, 19})
        .Art(0,
             {
                 "..........",
                 "#E##D#####",
                 "#E........",
                 "#.]rrrrrrr",
                 "#.XooooXoo",
                 "#.]yyy*yyy",
                 "#.^^^^^^^^",
                 "..HHHHHHHH",
                 "..........",
                 "##........",
             })
        .Art(1, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "...:::::::",
                    "...:::::::",
                });
    // A level's place comes from the order of the statements alone: level 25 is pack[24], and
    // inserting a design shifts all later ones. The third constructor number steps by one per
    // level and wraps after 15, from 8 at level 1 through 15 at level 8 to 0 at level 9. Plain's
    // second argument wraps after 7 in the same way, so an insertion also breaks both runs.
    // Bonuses may list a number more than once, as level 21 does with 28. Each 'E' is drawn as two
    // cells, one above the other, so move or delete them as a pair. Returning the local moves or
    // elides the vector instead of copying the designs.
    return pack;
}

}  // namespace datagen
