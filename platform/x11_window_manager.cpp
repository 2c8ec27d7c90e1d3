// Whether a window manager runs on the window's X display.  Kept apart
// from the window layer because the X headers define names (None, Bool,
// Status) that clash with the program's own.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/sdl_event_pump.h"

bool WindowManagerRunning(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Other window systems always have a compositor that hands out focus.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has loaded the X library already; the layer does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                      unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto internAtom = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
    auto getWindowProperty = reinterpret_cast<GetWindowProperty>(dlsym(xlib, "XGetWindowProperty"));
    auto xFree = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
    bool running = true;
    if (internAtom != nullptr && getWindowProperty != nullptr && xFree != nullptr) {
        // A window manager that follows the desktop conventions names its
        // check window on the root window.
        Display* display = info.info.x11.display;
        Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        running = false;
        if (check != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &after, &data) == Success) {
                running = type == XA_WINDOW && count == 1;
            }
            if (data != nullptr) xFree(data);
        }
    }
    dlclose(xlib);
    return running;
}
