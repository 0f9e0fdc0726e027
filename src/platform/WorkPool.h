#pragma once

class QThreadPool;

// The pool that the program's own background work runs in. Qt's raster engine splits tall
// fills of the window thread's paint into tasks on the global pool and waits for them: with
// our work there too, a paint on a machine with few cores waited for whole tasks of ours to
// end. This pool has as many threads as the global one; it is waited for when the
// application object ends, as the global one is.
namespace WorkPool {
QThreadPool *Instance();
} // namespace WorkPool
