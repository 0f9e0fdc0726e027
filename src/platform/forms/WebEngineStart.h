#pragma once

#include <QString>

// The program's web engine, which the embedded browsers run on. It is a module of its own
// (the web engine's libraries are large): loaded when the first browser is made.
namespace WebEngineStart {

// Before the application object: the engine's switches (its sandbox off when the program
// runs as root, where it cannot start; no GPU) and the browsers' maker. `module`: the engine
// module's file; empty: the one beside the program.
void Prepare(const QString &module = QString());

} // namespace WebEngineStart
