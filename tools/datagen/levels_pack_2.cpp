// Pack 2, depth: designs of several layers whose front blocks fall back into play, blocks hidden
// behind them, smoking blocks, sliders that plough through their row, deep and spinning blocks.
#include "levels_packs.h"

namespace datagen {

// Builds its designs the same way as DesignPack1, one chain per level in playing order, but leans
// on layers and on keys of its own. The first argument of Art is the layer, and higher layers
// stand in front. A block several layers deep has to be drawn at the same cells on each layer it
// covers: the '@' pillars of level 7 appear in layers 0 and 1, the '4' rods of level 14 in layers
// 0 to 3. A digit means something only in the design that defines it, so levels 14 and 24 each
// define '4', with the same type 100 but different colours.
std::vector<LevelDesign> DesignPack2() {
    // Level 1 shows how the layers work together. Its '*' at column 5 of row 3 is mirrored to
    // column 6, and as the list holds a single kind, both carriers get bonus 8. Row 3 of layer 1,
    // "....ss", covers columns 4 to 7, so both carriers start out behind the front. The texture
    // set here is (n + 3) modulo 16 for level n, from 4 in level 1 to 15 in level 12 and then on
    // from 0; the texture row is n modulo 8. Level 12 alone passes true to Plain, and EncodeLevel
    // then writes its texture row 4 as 104.
    std::vector<LevelDesign> pack;
    // 1: two layers: a diamond with a front.
    pack.emplace_back(12, 10, 4, 2)
        .Plain(0, 1)
        .Bonuses({8})
        .Art(0,
             {
                 "......",
                 "....bb",
                 "...bbb",
                 "..bbb*",
                 "...bbb",
                 "....bb",
             })
        .Art(1, {
                    "......",
                    "......",
                    ".....s",
                    "....ss",
                    ".....s",
                });
    // 2: a ziggurat of three layers.
    pack.emplace_back(14, 11, 5, 8)
        .Plain(1, 2)
        .Bonuses({1, 18})
        .Art(0,
             {
                 ".......",
                 ".......",
                 "nnnnnnn",
                 "nnnnnnn",
                 "nnnnnnn",
                 "nnnnn*n",
             })
        .Art(1,
             {
                 ".......",
                 ".......",
                 ".......",
                 "..uuuuu",
                 "..uuuuu",
                 "..uuuuu",
             })
        .Art(2, {
                    ".......",
                    ".......",
                    ".......",
                    ".......",
                    "....yyy",
                    "....yyy",
                });
    // 3: invisible blocks hide behind the front layer and show when it is gone.
    pack.emplace_back(14, 11, 6, 9)
        .Plain(2, 3)
        .Bonuses({22, 13})
        .Art(0,
             {
                 ".......",
                 "^^^^^^^",
                 "^^^^^^^",
                 "^^^*^^^",
                 "ggggggg",
             })
        .Art(1, {
                    ".......",
                    "lllllll",
                    "lllllll",
                    "lllllll",
                });
    // 4: smoking blocks: a factory and its chimneys.
    pack.emplace_back(14, 12, 7, 1)
        .Plain(3, 4)
        .Bonuses({3, 11})
        .Art(0, {
                    ".......",
                    ".V...V.",
                    ".a...a.",
                    ".a...a.",
                    "aaaaaaa",
                    "awwwwww",
                    "aw:w:w*",
                    "awwwwww",
                });
    // 5: sliders plough through their row when hit.
    pack.emplace_back(14, 12, 8, 3)
        .Plain(4, 5)
        .Bonuses({5, 16})
        .Art(0, {
                    ".......",
                    "o......",
                    "oo.....",
                    "ooo....",
                    ">ooor..",
                    "ooo....",
                    "oo.....",
                    "o...*..",
                });
    // 6: turned two-hit blocks in front of a plain wall.
    pack.emplace_back(14, 12, 9, 0)
        .Plain(5, 6)
        .Bonuses({7, 10})
        .Art(0,
             {
                 ".......",
                 "ttttttt",
                 "ttttttt",
                 "ttt*ttt",
                 "ttttttt",
             })
        .Art(1, {
                    ".......",
                    "%.%.%.%",
                    ".%.%.%.",
                    "%.%.%.%",
                    ".%.%.%.",
                });
    // 7: spinning pillars two layers deep.
    pack.emplace_back(14, 12, 10, 5)
        .Plain(7, 7)
        .Bonuses({21, 6})
        .Art(0,
             {
                 ".......",
                 ".@.@.@.",
                 ".@.@.@.",
                 "kkkkkkk",
                 "mmm*mmm",
             })
        .Art(1, {
                    ".......",
                    ".@.@.@.",
                    ".@.@.@.",
                });
    // 8: deep blocks.
    pack.emplace_back(14, 12, 11, 7)
        .Plain(8, 0)
        .Key('1', OfType(71, 0xFF9C40C0))
        .Key('2', OfType(88, 0xFF4DD0E1))
        .Bonuses({0, 25})
        .Art(0,
             {
                 ".......",
                 "1111111",
                 "2222222",
                 "2222222",
                 "ppp*ppp",
             })
        .Art(1, {
                    ".......",
                    "1111111",
                    "2222222",
                    "2222222",
                });
    // 9: fiery smoking blocks take three hits.
    pack.emplace_back(16, 12, 12, 6)
        .Plain(9, 1)
        .Bonuses({20, 14})
        .Art(0,
             {
                 "........",
                 ".....r..",
                 "....rr.r",
                 "...rroro",
                 "..rrooyo",
                 ".rrFoyyy",
                 ".rroyy*y",
                 "..rooyyy",
             })
        .Art(1, {
                    "........",
                    "........",
                    "........",
                    "........",
                    "........",
                    "......yy",
                    "......yy",
                });
    // 10: sliders into a diamond with explosives.
    pack.emplace_back(16, 12, 13, 4)
        .Plain(10, 2)
        .Bonuses({4, 15})
        .Art(0, {
                    "........",
                    ".......b",
                    "......bb",
                    ".....bsX",
                    ">..bbsss",
                    "...bbs*s",
                    "....bbss",
                    ".....bbs",
                    "......bb",
                });
    // 11: a stepped pyramid four layers high.
    pack.emplace_back(16, 13, 14, 10)
        .Plain(11, 3)
        .Bonuses({23, 28, 28, 28})
        .Art(0,
             {
                 "........",
                 "........",
                 ".ggggggg",
                 ".ggggggg",
                 ".gg*gggg",
                 ".ggggggg",
                 ".ggggggg",
             })
        .Art(1,
             {
                 "........",
                 "........",
                 "........",
                 "..llllll",
                 "..llllll",
                 "..llllll",
             })
        .Art(2,
             {
                 "........",
                 "........",
                 "........",
                 "........",
                 "...yyyyy",
             })
        .Art(3, {
                    "........",
                    "........",
                    "........",
                    "........",
                    ".....*ww",
                });
    // 12: the second block atlas, in a mosaic.
    pack.emplace_back(14, 12, 15, 2)
        .Plain(12, 4, true)
        .Bonuses({17, 2})
        .Art(0,
             {
                 ".......",
                 "rrooyyl",
                 "rooyyll",
                 "ooyyllg",
                 "oyyllgg",
                 "yyllg*g",
             })
        .Art(1, {
                    ".......",
                    ".......",
                    ".......",
                    "......:",
                    ".....::",
                });
    // 13: a glass front before coloured layers.
    pack.emplace_back(16, 13, 0, 9)
        .Plain(13, 5)
        .Bonuses({26, 12})
        .Art(0,
             {
                 "........",
                 "pppppppp",
                 "pmmmmmmm",
                 "pmkkkkkk",
                 "pmkk*kkk",
             })
        .Art(1,
             {
                 "........",
                 "pppppppp",
                 "pmmmmmmm",
             })
        .Art(2, {
                    "........",
                    "::::::::",
                    "::::::::",
                    "::::::::",
                    "::::::::",
                });
    // 14: spinning rods four layers deep.
    pack.emplace_back(14, 12, 1, 3)
        .Plain(16, 6)
        .Key('4', OfType(100, 0xFFFFD040))
        .Bonuses({24, 9})
        .Art(0,
             {
                 ".......",
                 ".4.4.4.",
                 "aaaaaaa",
                 "aaa*aaa",
             })
        .Art(1,
             {
                 ".......",
                 ".4.4.4.",
             })
        .Art(2,
             {
                 ".......",
                 ".4.4.4.",
             })
        .Art(3, {
                    ".......",
                    ".4.4.4.",
                });
    // 15: large slabs.
    pack.emplace_back(16, 13, 2, 0)
        .Plain(17, 7)
        .Key('3', OfType(165, 0xFF64B5F6))
        .Key('5', OfType(167, 0xFFFB8C00))
        .Bonuses({1, 27})
        .Art(0, {
                    "........",
                    ".333.555",
                    ".333.555",
                    ".333.555",
                    ".....555",
                    "cccc*ccc",
                });
    // 16: a hidden pyramid behind a smoking front.
    pack.emplace_back(16, 13, 3, 8)
        .Plain(18, 0)
        .Bonuses({13, 22, 3})
        .Art(0,
             {
                 "........",
                 "....^^^^",
                 "...^^^^^",
                 "..^^^*^^",
                 ".^^^^^^^",
             })
        .Art(1,
             {
                 "........",
                 "....aaaa",
                 "...aVaaa",
                 "..aaaaaa",
                 ".aaaaaaa",
             })
        .Art(2, {
                    "........",
                    "........",
                    "....wwww",
                    ".....www",
                });
    // 17: sliders on the front layer fall into their rows.
    pack.emplace_back(16, 13, 4, 1)
        .Plain(19, 1)
        .Bonuses({0, 18})
        .Art(0,
             {
                 "........",
                 "gg......",
                 "ggg.....",
                 "tggg....",
                 "ttggg...",
                 "tttgg*gg",
                 "ttttgggg",
             })
        .Art(1, {
                    "........",
                    ">.......",
                    "........",
                    "........",
                    "<.......",
                });
    // 18: cubes of two layers in a checker.
    pack.emplace_back(16, 14, 5, 5)
        .Plain(20, 2)
        .Key('6', OfType(85, 0xFFE53935))
        .Key('7', OfType(92, 0xFFF4F4F4))
        .Bonuses({11, 21})
        .Art(0,
             {
                 "........",
                 "6.7.6.7.",
                 "6.7.6.7.",
                 ".7.6.7.6",
                 ".7.6.7.6",
                 "kkk*kkkk",
             })
        .Art(1, {
                    "........",
                    "6.7.6.7.",
                    "6.7.6.7.",
                    ".7.6.7.6",
                    ".7.6.7.6",
                });
    // 19: a house: roof of turned blocks, walls of two hits, glass windows, smoke from the chimney.
    pack.emplace_back(16, 14, 6, 7)
        .Plain(21, 3)
        .Bonuses({14, 7, 16})
        .Art(0, {
                    "..V.....",
                    "..n....%",
                    "..n...%%",
                    ".....%%%",
                    "....%%%%",
                    "...%%%%%",
                    "..OOOOOO",
                    "..OO::OO",
                    "..OO::OO",
                    "..OOOO*O",
                });
    // 20: towers of three layers with spinning tops.
    pack.emplace_back(16, 14, 7, 10)
        .Plain(22, 4)
        .Bonuses({28, 28, 28, 15})
        .Art(0,
             {
                 "........",
                 "........",
                 "ss..ss..",
                 "ss..ss..",
                 "ss..ss..",
                 "ss..s*..",
                 "bbbbbbbb",
             })
        .Art(1,
             {
                 "........",
                 "........",
                 "ss..ss..",
                 "ss..ss..",
                 "ss..ss..",
             })
        .Art(2, {
                    "........",
                    "++..++..",
                    "ss..ss..",
                    "ss..ss..",
                });
    // 21: a hidden maze behind a glass front.
    pack.emplace_back(18, 14, 8, 2)
        .Plain(23, 5)
        .Bonuses({19, 13})
        .Art(0,
             {
                 ".........",
                 "^^^^^^^^^",
                 "^.......^",
                 "^.^^^^^.^",
                 "^.^*..^.^",
                 "^.^...^..",
             })
        .Art(1, {
                    ".........",
                    ":::::::::",
                    ":::::::::",
                    ":::::::::",
                });
    // 22: smoke and sliders over water.
    pack.emplace_back(18, 14, 9, 4)
        .Plain(24, 6)
        .Bonuses({20, 6, 12})
        .Art(0,
             {
                 ".........",
                 "~~~~~~~~~",
                 "~iiiiiiii",
                 ">iiiVi*ii",
                 "~iiiiiiii",
                 "~~~~~~~~~",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    ".FFFFFFFF",
                });
    // 23: a staircase of layers, each one a colour.
    pack.emplace_back(16, 14, 10, 6)
        .Plain(25, 7)
        .Bonuses({17, 25, 1})
        .Art(0,
             {
                 "........",
                 "rrrrrrrr",
                 "rrrrrrrr",
                 "rrrrrrrr",
                 "rrr*rrrr",
                 "rrrrrrrr",
                 "rrrrrrrr",
             })
        .Art(1,
             {
                 "........",
                 "........",
                 ".ooooooo",
                 ".ooooooo",
                 ".ooooooo",
                 ".ooooooo",
                 ".ooooooo",
             })
        .Art(2,
             {
                 "........",
                 "........",
                 "........",
                 "..yyyyyy",
                 "..yyyyyy",
                 "..yyyyyy",
                 "..yyyyyy",
             })
        .Art(3, {
                    "........",
                    "........",
                    "........",
                    "........",
                    "...lllll",
                    "...lllll",
                    "...lllll",
                });
    // 24: pillars, rods and sliders.
    pack.emplace_back(18, 15, 11, 3)
        .Plain(26, 0)
        .Key('4', OfType(100, 0xFF43A047))
        .Bonuses({23, 4, 10})
        .Art(0,
             {
                 ".........",
                 ".@...4...",
                 ".@.......",
                 "HHHHHHHHH",
                 ">HHH*HHHH",
                 "JJJJJJJJJ",
             })
        .Art(1,
             {
                 ".........",
                 ".@...4...",
                 ".@.......",
             })
        .Art(2,
             {
                 ".........",
                 ".....4...",
             })
        .Art(3, {
                    ".........",
                    ".....4...",
                });
    // 25: finale: a citadel of many layers.
    pack.emplace_back(18, 15, 12, 9)
        .Plain(27, 1)
        .Bonuses({24, 3, 13, 22, 19})
        .Art(0,
             {
                 ".........",
                 "^^^^^^^^^",
                 "^AAAAAAAA",
                 "^AVAAAAAA",
                 "^AAAA*AAA",
                 ">AAAAAAAA",
                 "%%%%%%%%%",
             })
        .Art(1,
             {
                 ".........",
                 ".........",
                 ".bbbbbbbb",
                 ".bbbbbbbb",
                 ".bbbbbbbb",
                 ".bbbbbbbb",
             })
        .Art(2,
             {
                 ".........",
                 ".........",
                 ".........",
                 "..sssssss",
                 "..sssssss",
             })
        .Art(3, {
                    ".........",
                    ".........",
                    ".........",
                    ".........",
                    "...FFFFFF",
                });
    // Bonuses are dealt layer by layer, so adding a '*' to a back layer shifts the kinds of the
    // layers in front of it. In level 11 the carriers of layer 0, at columns 3 and 12, take 23 and
    // 28 before those of layer 3, at columns 5 and 10, take the other two 28s. In the finale both
    // carriers are in layer 0, at columns 5 and 12, and get 24 and 3. Blocks with keys of their
    // own need runs that their size divides evenly: in level 15 the mirrored "555" joins into a
    // run six columns wide and four rows high.
    return pack;
}

}  // namespace datagen
