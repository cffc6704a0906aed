/*
 * Turns SDL mouse, finger and key events into the game's touches, one frame at a time.
 * handleEvent() queues what it can use in a fixed ring; poll() retires the contacts that ended
 * last frame, passes waiting events through mustWait() and apply() into the contact table, and
 * writes that table out as touches. Mouse and finger positions are mapped as they arrive, so the
 * window size and screen area must be current before handleEvent() is called.
 */
#include "platform/desktop/DesktopInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/CornerKeys.h"
#include "platform/core/Log.h"

namespace plat {

namespace {

// Q, P, Z, M by keyboard position: the corners of the letter block.
int seatOfKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_Q: return 0;
    case SDL_SCANCODE_P: return 1;
    case SDL_SCANCODE_Z: return 2;
    case SDL_SCANCODE_M: return 3;
    default: return -1;
  }
}

bool isBackKey(SDL_Scancode code) { return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK; }

}  // namespace

DesktopInput::DesktopInput() = default;

void DesktopInput::setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // The fallback of 1 keeps windowToPixels() from dividing by zero. Without a drawable size the
  // window's is used, which makes the scale 1.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : windowWidth_;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : windowHeight_;
}

void DesktopInput::setScreenArea(int x, int y, int w, int h, int gameWidth, int gameHeight) {
  // One size of zero or less turns the area off, and drawableToGame() maps to the whole drawable
  // again.
  areaSet_ = w > 0 && h > 0 && gameWidth > 0 && gameHeight > 0;
  areaX_ = x;
  areaY_ = y;
  areaW_ = w > 0 ? w : 1;
  areaH_ = h > 0 ? h : 1;
  gameWidth_ = gameWidth > 0 ? gameWidth : 1;
  gameHeight_ = gameHeight > 0 ? gameHeight : 1;
}

// Pixels are counted by their index: the mouse's pixel (x, y) and a touch at the same place give the
// same point, and the top row of the window is the game's row height - 1.
Vector2 DesktopInput::windowToPixels(float x, float y) const {
  // A window 800 wide with a drawable of 1600 has a scale of 2, so the mouse at x = 400 is at
  // drawable pixel 800.
  const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return drawableToGame(x * sx, y * sy);
}

Vector2 DesktopInput::normalisedToPixels(float x, float y) const {
  // SDL spans 0..1 over the first to the last pixel.
  return drawableToGame(x * static_cast<float>(drawableWidth_ - 1), y * static_cast<float>(drawableHeight_ - 1));
}

Vector2 DesktopInput::drawableToGame(float px, float py) const {
  if (!areaSet_) return {px, static_cast<float>(drawableHeight_ - 1) - py};
  // With an area 1440 wide starting at x = 240 and a game 720 wide, pixel 960 gives (960 - 240) *
  // 720 / 1440 = 360. Pixel 100, on the left bar, gives -70 and is clamped to 0.
  const float gx = (px - static_cast<float>(areaX_)) * static_cast<float>(gameWidth_) / static_cast<float>(areaW_);
  const float gy = (py - static_cast<float>(areaY_)) * static_cast<float>(gameHeight_) / static_cast<float>(areaH_);
  // SDL counts rows from the top; the game counts pixels from the bottom.
  return {std::clamp(gx, 0.0f, static_cast<float>(gameWidth_ - 1)),
          std::clamp(static_cast<float>(gameHeight_ - 1) - gy, 0.0f, static_cast<float>(gameHeight_ - 1))};
}

void DesktopInput::push(const Pending& p) {
  // Consecutive moves of one contact fold into the last one: only where it is at the frame counts.
  if (p.kind == Kind::Move && count_ > 0) {
    Pending& last = queue_[(head_ + count_ - 1) % kQueueCapacity];
    // Only the newest entry may take the move. Looking further back would carry it past another
    // event and break the order.
    if (last.kind == Kind::Move && last.source == p.source && last.device == p.device && last.id == p.id) {
      last.position = p.position;
      return;
    }
  }
  // The newest event is the one given up; those already queued keep their places. A move folded
  // above needs no room and still gets through.
  if (count_ == kQueueCapacity) {
    ++dropped_;
    if (!warnedQueue_) {
      Log::warningF("Desktop input: more than {0} events waiting; dropping input", {kQueueCapacity});
      warnedQueue_ = true;
    }
    return;
  }
  queue_[(head_ + count_) % kQueueCapacity] = p;
  ++count_;
}

