#include "audio/pulse/PulseEvents.hpp"

namespace plinkhaven {

bool isConfigurationChange(const PulseEvent& event, const FollowState& state) {
  switch (event.kind) {
    case PulseEvent::Kind::StreamMoved:
      return true;
    case PulseEvent::Kind::StreamFailed:
    case PulseEvent::Kind::ContextFailed:
      return event.afterReady;
    case PulseEvent::Kind::ServerChanged:
      return state.followsDefault && !event.defaultSink.empty() && event.defaultSink != state.defaultSink;
    case PulseEvent::Kind::SinkRemoved:
      return event.sinkIndex == state.ourSink;
    case PulseEvent::Kind::SinkChanged:
      return false;
  }
  return false;
}

}  // namespace plinkhaven
