#pragma once
// What a window manager does to the game's window, done from the tests' own X connection (kept apart
// from the tests, whose test framework and Xlib's macros do not mix).
namespace desktoptest {

// The close button: WM_DELETE_WINDOW sent to the SDL window's X window. False without an X server or
// when the window is no X window.
bool askWindowToClose(void* sdlWindow);

}  // namespace desktoptest
