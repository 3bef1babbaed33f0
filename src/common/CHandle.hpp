// An owned handle of a C library: a std::unique_ptr whose deleter is the library's destroy function,
// fixed in the type, so it is no bigger than the pointer. Move-only; the destroy function runs once,
// and never for null. Owned by whoever owns the object the handle stands for.
#pragma once

#include <concepts>
#include <memory>

namespace plinkhaven {

template <auto Destroy>
struct CDestroy {
  template <class T>
  requires std::invocable<decltype(Destroy), T*>
  void operator()(T* handle) const noexcept { Destroy(handle); }
};

/// `CHandle<pa_stream, &pa_stream_unref>`. Where the library needs more than one call to let an
/// object go (disconnect, then unref), `Destroy` is a function of ours that makes them in order.
template <class T, auto Destroy>
requires std::invocable<decltype(Destroy), T*>
using CHandle = std::unique_ptr<T, CDestroy<Destroy>>;

}  // namespace plinkhaven
