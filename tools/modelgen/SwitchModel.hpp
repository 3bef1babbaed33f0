// The 3-D keyboard switch as a binary glTF file, in centimetres: a dark chamfered bottom housing with
// its centre post and metal pins, a clear tapered top housing with the LED window and the stem's
// opening, the spring, the stem with its cross, and the contact leaves. The same bytes on every run.
#pragma once

#include <string>

namespace plinkhaven::modelgen {

/// The whole file: "RootNode" with the five switch parts (each mesh, one primitive per material, in
/// a child of its part) and one extra label node that the viewer drops.
std::string switchModelGlb();

}  // namespace plinkhaven::modelgen
