// Asks a top-level window to close, as a window manager does when the user clicks its close box.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>
#include <memory>
#include <span>

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a display that failed to open is
// never closed.
struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// Xlib allocates the list of atoms, so it has to go back through XFree, not delete.
struct FreeAtoms {
  void operator()(Atom* atoms) const { XFree(atoms); }
};

bool AcceptsDelete(Display* display, Window window, Atom deleteWindow) {
  Atom* atoms = nullptr;
  int count = 0;
  // Zero means the protocol list could not be read, for example because the window has none; that
  // counts as not accepting the request.
  if (XGetWMProtocols(display, window, &atoms, &count) == 0) {
    return false;
  }
  const std::unique_ptr<Atom, FreeAtoms> owned(atoms);
  return std::ranges::any_of(std::span(atoms, static_cast<std::size_t>(count)),
                             [deleteWindow](Atom atom) { return atom == deleteWindow; });
}

}  // namespace

int main(int argc, char* argv[]) {
  Window window = 0;
  // The whole argument must be digits: "12x" stops before the end and is refused. A number too
  // large for Window is consumed to the end but leaves `window` at 0, so the zero check refuses
  // it, as it does an empty argument.
  const char* end = argc == 2 ? argv[1] + std::strlen(argv[1]) : nullptr;
  if (argc != 2 || std::from_chars(argv[1], end, window).ptr != end || window == 0) {
    std::cerr << "usage: close_window WINDOW_ID (decimal)\n";
    return 2;
  }
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (display == nullptr) {
    std::cerr << "close_window: cannot open the display\n";
    return 1;
  }
  const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
  if (!AcceptsDelete(display.get(), window, deleteWindow)) {
    std::cerr << "close_window: window " << window << " does not take WM_DELETE_WINDOW\n";
    return 1;
  }
  // XEvent is Xlib's union of every event; a client message is filled in through its member.
  XEvent event{};
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
  event.xclient.type = ClientMessage;
  // Sent with an empty event mask, the event goes to the client that created this window.
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  // Format 32 means that the data is read as the longs in `data.l`: first the protocol asked for,
  // then a timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(deleteWindow);
  event.xclient.data.l[1] = CurrentTime;
  // NOLINTEND(cppcoreguidelines-pro-type-union-access)
  if (XSendEvent(display.get(), window, False, NoEventMask, &event) == 0) {
    std::cerr << "close_window: cannot send the close request\n";
    return 1;
  }
  // XSendEvent only queues the request. This sends it and waits until the server has handled it,
  // so an error about a vanished window arrives before success is returned.
  XSync(display.get(), False);
  return 0;
}
