#pragma once

#include <QString>

namespace benchmark {
class State;
}

// What every benchmark program runs in, so that it measures the same work on every machine:
// per-user folders of its own (nothing read from or left in the user's), the sample data
// packages as the program's folder, and no network. Every web request of the process and of
// the programs it starts goes to a stand-in on the loopback that answers at once with a
// failure and counts it; a benchmark that must not reach for the web checks the count.
namespace BenchEnvironment {

// Before the application object: the private folders and the web stand-in.
void Prepare();
// After it: the program folder is the build's folder, where the sample packages are written.
void UseSamplePackages();

// The folder of the sample packages (with a trailing slash).
QString PackageFolder();
// False, and the benchmark skipped with an error, when a sample package is missing.
bool RequireSamplePackages(benchmark::State &state);

// The web requests the stand-in has answered so far.
int WebRequests();
// Fails the benchmark when requests were made since `before`; reports them as a counter.
bool RequireNoWebRequests(benchmark::State &state, int before);

} // namespace BenchEnvironment
