// What happens when the X display fails under the window. Xlib's own handlers end the process with exit(), whose
// exit handlers then close the window over the dead connection and wait for a reply that never comes.
#pragma once

namespace stage {

// From now on a lost X connection, or a request the X server refused, ends the process at once: one line on
// stderr and status 255, no exit handler and no further X call. Safe to call more than once.
void takeOverX11Errors();

} // namespace stage
