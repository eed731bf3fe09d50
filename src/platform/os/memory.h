#pragma once
// Handing memory back to the system.

namespace os {

// Returns the allocator's free pages to the system: loading frees many large decoding buffers, whose
// pages would otherwise stay with the process.
void ReturnFreeMemory();

}  // namespace os
