// The 3-D keyboard switch, drawn from boxes and prisms and written as a binary glTF file. The same
// bytes on every run.
#pragma once

#include <string>

namespace plinkhaven::modelgen {

/// The whole file: "RootNode" with the five switch parts (each mesh in a child of its part) and
/// one extra label node that the viewer drops.
std::string switchModelGlb();

}  // namespace plinkhaven::modelgen
