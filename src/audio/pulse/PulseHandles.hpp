// libpulse's objects as owned handles. Each goes the way libpulse needs, with the mainloop lock held
// (the mainloop itself without it): a context or stream has its callbacks cleared, so none arrives
// afterwards, and is disconnected before its last reference goes.
#pragma once

#include "common/CHandle.hpp"

#include <pulse/pulseaudio.h>

namespace plinkhaven {

/// Stops the mainloop's thread, then frees the mainloop.
void stopAndFreeLoop(pa_threaded_mainloop* loop);
void disconnectContext(pa_context* context);
void disconnectStream(pa_stream* stream);
/// Cancels a pending operation, so its callback never runs, and lets go of it.
void cancelOperation(pa_operation* operation);

using PulseLoop = CHandle<pa_threaded_mainloop, &stopAndFreeLoop>;
using PulseContext = CHandle<pa_context, &disconnectContext>;
using PulseStream = CHandle<pa_stream, &disconnectStream>;
using PulseProplist = CHandle<pa_proplist, &pa_proplist_free>;
/// An operation whose callback points at its owner: cancelled when it goes unanswered.
using PulseQuestion = CHandle<pa_operation, &cancelOperation>;
/// An operation only let go: whatever it does still happens.
using PulseOperation = CHandle<pa_operation, &pa_operation_unref>;

}  // namespace plinkhaven
