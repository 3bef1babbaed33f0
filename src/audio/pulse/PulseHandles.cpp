#include "audio/pulse/PulseHandles.hpp"

namespace plinkhaven {

void stopAndFreeLoop(pa_threaded_mainloop* loop) {
  pa_threaded_mainloop_stop(loop);
  pa_threaded_mainloop_free(loop);
}

void disconnectContext(pa_context* context) {
  pa_context_set_state_callback(context, nullptr, nullptr);
  pa_context_set_subscribe_callback(context, nullptr, nullptr);
  pa_context_disconnect(context);
  pa_context_unref(context);
}

void disconnectStream(pa_stream* stream) {
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  pa_stream_set_write_callback(stream, nullptr, nullptr);
  pa_stream_set_moved_callback(stream, nullptr, nullptr);
  pa_stream_set_underflow_callback(stream, nullptr, nullptr);
  pa_stream_disconnect(stream);
  pa_stream_unref(stream);
}

void cancelOperation(pa_operation* operation) {
  pa_operation_cancel(operation);
  pa_operation_unref(operation);
}

}  // namespace plinkhaven
