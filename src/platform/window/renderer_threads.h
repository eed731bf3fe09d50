#pragma once
// How many threads a software GL renderer (Mesa's llvmpipe) draws with. By default it starts one per
// processor, and each scene it draws wakes them all. The game's own thread, the thread that shows the
// frames and the display server then compete with them for the processors; on this game's frames fewer
// renderer threads cost less CPU per frame and show frames as fast. A hardware driver ignores the setting.
namespace window {

// The processors the process may run on; 0 when unknown.
int ProcessorsAvailable();

// The renderer threads for a process that may run on `processors` processors; 0 leaves the driver's own
// choice.
int SoftwareRendererThreads(int processors);

// Sets the count for the driver, unless the user set one; only takes effect before the driver loads.
void ChooseSoftwareRendererThreads();

}  // namespace window
