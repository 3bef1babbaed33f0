// Whether the engine's output can sound: what its last start attempt found. Constants; any thread.
#pragma once

namespace plinkhaven {

enum class OutputStatus { Available, Unavailable };

}  // namespace plinkhaven
