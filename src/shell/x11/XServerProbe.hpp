// Whether an X server answers: on a display, asked before Qt's xcb platform is chosen (that
// platform aborts the process when it finds none), or on a connection already open, asked before
// the windows are torn down (each waits on the server, which may be frozen).
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace plinkhaven {

/// Opens and closes one connection to `display` (empty: $DISPLAY); true when it was accepted. Any thread.
bool xServerAnswers(const std::string& display);

/// One round trip on `connection`, waited for at most `budgetMs`; true when the server answered.
/// The connection may be read by another thread meanwhile (Qt's event reader). Any thread.
bool xServerAnswersWithin(xcb_connection_t* connection, int budgetMs);

}  // namespace plinkhaven
