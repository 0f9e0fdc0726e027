#pragma once

// The program's web engine, which the embedded browsers run on.
namespace WebEngineStart {

// Before the application object: the engine's switches (its sandbox off when the program
// runs as root, where it cannot start; no GPU), then the engine as the browsers' maker.
void Prepare();

} // namespace WebEngineStart