bool DesktopInput::handleEvent(const SDL_Event& e) {
  Pending p;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event with this id. Taking both would turn one
      // finger into two contacts.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      p.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up;
      p.source = Source::Mouse;
      p.position = windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      push(p);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      p.kind = Kind::Move;
      p.source = Source::Mouse;
      p.position = windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      push(p);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      p.kind = e.type == SDL_FINGERDOWN ? Kind::Down : (e.type == SDL_FINGERUP ? Kind::Up : Kind::Move);
      p.source = Source::Finger;
      // Device and finger id together name the contact, so equal ids on two touch devices stay
      // apart.
      p.device = e.tfinger.touchId;
      p.id = e.tfinger.fingerId;
      p.position = normalisedToPixels(e.tfinger.x, e.tfinger.y);
      push(p);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode code = e.key.keysym.scancode;
      if (isBackKey(code)) {
        // Releases and repeats count as used but queue nothing, so holding the key down gives a
        // single back press.
        if (e.type != SDL_KEYDOWN || e.key.repeat) return true;
        p.kind = Kind::Back;
        push(p);
        return true;
      }
      const int seat = seatOfKey(code);
      if (seat < 0) return false;
      if (e.key.repeat) return true;
      p.kind = e.type == SDL_KEYDOWN ? Kind::Down : Kind::Up;
      p.source = Source::Key;
      // No position is stored for a key: apply() works it out from the seat, with the screen area
      // of that moment.
      p.id = seat;
      push(p);
      return true;
    }
    default:
      return false;
  }
}

// The cancel goes through the queue, so presses already waiting are delivered first and then
// canceled too.
void DesktopInput::cancelAll() {
  Pending p;
  p.kind = Kind::CancelAll;
  push(p);
}

DesktopInput::Contact* DesktopInput::find(Source s, int64_t device, int64_t id) {
  for (Contact& c : contacts_)
    if (c.used && c.source == s && c.device == device && c.id == id) return &c;
  return nullptr;
}

int DesktopInput::freeFingerId(bool preferZero) const {
  bool taken[InputFrame::kMaxTouches] = {};
  // A contact that ended in this frame still holds its number until the next poll(), so no frame
  // shows one finger id twice.
  for (const Contact& c : contacts_)
    if (c.used) taken[c.fingerId] = true;
  if (preferZero && !taken[0]) return 0;
  // Finger 0 is the mouse's; others take it only when nothing else is free.
  for (int i = 1; i < InputFrame::kMaxTouches; ++i)
    if (!taken[i]) return i;
  // Returns -1 when every number is taken.
  return taken[0] ? -1 : 0;
}

DesktopInput::Contact* DesktopInput::begin(const Pending& p) {
  const int fingerId = freeFingerId(p.source == Source::Mouse);
  Contact* slot = nullptr;
  for (Contact& c : contacts_)
    if (!c.used) { slot = &c; break; }
  if (fingerId < 0 || !slot) {
    ++dropped_;
    if (!warnedContacts_) {
      Log::warningF("Desktop input: more than {0} contacts at once; the extra ones are ignored",
                    {InputFrame::kMaxTouches});
      warnedContacts_ = true;
    }
    return nullptr;
  }
  *slot = Contact{};
  slot->used = true;
  slot->source = p.source;
  slot->device = p.device;
  slot->id = p.id;
  slot->fingerId = fingerId;
  slot->order = nextOrder_++;
  return slot;
}

bool DesktopInput::mustWait(const Pending& p, const InputFrame& frame) {
  switch (p.kind) {
    case Kind::Back:
      // The frame has a single back flag, so a second press has to wait for the next frame.
      return frame.backKeyDown;
    case Kind::CancelAll:
      // Canceling a contact that began in this frame would overwrite Began before the game saw it.
      for (const Contact& c : contacts_)
        if (c.used && c.changed) return true;
      return false;
    case Kind::Down:
    case Kind::Up:
    case Kind::Move: {
      const Contact* c = find(p.source, p.device, p.id);
      // Moves wait as well, so a touch is reported as Began at the point where it was pressed. An
      // event without a contact never waits here.
      return c && c->changed;
    }
  }
  return false;
}

