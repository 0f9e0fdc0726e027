#pragma once

// The heap's set-up for the start: the start makes tens of thousands of rows and several
// buffers of a few megabytes on several threads. Kept in the heap rather than mapped and
// unmapped one by one (each unmapping interrupts every other thread of the process), and with
// the heap's free top kept for the next block. Once the start is over, the heap keeps blocks
// of a few megabytes at most and hands what it no longer uses back to the system.
namespace StartupHeap {

void Begin();
// Whether the heap's fresh pages are still being provided ahead (until End, at most a few
// seconds).
bool ProvidingPages();
// Returns at once; the unused memory is handed back on another thread.
void End();

} // namespace StartupHeap
