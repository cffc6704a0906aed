#pragma once
// SIGINT and SIGTERM (a Ctrl-C, a logout, a shutdown) end a windowed game at any moment, within a second.
// The handler only writes a byte into a pipe; a watcher thread raises the flag that the loop reads every
// frame, so the game quits the ordinary way (quit callbacks, the store flushed by its owner). While a
// message box holds the loop, the watcher closes it: SDL shows boxes on X11 in a forked child of the game,
// which is ended, and the loop takes the box as dismissed and sees the flag. Should the loop still be held
// a second later (a box that is no child of ours), the watcher runs `lastWords` (the store's flush) and
// ends the process itself. Closing the game's window while a box is up ends the game the same way: the
// loop cannot hear the close then, so the watcher asks the window every 20 ms on the loop's behalf.
#include <functional>

namespace plat {

class QuitSignals {
 public:
  // Installs the handlers (the previous ones are kept) and starts the watcher. False, logged, when the
  // pipe or the thread cannot be made; the signals then keep their previous handling.
  static bool install(std::function<void()> lastWords);
  // Stops the watcher and puts the previous handlers back.
  static void uninstall();
  // A signal came since install().
  static bool raised();
  // Around a message box that holds the loop (main thread). enterModal is false, and the box is not to
  // go up, once a signal has come. `closeAsked`, when given, is asked from the watcher's thread (never
  // after leaveModal) whether the window was closed since; true ends the game as a signal does.
  static bool enterModal(std::function<bool()> closeAsked = {});
  static void leaveModal();
};

}  // namespace plat
