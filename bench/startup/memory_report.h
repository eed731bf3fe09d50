#pragma once
// What is resident in this process: the totals of /proc/self/smaps_rollup and the largest mappings.

// Prints resident, anonymous and file-backed memory, and the `top` mappings by resident size.
void PrintResidentMemory(int top);
