#pragma once
// The desktop's input feed: SDL events in, one InputFrame per rendered frame out.
//
// - The left mouse button is finger 0 (and the frame's mouse fields).
// - Touch-screen fingers are real touches, up to InputFrame::kMaxTouches contacts in all.
// - The keys Q, P, Z and M (by position on the keyboard, so the corners stay corners on any layout)
//   hold a touch at the corner controllers of seats 0 to 3 (see CornerKeys).
// - Escape (and a device back key) is the back key.
//
// Events queue up between frames. Each frame takes them in order, but a contact changes phase at most
// once per frame: a press and a release that came inside one frame reach the game as Began in one
// frame and Ended in the next, so a quick click is never lost. Whatever waits behind such an event
// waits with it, so the order of events is kept. Fixed tables: nothing allocates after construction.
#include <cstdint>

#include "platform/core/Input.h"

union SDL_Event;

namespace plat {

class DesktopInput final : public InputFeed {
 public:
  static constexpr int kQueueCapacity = 256;

  DesktopInput();

  // Takes one SDL event; returns whether it was an input event this feed uses.
  bool handleEvent(const SDL_Event& event);

  // Window size in SDL's coordinates and the drawable size in pixels (they differ on high-DPI screens).
  void setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Where the game's screen (gameWidth x gameHeight pixels) is drawn inside the drawable: x, y from the
  // drawable's top left, w x h pixels. Touches and the mouse map back into the game's screen (and onto
  // its edge when they fall on the bars beside it). Until this is set the screen is the whole drawable.
  void setScreenArea(int x, int y, int w, int h, int gameWidth, int gameHeight);

  // Every held contact ends as Canceled in the next frame (the window lost focus: releases may never come).
  void cancelAll();

  void poll(InputFrame& frame) override;

  // Contacts currently held (mouse, fingers and corner keys).
  int heldContacts() const;
  // Events queued and not yet delivered.
  int pendingEvents() const { return count_; }
  // Events dropped because the queue was full or every contact slot was taken.
  int64_t droppedEvents() const { return dropped_; }

 private:
  enum class Source : uint8_t { Mouse, Finger, Key };
  enum class Kind : uint8_t { Down, Up, Move, Back, CancelAll };

  struct Pending {
    Kind kind = Kind::Move;
    Source source = Source::Mouse;
    int64_t device = 0;  // touch device (fingers)
    int64_t id = 0;      // finger id or seat
    Vector2 position;
  };

  struct Contact {
    bool used = false;
    Source source = Source::Mouse;
    int64_t device = 0, id = 0;
    int fingerId = 0;
    uint64_t order = 0;  // when it began, so touches keep their order
    Vector2 position, framePosition;  // now, and at the start of this frame
    TouchPhase phase = TouchPhase::Began;
    bool changed = false;  // began or ended in this frame
  };

  void push(const Pending& p);
  Vector2 windowToPixels(float x, float y) const;
  Vector2 normalisedToPixels(float x, float y) const;
  // A point in drawable pixels (from the top left) to the game's screen (from the bottom left).
  Vector2 drawableToGame(float px, float py) const;
  Contact* find(Source s, int64_t device, int64_t id);
  Contact* begin(const Pending& p);
  int freeFingerId(bool preferZero) const;
  // Whether applying `p` now would be a second phase change of one contact in this frame.
  bool mustWait(const Pending& p, const InputFrame& frame);
  void apply(const Pending& p, InputFrame& frame);

  Pending queue_[kQueueCapacity];
  int head_ = 0, count_ = 0;
  Contact contacts_[InputFrame::kMaxTouches];
  uint64_t nextOrder_ = 1;
  int64_t dropped_ = 0;
  bool warnedQueue_ = false, warnedContacts_ = false;
  Vector2 mousePosition_;
  int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
  bool areaSet_ = false;
  int areaX_ = 0, areaY_ = 0, areaW_ = 1, areaH_ = 1, gameWidth_ = 1, gameHeight_ = 1;
};

}  // namespace plat
