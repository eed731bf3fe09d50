#pragma once
// The plain hit that a ball or a machine-gun bullet gives a block, and the kick it gives a slider.
struct Block;

struct PlainHit {
    bool destroyed = false;        // no hits left: collidable is 0, the caller bursts and drops
    Block* slider = nullptr;       // a struck slider, for KickSlider
    Block* switched_on = nullptr;  // a switch that this hit turned on, for its row
};

// One hit: an invisible smoke block (type 66) gains one, any other block loses one (a damaged smoke block
// retunes the smoke); a switch flips; indestructible blocks and generators flash; a one-cell block shows
// its hits in its passes; an invisible block shows. A block that keeps hits clinks.
PlainHit HitBlockPlainly(Block& block);
// The struck slider starts sliding: its path is probed sideways, and while it keeps hits its first
// cell moves one column in the grid. Returns how many blocks it destroyed; the caller removes them.
int KickSlider(Block& slider);
