// Pack 1, first steps: plain rows, then one new kind of block every level or two: blocks that take two
// and three hits, large blocks, a second layer, glass, indestructible walls, explosives, moving
// blocks, water, spinning and swinging blocks and invisible ones, mixed together toward the end.
#include "levels_packs.h"

namespace datagen {

// Builds the pack as a list of designs in playing order, index 0 being level 1, so a design put in
// the middle renumbers those after it. Each emplace_back makes a design at the end of the vector
// and returns a reference to it, and the chained calls then fill in that element. The reference is
// not kept past the chain, which matters because the next emplace_back may move the elements. The
// result is still designs, not levels: the pictures become blocks in LevelDesign::Build, which
// throws on a malformed one.
std::vector<LevelDesign> DesignPack1() {
    // The constructor takes columns, rows, texture set and background, and Plain takes the block
    // type before the texture row. Level 1 is 12 columns wide, so its six-character rows are
    // mirrored, column c going to 11 - c. The '*' at column 2 therefore makes a second carrier at
    // column 9, and in reading order the left one gets bonus 8 and the right one bonus 1. A list
    // shorter than its carriers starts again: the four '*' of level 7, at columns 2, 3, 10 and 11,
    // get 20, 21, 20, 21, and both carriers of level 10 get 3.
    std::vector<LevelDesign> pack;
    // 1-3: plain blocks.
    pack.emplace_back(12, 10, 0, 0)
        .Plain(0, 0)
        .Bonuses({8, 1})
        .Art(0, {
                    "......",
                    "......",
                    "rrrrrr",
                    "oooooo",
                    "yy*yyy",
                    "llllll",
                });
    // Each row has to be 12 or 6 characters long, so the dots at its end count and cannot be
    // dropped. The last character of a half row meets its own mirror image: "...bbb" becomes one
    // run of six from column 3 to 8, while ".bsc*." leaves the two middle cells empty, with
    // carriers at columns 4 and 7 taking bonuses 3 and 18. For blocks wider than one cell it is
    // the joined run that gets split: the "====" of level 5 becomes eight cells, columns 3 to 10,
    // and so four blocks.
    pack.emplace_back(12, 10, 1, 2)
        .Plain(1, 1)
        .Bonuses({3, 18})
        .Art(0, {
                    "......",
                    "...bbb",
                    "..bsss",
                    ".bsccc",
                    ".bsc*.",
                    ".bsc..",
                    ".bs...",
                });
    // An odd width changes the mirroring: 13 columns need seven characters, and the seventh,
    // column 6, is the centre and its own mirror image. So "......p" is a single block and
    // ".....pm" is p, m, p at columns 5 to 7. The '*' stands in that centre column, which makes
    // one carrier, and it takes the first bonus, 1. Widening the field to 14 would still accept
    // these seven-character rows, but the centre would then be doubled, giving two blocks side by
    // side and two carriers.
    pack.emplace_back(13, 10, 2, 4)
        .Plain(2, 2)
        .Bonuses({1, 13})
        .Art(0, {
                    ".......",
                    "......p",
                    ".....pm",
                    "....pmk",
                    "...pmk*",
                    "..pmkkw",
                    ".pmkkww",
                });
    // 4: two hits (capitals).
    pack.emplace_back(12, 11, 3, 3)
        .Plain(3, 3)
        .Bonuses({5, 10, 11})
        .Art(0, {
                    "......",
                    "GGGGGG",
                    "gggggg",
                    "TTTTTT",
                    "tttttt",
                    "..*...",
                    "CCCCCC",
                    "cccccc",
                });
    // 5: blocks larger than one cell.
    pack.emplace_back(14, 12, 4, 5)
        .Plain(4, 4)
        .Bonuses({7, 25})
        .Art(0, {
                    ".......",
                    ".QQ====",
                    ".QQ|...",
                    "...|yy*",
                    "....yy.",
                    "==.....",
                    "QQ..oo.",
                    "QQ..oo.",
                });
    // 6: a second layer stands in front and falls back when the first is cleared.
    pack.emplace_back(12, 10, 5, 1)
        .Plain(5, 5)
        .Bonuses({2, 16})
        .Art(0,
             {
                 "......",
                 "nnnnnn",
                 "nuuuuu",
                 "nuaaaa",
                 "nuawww",
                 "nuaw*w",
             })
        .Art(1, {
                    "......",
                    "......",
                    "..oooo",
                    "..orrr",
                    "..or..",
                });
    // 7: glass.
    pack.emplace_back(14, 11, 6, 7)
        .Plain(0, 6)
        .Bonuses({20, 21})
        .Art(0, {
                    ".......",
                    "::::::.",
                    ":ssss:.",
                    ":s**s:.",
                    ":ssss:.",
                    "::::::.",
                    ".......",
                    "..:::::",
                });
    // 8: three hits.
    pack.emplace_back(14, 12, 7, 6)
        .Plain(7, 7)
        .Bonuses({0, 14})
        .Art(0, {
                    ".......",
                    "HHHHHHH",
                    "rrrrrrr",
                    "JJ...JJ",
                    "oo...oo",
                    "yy.*.yy",
                    "HHH.HHH",
                });
    // 9: indestructible walls with a way round them.
    pack.emplace_back(14, 12, 8, 8)
        .Plain(8, 0)
        .Bonuses({15, 4})
        .Art(0, {
                    ".......",
                    ".lllll.",
                    ".lgggl.",
                    ".lg*gl.",
                    ".lgggl.",
                    ".lllll.",
                    ".......",
                    "###....",
                });
    // 10: explosives take their neighbours with them.
    pack.emplace_back(14, 12, 9, 9)
        .Plain(9, 1)
        .Bonuses({3})
        .Art(0, {
                    ".......",
                    "ppppppp",
                    "pXppppX",
                    "ppppppp",
                    "iiiiiii",
                    "iiXiiii",
                    "iiiii*i",
                });
    // 11: blocks that move along their row.
    pack.emplace_back(14, 12, 10, 10)
        .Plain(10, 2)
        .Bonuses({8, 6})
        .Art(0, {
                    ".......",
                    "kkkkkkk",
                    "mmm*mmm",
                    ".......",
                    "(......",
                    ".......",
                    "......)",
                });
    // 12: water.
    pack.emplace_back(14, 12, 11, 4)
        .Plain(11, 3)
        .Bonuses({22, 17})
        .Art(0, {
                    ".......",
                    "~~~~~~~",
                    "~ttttt~",
                    "~tsssst",
                    "~ts*...",
                    "~ts....",
                    "~~~~~~~",
                });
    // 13: spinning and swinging blocks.
    pack.emplace_back(14, 12, 12, 3)
        .Plain(12, 4)
        .Bonuses({26, 10})
        .Art(0, {
                    ".......",
                    "+.+.+.+",
                    ".......",
                    "&&&&&&&",
                    "wwwwwww",
                    "aaa*aaa",
                });
    // 14: invisible blocks, found by hitting them or when nothing stands in front.
    pack.emplace_back(14, 12, 13, 2)
        .Plain(13, 5)
        .Bonuses({23, 9})
        .Art(0, {
                    ".......",
                    "^^^^^^^",
                    "^bbbbb^",
                    "^bsss*^",
                    "^bbbbb^",
                    "^^^^^^^",
                });
    // 15: a pyramid of three layers.
    pack.emplace_back(14, 12, 14, 0)
        .Plain(0, 6)
        .Bonuses({1, 18, 12})
        .Art(0,
             {
                 ".......",
                 ".......",
                 "..ooooo",
                 "..oyyyy",
                 "..oyrrr",
                 "..oyr*r",
                 "..oyrrr",
             })
        .Art(1,
             {
                 ".......",
                 ".......",
                 ".......",
                 "...yyyy",
                 "...yrrr",
                 "...yrkk",
                 "...yrrr",
             })
        .Art(2, {
                    ".......",
                    ".......",
                    ".......",
                    ".......",
                    "....rrr",
                    "....rkk",
                    "....rrr",
                });
    // 16: a fortress: two-hit walls, an indestructible gate post, glass windows.
    pack.emplace_back(16, 13, 15, 5)
        .Plain(1, 7)
        .Bonuses({0, 27, 13})
        .Art(0, {
                    "A.A.....",
                    "AAA.....",
                    "AAAaaaaa",
                    "AA:aa:aa",
                    "AAaaaaaa",
                    "AAaa*aaa",
                    "#Aaaa...",
                    "#A......",
                });
    // 17: a chain of explosives through three-hit blocks.
    pack.emplace_back(16, 13, 0, 6)
        .Plain(2, 0)
        .Bonuses({24, 5})
        .Art(0, {
                    "........",
                    "HHHHHHHH",
                    "HXrrrrrr",
                    "HrXooooo",
                    "HroXyyyy",
                    "Hroy*...",
                    "Hroy....",
                });
    // 18: moving blocks in a box of water.
    pack.emplace_back(16, 14, 1, 9)
        .Plain(3, 1)
        .Bonuses({21, 20})
        .Art(0, {
                    "........",
                    "~~~~~~~~",
                    "~ggggggg",
                    "~gllllll",
                    "~gl*....",
                    "........",
                    "(.......",
                    "........",
                    ".......)",
                });
    // 19: a heart of glass behind a red shell.
    pack.emplace_back(15, 13, 2, 1)
        .Plain(4, 2)
        .Bonuses({13, 1, 16})
        .Art(0, {
                    "........",
                    ".RRR...R",
                    "RrrrR.Rr",
                    "Rr:::RR:",
                    "Rr::::::",
                    ".Rr::*::",
                    "..Rr::::",
                    "...Rr:::",
                    "....Rr::",
                    ".....RrR",
                    "......R.",
                });
    // 20: mixed: invisible blocks behind a front layer, explosives among them.
    pack.emplace_back(16, 13, 3, 10)
        .Plain(5, 3)
        .Bonuses({15, 22, 3})
        .Art(0,
             {
                 "........",
                 "^^^^^^^^",
                 "^iiiiiii",
                 "^iXiiiii",
                 "^iiii*ii",
                 "^^^^^^^^",
             })
        .Art(1, {
                    "........",
                    "........",
                    ".sssssss",
                    ".sssssss",
                    ".sssssss",
                });
    // 21: a two-layer bridge over indestructible piers.
    pack.emplace_back(16, 14, 4, 7)
        .Plain(7, 4)
        .Bonuses({17, 26, 14})
        .Art(0,
             {
                 "........",
                 "UUUUUUUU",
                 "uuuuuuuu",
                 "........",
                 ".#...#..",
                 ".#...#..",
                 "........",
                 "======..",
             })
        .Art(1, {
                    "........",
                    "........",
                    "oooooooo",
                    "oooooooo",
                });
    // 22: the spinning crown.
    pack.emplace_back(16, 13, 5, 8)
        .Plain(8, 5)
        .Bonuses({28, 28, 28, 25})
        .Art(0,
             {
                 "........",
                 "+..+..+.",
                 "y..y..y.",
                 "yy.yy.yy",
                 "YYYYYYYY",
                 "YY*YYY*Y",
                 "yyyyyyyy",
             })
        .Art(1, {
                    "........",
                    "........",
                    "........",
                    "........",
                    ".oo.oo.o",
                });
    // 23: a garden of water, swings and moving blocks.
    pack.emplace_back(18, 14, 6, 4)
        .Plain(9, 6)
        .Bonuses({11, 21, 18})
        .Art(0, {
                    ".........",
                    "~~~~~~~~~",
                    "~ggglllll",
                    "~&&&&&&&&",
                    "~gg*ggggg",
                    ".........",
                    "(........",
                    ".........",
                    "QQ.......",
                    "QQ.......",
                });
    // 24: a tower of many layers.
    pack.emplace_back(16, 14, 7, 2)
        .Plain(10, 7)
        .Bonuses({23, 24, 13, 7})
        .Art(0,
             {
                 "........",
                 "........",
                 "....bbbb",
                 "....bsss",
                 "....bs*c",
                 "....bscc",
                 "....bscc",
                 "....HHHH",
             })
        .Art(1,
             {
                 "........",
                 "........",
                 "........",
                 "....ssss",
                 "....ssss",
                 "....ssss",
                 "....ssss",
             })
        .Art(2,
             {
                 "........",
                 "........",
                 "........",
                 "........",
                 "......cc",
                 "......cc",
             })
        .Art(3, {
                    "........",
                    "........",
                    "........",
                    "........",
                    ".......w",
                    ".......w",
                });
    // 25: finale: everything the pack brought in.
    pack.emplace_back(18, 15, 8, 3)
        .Plain(11, 0)
        .Bonuses({1, 3, 19, 13, 0})
        .Art(0,
             {
                 ".........",
                 "#########",
                 "HHHHHHHHH",
                 "rXrrrrXrr",
                 "::::::::.",
                 "^^^^*^^^^",
                 "~~~~~~~~~",
                 "&&&&&&&&&",
                 ".........",
                 "(........",
                 "#..#.....",
             })
        .Art(1, {
                    ".........",
                    ".........",
                    "ooooooooo",
                    "ooooooooo",
                });
    // Two settings follow the level number n through the whole pack and have to stay in the ranges
    // CheckLevel accepts: the texture set is (n - 1) modulo 16 and the texture row (n - 1) modulo
    // 8. Level 17 is thus back at set 0 and row 0, and the finale uses set 8 and row 0. Bonus
    // lists depend on position, so moving a '*' can hand its kind to another block: in level 22
    // the carriers stand at columns 2, 6, 9 and 13, and only the last gets 25. Any change to '#'
    // cells has to leave every block reachable, or CheckLevel rejects the level.
    return pack;
}

}  // namespace datagen
