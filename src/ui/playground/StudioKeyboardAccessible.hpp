// What assistive tools see of the playground's on-screen keys, which are drawn by one item: the
// keyboard, a group per row named "Keyboard row N", and in each its keys as buttons named
// "Preview …" that press as a click does. Main thread.
#pragma once

namespace plinkhaven::ui {

class StudioKeyboardItem;

/// Makes the keyboard item answer for its rows and keys; once per process, any later call does
/// nothing.
void installStudioKeyboardAccessible();

/// Tells assistive tools that the focus moved to `keys`' focused key, as a button taking the focus
/// would; nothing while no tool listens.
void announceFocusedKey(StudioKeyboardItem& keys);

}  // namespace plinkhaven::ui