void DesktopInput::apply(const Pending& p, InputFrame& frame) {
  const bool mouse = p.source == Source::Mouse;
  if (mouse) mousePosition_ = p.position;
  Contact* c = find(p.source, p.device, p.id);
  Vector2 at = p.position;
  if (p.source == Source::Key)
    at = areaSet_ ? CornerKeys::position(static_cast<int>(p.id), gameWidth_, gameHeight_)
                  : CornerKeys::position(static_cast<int>(p.id), drawableWidth_, drawableHeight_);

  switch (p.kind) {
    case Kind::Back:
      frame.backKeyDown = true;
      return;
    case Kind::CancelAll:
      for (Contact& k : contacts_) {
        if (!k.used || k.phase == TouchPhase::Ended || k.phase == TouchPhase::Canceled) continue;
        k.phase = TouchPhase::Canceled;
        k.changed = true;
        if (k.source == Source::Mouse) {
          frame.mouseUp = true;
          frame.mouseHeld = false;
        }
      }
      return;
    case Kind::Down:
      if (c) {  // a press we already hold (a release went missing): it only moves
        c->position = at;
        return;
      }
      c = begin(p);
      // After a refused press, the later moves and release find no contact and change no touch.
      if (!c) return;
      // Both positions start at the press, so no movement is measured from an older place.
      c->position = c->framePosition = at;
      c->phase = TouchPhase::Began;
      c->changed = true;
      if (mouse) {
        frame.mouseDown = true;
        frame.mouseHeld = true;
      }
      return;
    case Kind::Up:
      if (!c || c->phase == TouchPhase::Ended || c->phase == TouchPhase::Canceled) return;
      c->position = at;
      c->phase = TouchPhase::Ended;
      c->changed = true;
      if (mouse) {
        frame.mouseUp = true;
        frame.mouseHeld = false;
      }
      return;
    case Kind::Move:
      if (c && c->phase != TouchPhase::Ended && c->phase != TouchPhase::Canceled) c->position = at;
      return;
  }
}

void DesktopInput::poll(InputFrame& frame) {
  // Contacts that ended last frame are gone; the rest start this frame where they were.
  for (Contact& c : contacts_) {
    if (!c.used) continue;
    // Freeing these before the queue runs lets a waiting press of the same button, finger or key
    // begin a new contact.
    if (c.phase == TouchPhase::Ended || c.phase == TouchPhase::Canceled) {
      c.used = false;
      continue;
    }
    c.framePosition = c.position;
    c.phase = TouchPhase::Stationary;
    c.changed = false;
  }
  frame.mouseDown = false;
  frame.mouseUp = false;
  frame.backKeyDown = false;
  frame.touchSupported = true;

  while (count_ > 0) {
    const Pending& p = queue_[head_];
    // With press, release and back queued, the first frame takes the press and stops at the
    // release; the second takes the release and the back key.
    if (mustWait(p, frame)) break;
    apply(p, frame);
    // The slot is given up only after apply(), because p refers into the queue.
    head_ = (head_ + 1) % kQueueCapacity;
    --count_;
  }

  frame.mousePosition = mousePosition_;
  // Worked out afresh below: true only while the mouse's own contact is neither ended nor
  // canceled.
  frame.mouseHeld = false;

  // Touches in the order they began.
  int n = 0;
  Contact* sorted[InputFrame::kMaxTouches];
  for (Contact& c : contacts_)
    if (c.used) sorted[n++] = &c;
  // Slots are reused, so table order is not press order: if slot 0 ends and is taken again while
  // slot 1 is held, slot 1 holds the older touch and must come first.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && sorted[j - 1]->order > sorted[j]->order; --j) {
      Contact* t = sorted[j];
      sorted[j] = sorted[j - 1];
      sorted[j - 1] = t;
    }

  frame.touchCount = n;
  for (int i = 0; i < n; ++i) {
    Contact& c = *sorted[i];
    // Only a contact without a phase change can become Moved; Began, Ended and Canceled are
    // reported as they are.
    if (c.phase == TouchPhase::Stationary) {
      const Vector2 d = c.position - c.framePosition;
      // The length is squared, so the threshold is a hundred-thousandth of a pixel.
      if (d.sqrMagnitude() >= 1e-10f) c.phase = TouchPhase::Moved;
    }
    if (c.source == Source::Mouse && c.phase != TouchPhase::Ended && c.phase != TouchPhase::Canceled)
      frame.mouseHeld = true;
    Touch& t = frame.touches[i];
    t.fingerId = c.fingerId;
    t.position = c.position;
    t.deltaPosition = c.phase == TouchPhase::Began ? Vector2{} : c.position - c.framePosition;
    t.deltaTime = 0;  // the delta already measures one frame
    t.phase = c.phase;
    t.tapCount = 1;
  }
  // Clears the entries past the count, so no touch of an earlier frame stays in them.
  for (int i = n; i < InputFrame::kMaxTouches; ++i) frame.touches[i] = Touch{};
}

// Counts the contacts as the last poll() left them; events still queued have no effect yet.
int DesktopInput::heldContacts() const {
  int n = 0;
  for (const Contact& c : contacts_)
    if (c.used && c.phase != TouchPhase::Ended && c.phase != TouchPhase::Canceled) ++n;
  return n;
}

}  // namespace plat
