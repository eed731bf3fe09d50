#pragma once
// The byte form of "HighScores.dat": for each row -1, the name's characters (each a signed byte widened
// to an int32), -2 and the score, all little-endian int32 values. The writer always writes ten rows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/high_score_table.h"

// Fills `table` from a file's bytes, rows best first (unsigned; equal scores in their file order); rows the
// file does not hold get `default_name` and "0". A `score` above 0 is then placed in the first row, from
// the top, whose score is lower, and `inserted_row` names it (-1 when none). Returns whether the bytes
// were damaged (cut, trailing, out of order, a lost row or score start, or anything the table has no room
// for).
bool ReadHighScores(HighScoreTable& table, const unsigned char* data, std::size_t size, std::uint32_t score,
                    const char* default_name);
// Every row as a missing file gives them, with `score` above 0 in row 0.
void DefaultHighScores(HighScoreTable& table, std::uint32_t score, const char* default_name);
std::vector<unsigned char> WriteHighScores(const HighScoreTable& table);
