// Internal to the platform layer: the one place where SDL events are taken
// from SDL's queue.  The window layer turns them into window messages; the
// mouse device and an optional observer (a dialog drawing its own widgets)
// see every event first.
#pragma once

#include <SDL.h>

// Takes every pending SDL event and queues the window messages it makes.
// Called by PeekMessageA/GetMessageA, and by the mouse before each read.
void PumpWindowEvents();

// Sees each SDL event before the window layer; returns true to consume it
// (no window message is made).  Null to remove.
using SdlEventObserver = bool (*)(const SDL_Event& event);
void SetSdlEventObserver(SdlEventObserver observer);

// dinput_sdl.cpp: accumulates mouse motion, wheel and buttons, and drops
// the exclusive mouse when its window loses the keyboard focus.
void NoteMouseEvent(const SDL_Event& event);

// x11_window_manager.cpp: false on an X display without a window manager
// (Xvfb), where nobody but other programs' windows moves the focus.
bool WindowManagerRunning(SDL_Window* window);
