// Pack 4, mastery: large fields and pictures built from every kind of block at once, with deep
// layers, hidden blocks, machinery and enemies together.
#include "levels_packs.h"

namespace datagen {

// Assembles the largest and deepest designs as a list, one chained statement per level, with up to
// six Art layers on a single field. Most pictures hold the left half of the field, so the last
// character of a row sits at the centre. For the 19-wide levels half is rounded up to 10
// characters, the tenth being the middle column, while the dragon of level 5 has no symmetry and
// spells out all 20. Levels that need a block outside the shared characters bind one with Key
// before the Art calls that use it. The finished list is returned in the order of the numbered
// notes.
std::vector<LevelDesign> DesignPack4() {
    // Key bindings belong to one level's chain: '4' is bound in both level 6 and level 24, with
    // the same type number but a different second value. A block that runs through several layers
    // has to be repeated at the same row and column in each. In level 6 the '4' stands in the
    // fourth row, eighth column, of layers 0 to 3, and in level 24 in the eighth row, sixth
    // column, again in all four. Level 14 repeats its cubes on layer 1 but not the bottom row
    // "aaaaaa*aa", which stays one layer deep. Shifting one layer's picture alone would pull such
    // stacks apart.
    std::vector<LevelDesign> pack;
    // 1: the invader.
    pack.emplace_back(19, 14, 12, 2)
        .Plain(0, 3)
        .Bonuses({1, 8})
        .Art(0,
             {
                 "..........",
                 "......l...",
                 ".......l..",
                 "......LLLL",
                 ".....LL*LL",
                 "....LLLLLL",
                 "....L.LLLL",
                 "....L.L...",
                 ".......ll.",
             })
        .Art(1, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    ".......r..",
                });
    // 2: the rocket, with smoke at its engines.
    pack.emplace_back(18, 16, 13, 10)
        .Plain(1, 0)
        .Bonuses({10, 3, 18})
        .Art(0,
             {
                 ".........",
                 "........w",
                 ".......ww",
                 ".......::",
                 ".......ww",
                 "......www",
                 "......wrr",
                 "......w*r",
                 "......www",
                 ".....rwww",
                 "....rrwww",
                 "....r.VVV",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    "........a",
                    "........a",
                });
    // 3: the castle: indestructible battlements, switch rows for gates, a generator keep.
    pack.emplace_back(20, 16, 14, 0)
        .Plain(2, 1)
        .Bonuses({0, 13, 22})
        .Art(0, {
                    "..........",
                    "A.A.....E.",
                    "AAA.....E.",
                    "AAA.......",
                    "]aaaaaaaaa",
                    "Aaa:aa:aaa",
                    "Aaaaaaaaaa",
                    "]aaaa*aaaa",
                    "##aa......",
                });
    // 4: a whirlpool of water around a hidden core.
    pack.emplace_back(18, 15, 15, 4)
        .Plain(3, 2)
        .Bonuses({22, 20, 17})
        .Art(0,
             {
                 ".........",
                 "..~~~~~~~",
                 ".~~ssssss",
                 "~~s~~~~~~",
                 "~s~~^^^^^",
                 "~s~^^**^^",
                 "~s~~^^^^^",
                 ".~s~~~~~~",
                 "..~ssssss",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    ".....::::",
                    "....:::::",
                    ".....::::",
                });
    // 5: the dragon, breathing fire.
    pack.emplace_back(20, 15, 0, 6)
        .Plain(4, 3)
        .Bonuses({3, 3, 28, 14})
        .Art(0, {
                    "....................",
                    "...GG...............",
                    "..GGGG..........FF..",
                    ".GG*GGG.......FFFF..",
                    "..GGGGGG....GGGG....",
                    "....GGGGGGGGGGGGG...",
                    "...GGGGGGGGGGGGGGG..",
                    "..GGG.GGGGGG...GGG..",
                    "..G...G....G.....G..",
                    "XX..................",
                });
    // 6: the clock tower: rods, spinners and switches.
    pack.emplace_back(18, 16, 1, 8)
        .Plain(5, 4)
        .Key('4', OfType(100, 0xFFFFC030))
        .Bonuses({21, 26, 24})
        .Art(0,
             {
                 ".........",
                 "......+++",
                 "......uuu",
                 "......u4u",
                 "......uuu",
                 "......]nn",
                 "......nnn",
                 "......]n*",
                 "......nnn",
             })
        .Art(1,
             {
                 ".........",
                 ".........",
                 ".........",
                 ".......4.",
             })
        .Art(2,
             {
                 ".........",
                 ".........",
                 ".........",
                 ".......4.",
             })
        .Art(3, {
                    ".........",
                    ".........",
                    ".........",
                    ".......4.",
                });
    // 7: rings of three hits, two hits and explosives.
    pack.emplace_back(18, 15, 2, 3)
        .Plain(7, 5)
        .Bonuses({4, 25, 13})
        .Art(0, {
                    ".........",
                    "...HHHHHH",
                    "..HJJJJJJ",
                    ".HJRRRRRR",
                    ".HJRXXXXX",
                    ".HJRX**..",
                    ".HJRXXXXX",
                    ".HJRRRRRR",
                    "..HJJJJJJ",
                    "...HHHHHH",
                });
    // 8: a hive of generators and invisible cells.
    pack.emplace_back(20, 16, 3, 9)
        .Plain(8, 6)
        .Bonuses({15, 11, 23})
        .Art(0, {
                    "..........",
                    "E...E.....",
                    "E...E.....",
                    "..........",
                    "^^^^^^^^^^",
                    "^yy^yy^yy^",
                    "^yy^y*^yy^",
                    "^^^^^^^^^^",
                    "..........",
                    "...#......",
                });
    // 9: the deep vault: six layers to dig through.
    pack.emplace_back(16, 14, 4, 7)
        .Plain(9, 7)
        .Bonuses({24, 23, 18, 13})
        .Art(0,
             {
                 "........",
                 "........",
                 "..HHHHHH",
                 "..Hu*uuu",
                 "..Huuu*u",
                 "..HHHHHH",
             })
        .Art(1,
             {
                 "........",
                 "........",
                 "..aaaaaa",
                 "..aaaaaa",
                 "..aaaaaa",
                 "..aaaaaa",
             })
        .Art(2,
             {
                 "........",
                 "........",
                 "..bbbbbb",
                 "..bbbbbb",
                 "..bbbbbb",
                 "..bbbbbb",
             })
        .Art(3,
             {
                 "........",
                 "........",
                 "...sssss",
                 "...sssss",
                 "...sssss",
                 "...sssss",
             })
        .Art(4,
             {
                 "........",
                 "........",
                 "........",
                 "....cccc",
                 "....cccc",
             })
        .Art(5, {
                    "........",
                    "........",
                    "........",
                    ".....www",
                    ".....www",
                });
    // 10: the conveyor: sliders, moving blocks and droppers.
    pack.emplace_back(20, 16, 5, 1)
        .Plain(10, 0)
        .Bonuses({6, 7, 9})
        .Art(0, {
                    "..........",
                    ".D...D....",
                    "oooooooooo",
                    ">ooooo*ooo",
                    "..........",
                    "(.........",
                    "..........",
                    "yyyyyyyyyy",
                    ">yyyyyyyyy",
                });
    // 11: stained glass cathedral.
    pack.emplace_back(19, 17, 6, 10)
        .Plain(11, 1)
        .Bonuses({16, 12, 2})
        .Art(0, {
                    "..........",
                    ".........#",
                    "........#:",
                    ".......#::",
                    "......#:::",
                    ".....#::;:",
                    "....#::;;;",
                    "...#:::;*;",
                    "...#::::;:",
                    "...#::::::",
                    "...#:::~~~",
                    "...#:::~~~",
                    "..........",
                    ".....]kkkk",
                });
    // 12: the reactor: a core of explosives under glass with smoking vents.
    pack.emplace_back(18, 16, 7, 6)
        .Plain(12, 2)
        .Bonuses({27, 3, 22})
        .Art(0,
             {
                 ".........",
                 "..V.....V",
                 ".........",
                 "...FFFFFF",
                 "...FXXXXX",
                 "...FX*ZZZ",
                 "...FXZ...",
                 "...FXZ...",
                 "...FFFFFF",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    "....:::::",
                    "....:::::",
                });
    // 13: the labyrinth: indestructible walls with breakable doors.
    pack.emplace_back(20, 18, 8, 5)
        .Plain(13, 3)
        .Bonuses({19, 13, 1})
        .Art(0, {
                    "..........",
                    "#########.",
                    "#.........",
                    "#.#######r",
                    "#.#.......",
                    "#.#.#####.",
                    "#.#.#*....",
                    "#.#.#...##",
                    "#.#.#.....",
                    "#...#.....",
                    "#####.###.",
                    "..........",
                });
    // 14: a tower of cubes, each two layers deep.
    pack.emplace_back(18, 16, 9, 2)
        .Plain(16, 4)
        .Key('6', OfType(85, 0xFFE53935))
        .Key('7', OfType(87, 0xFFFDD835))
        .Key('8', OfType(94, 0xFF2160E0))
        .Bonuses({26, 21, 10})
        .Art(0,
             {
                 ".........",
                 "........6",
                 "........6",
                 ".......77",
                 ".......77",
                 "......888",
                 "......888",
                 ".....6666",
                 ".....6666",
                 "aaaaaa*aa",
             })
        .Art(1, {
                    ".........",
                    "........6",
                    "........6",
                    ".......77",
                    ".......77",
                    "......888",
                    "......888",
                    ".....6666",
                    ".....6666",
                });
    // 15: the storm: switch rows crossing layers of hidden blocks.
    pack.emplace_back(20, 16, 10, 8)
        .Plain(17, 5)
        .Bonuses({14, 28, 28, 28})
        .Art(0,
             {
                 "..........",
                 "]^^^^^^^^^",
                 "]iiiiiiiii",
                 "]^^^^^^^^^",
                 "]iiii*iiii",
                 "]^^^^^^^^^",
             })
        .Art(1, {
                    "..........",
                    "..........",
                    ".bbbbbbbbb",
                    "..........",
                    ".bbbbbbbbb",
                });
    // 16: a pair of generators behind an explosive curtain.
    pack.emplace_back(20, 16, 11, 4)
        .Plain(18, 6)
        .Bonuses({5, 0, 15})
        .Art(0, {
                    "..........",
                    ".E........",
                    ".E........",
                    "..........",
                    "ZZZZZZZZZZ",
                    "TTTTTTTTTT",
                    "tttt*ttttt",
                    "cccccccccc",
                });
    // 17: the butterfly, glass wings on two layers.
    pack.emplace_back(19, 16, 12, 7)
        .Plain(19, 7)
        .Bonuses({25, 1, 16})
        .Art(0,
             {
                 "..........",
                 ".mm......n",
                 "mkkm.....n",
                 "mk::m...pp",
                 "mk:::m..pp",
                 ".mk::mm.p*",
                 "..mmmmm.pp",
                 "..mk::m.pp",
                 ".mk::m..pp",
                 ".mkm.....p",
                 "..m.......",
             })
        .Art(1, {
                    "..........",
                    "..........",
                    ".kk.......",
                    ".k:.......",
                    ".k::......",
                    "..k:......",
                });
    // 18: the mine: droppers above tunnels, with indestructible props.
    pack.emplace_back(20, 17, 13, 3)
        .Plain(20, 0)
        .Bonuses({12, 17, 22})
        .Art(0, {
                    "..........",
                    "DnnnDnnnDn",
                    "nnnnnnnnnn",
                    "n#n#n#n#nn",
                    "n.n.n.n.n.",
                    "n.n.n*n.n.",
                    "nnnnnnnnnn",
                    "NNNNNNNNNN",
                    "..........",
                    "#.........",
                });
    // 19: the fountain: water rising in layers over sliders.
    pack.emplace_back(18, 17, 14, 9)
        .Plain(21, 1)
        .Bonuses({20, 11, 23})
        .Art(0,
             {
                 ".........",
                 "........~",
                 ".......~~",
                 "......~~~",
                 ".....~~~~",
                 "...~~~~~~",
                 "..~~~~*~~",
                 "aaaaaaaaa",
                 ">AAAAAAAA",
                 "aaaaaaaaa",
             })
        .Art(1,
             {
                 ".........",
                 ".........",
                 ".........",
                 "........~",
                 ".......~~",
                 "......~~~",
                 ".....~~~~",
             })
        .Art(2, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    "........~",
                    "........~",
                });
    // 20: the skull: hidden teeth, explosive eyes.
    pack.emplace_back(18, 17, 15, 0)
        .Plain(22, 2)
        .Bonuses({27, 24, 13})
        .Art(0, {
                    ".........",
                    "....WWWWW",
                    "...WWWWWW",
                    "..WWWWWWW",
                    "..WXXXWWW",
                    "..WX**WWW",
                    "..WXXXWWW",
                    "..WWWWW.W",
                    "...WWW...",
                    "....W^^^^",
                    "....W^W^W",
                    ".....WWWW",
                });
    // 21: the city at night: towers of layers, with droppers on the roofs.
    pack.emplace_back(20, 18, 0, 10)
        .Plain(23, 3)
        .Bonuses({14, 18, 7})
        .Art(0,
             {
                 "..........",
                 "..........",
                 ".D......D.",
                 ".i......p.",
                 ".i..D...p.",
                 ".i..b...p.",
                 ".i..b.*.p.",
                 ".i..b.s.p.",
                 "iiiibbsspp",
                 "ssssssssss",
             })
        .Art(1, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    ":::::::::.",
                    "::::::::::",
                });
    // 22: the gauntlet: generators, switch rows and hidden blocks.
    pack.emplace_back(20, 18, 1, 5)
        .Plain(24, 4)
        .Bonuses({28, 28, 28, 19, 22})
        .Art(0, {
                    "..........",
                    "....E.....",
                    "....E.....",
                    "..........",
                    "]rrrrrrrrr",
                    "]^^^^^^^^^",
                    "]ooooooooo",
                    "]^^^^*^^^^",
                    "..........",
                    "HHHHHHHHHH",
                });
    // 23: the crystal: layers of glass and hits around a smoking heart.
    pack.emplace_back(19, 18, 2, 1)
        .Plain(25, 5)
        .Bonuses({3, 1, 25, 13})
        .Art(0,
             {
                 "..........",
                 ".........s",
                 "........ss",
                 ".......sCC",
                 "......sCJJ",
                 ".....sCJHF",
                 "......sCJJ",
                 ".......sCC",
                 "........ss",
                 ".........s",
             })
        .Art(1,
             {
                 "..........",
                 "..........",
                 "..........",
                 "........::",
                 ".......:::",
                 "......::::",
                 ".......:::",
                 "........::",
             })
        .Art(2, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    ".........*",
                    "........;;",
                    ".........*",
                });
    // 24: the fortress of everything.
    pack.emplace_back(20, 19, 3, 6)
        .Plain(26, 6)
        .Key('4', OfType(100, 0xFFE040A0))
        .Bonuses({0, 27, 24, 23, 13})
        .Art(0,
             {
                 "..........",
                 ".+.+.+.+.E",
                 ".........E",
                 "##D###D##.",
                 "..u...u...",
                 "]XuuuuuuuX",
                 "]uHHHHHHHu",
                 "]uH^^4^*^H",
                 ".uHHHHHHHu",
                 "..........",
                 "(.........",
                 "..........",
                 "..~~~~~~~~",
             })
        .Art(1,
             {
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 ".....4....",
             })
        .Art(2,
             {
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 ".....4....",
             })
        .Art(3, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    ".....4....",
                });
    // 25: the last stand: the largest field, every kind of block, four layers deep.
    pack.emplace_back(20, 20, 4, 9)
        .Plain(27, 7)
        .Bonuses({19, 13, 24, 3, 1, 22})
        .Art(0,
             {
                 "..........",
                 "#E#+#D#+#.",
                 "#E#.#.#.#.",
                 "].RRRRRRRR",
                 "]XoooVoooX",
                 "]OOOOOOOOO",
                 ">^^^^*^^^^",
                 "HHHHHHHHHH",
                 "JJJJJJJJJJ",
                 "%%%%%%%%%%",
                 "~~~~~~~~~~",
                 "..........",
                 "(.........",
                 "..........",
                 "..&&&&&&&&",
             })
        .Art(1,
             {
                 "..........",
                 "..........",
                 "..........",
                 ".yyyyyyyyy",
                 ".yyyyyyyyy",
                 ".yyyyyyyyy",
                 ".yyyyyyyyy",
                 ".:::::::::",
             })
        .Art(2,
             {
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "..gggggggg",
                 "..gggggggg",
             })
        .Art(3,
             {
                 "..........",
                 "..........",
                 "..........",
                 "..........",
                 "...@@@@@@@",
                 "...@@@@@@@",
             })
        .Art(4, {
                    "..........",
                    "..........",
                    "..........",
                    "..........",
                    "...@@@@@@@",
                    "...@@@@@@@",
                });
    // The list's order is the level order, so level 1 is pack[0] and level 25 is pack[24]. The
    // third constructor number climbs by one per level and wraps from 15 to 0, as between levels 4
    // and 5; adding or swapping designs means renumbering to keep that run. Every level has at
    // least one '*' in its art. In level 23 the '*' cells are on layer 2, under the glass of layer
    // 1, so changing layer 0 there leaves them in place. Rows must stay equally long within a
    // level, whichever layer they are on, or the columns stop matching.
    return pack;
}

}  // namespace datagen
