// Xlib calls these with its display lock held and, for a lost connection, with no way back: the handlers only
// write their line and _exit. A refused request is treated the same way: Xlib's default ends the program on it too,
// through exit and the same exit handlers, and once the window was killed, a request about it that SDL sends on its
// second connection to the display is refused.
#include "stage/X11Errors.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace stage {

namespace {

int onConnectionLost(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    std::fprintf(stderr, "Error: lost the connection to the display %s\n", name != nullptr ? name : "");
    _exit(255);
}

int onRequestRefused(Display* display, XErrorEvent* error) {
    char reason[160] = "";
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    std::fprintf(stderr, "Error: the display refused a request (opcode %d): %s\n", int(error->request_code), reason);
    _exit(255);
}

} // namespace

void takeOverX11Errors() {
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onRequestRefused);
}

} // namespace stage
