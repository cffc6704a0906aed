// The battle interface atlas: corner controllers, their marks, the round buttons, the info card and
// the twist toggles. Pieces that the game tints with the seat colour (controller bases and buttons,
// the attract halo) are drawn in greys, so that the tint (colour x 2 x texel) gives the seat's colour;
// everything else is drawn as it should look.
#include <cmath>

#include "tools/atlas/Figures.h"
#include "tools/atlas/Painters.h"

namespace atlas {

using namespace art;
using namespace fig;

namespace {

Rgba grey(float g, float a = 1) { return Rgba{g, g, g, a}; }

void neutralButton(Canvas& cv, float cx, float cy, float r, bool lit) {
  float g = lit ? 1.0f : 0.62f;
  if (lit) glow(cv, cx, cy, r * 0.92f, r * 1.08f, rgba(1, 1, 1, 0.8f));
  disc(cv, cx, cy + r * 0.04f, r * 0.97f, rgba(0, 0, 0, 0.35f));
  disc(cv, cx, cy, r * 0.95f, linear(cx, cy - r, grey(g * 0.55f), cx, cy + r, grey(g * 0.8f)));
  disc(cv, cx, cy, r * 0.8f, radial(cx - r * 0.2f, cy - r * 0.3f, r * 1.2f, grey(g * 1.0f), grey(g * 0.72f)));
  ellipse(cv, cx, cy - r * 0.42f, r * 0.48f, r * 0.2f, 0, solid(rgba(1, 1, 1, lit ? 0.6f : 0.3f)));
}

void controllerLobby(Canvas& cv, const Rect& a, PaintContext&) { neutralPad(cv, a.cx(), a.cy(), a.minSide() * 0.45f, false, 1); }
void controllerLobbyLit(Canvas& cv, const Rect& a, PaintContext&) { neutralPad(cv, a.cx(), a.cy(), a.minSide() * 0.43f, true, 1); }
void controllerGame(Canvas& cv, const Rect& a, PaintContext&) { neutralPad(cv, a.cx(), a.cy(), a.minSide() * 0.45f, false, 2); }
void controllerGameLit(Canvas& cv, const Rect& a, PaintContext&) { neutralPad(cv, a.cx(), a.cy(), a.minSide() * 0.43f, true, 2); }
void lobbyButton(Canvas& cv, const Rect& a, PaintContext&) { neutralButton(cv, a.cx(), a.cy(), a.minSide() * 0.45f, false); }
void lobbyButtonLit(Canvas& cv, const Rect& a, PaintContext&) { neutralButton(cv, a.cx(), a.cy(), a.minSide() * 0.43f, true); }
void gameButton(Canvas& cv, const Rect& a, PaintContext&) { neutralButton(cv, a.cx(), a.cy(), a.minSide() * 0.45f, false); }
void gameButtonLit(Canvas& cv, const Rect& a, PaintContext&) { neutralButton(cv, a.cx(), a.cy(), a.minSide() * 0.43f, true); }

// The ring of the clock buttons, which is also the grey circle behind a twist toggle that is off:
// a translucent grey face inside a light rim. The area is where both rectangles agree.
void buttonRing(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.5f - 1.5f, cx = a.cx(), cy = a.cy();
  disc(cv, cx, cy, r, rgba(0, 0, 0, 0.3f));
  disc(cv, cx, cy, r * 0.9f, radial(cx, cy - r * 0.3f, r, grey(0.45f, 0.8f), grey(0.28f, 0.8f)));
  ring(cv, cx, cy, r * 0.97f, r * 0.82f, linear(cx, cy - r, grey(0.95f), cx, cy + r, grey(0.62f)));
  ring(cv, cx, cy, r * 0.8f, r * 0.77f, grey(0.2f, 0.6f));
}

void controllerArrow(Canvas& cv, const Rect& a, PaintContext&) {
  blockArrow(cv, a.cx(), a.cy(), a.minSide() * 0.78f, 0, kWhite, kInk, 3);
}
void controllerTriangle(Canvas& cv, const Rect& a, PaintContext&) {
  triangle(cv, a.cx() + a.minSide() * 0.04f, a.cy(), a.minSide() * 0.38f, 90, kWhite, kInk, 3);
}
void controllerGear(Canvas& cv, const Rect& a, PaintContext&) { gear(cv, a.cx(), a.cy(), a.minSide() * 0.42f, grey(0.92f), kInk, 3); }
void controllerCrown(Canvas& cv, const Rect& a, PaintContext&) { crown(cv, a); }
void controllerHelmet(Canvas& cv, const Rect& a, PaintContext&) { helmet(cv, a); }

// The halo that invites a player to tap (tinted with the seat colour).
void attractButton(Canvas& cv, const Rect& a, PaintContext& ctx) {
  float r = a.minSide() * 0.48f, cx = a.cx(), cy = a.cy();
  glow(cv, cx, cy, r * 0.6f, r, rgba(1, 1, 1, 0.9f));
  ring(cv, cx, cy, r * 0.64f, r * 0.54f, kWhite);
  ctx.sans.drawCentered(cv, "TAP", cx, cy, TextStyle{r * 0.42f, kWhite, grey(0.1f), 2.5f}, r * 0.95f);
}

void homeButton(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.46f;
  roundButton(cv, a.cx(), a.cy(), r, hex(0x5a2a8a));
  house(cv, a.cx(), a.cy() - r * 0.02f, r * 0.45f, kWhite);
}
void backButton(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.46f;
  roundButton(cv, a.cx(), a.cy(), r, hex(0xa01828));
  blockArrow(cv, a.cx(), a.cy(), r * 0.95f, 270, kWhite, shade(hex(0xa01828), 0.5f), 1.5f);
}
void infoButton(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.46f;
  roundButton(cv, a.cx(), a.cy(), r, hex(0x1f5fb0));
  infoMark(cv, a.cx(), a.cy(), r * 0.5f, kWhite);
}
void replayButton(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.46f;
  roundButton(cv, a.cx(), a.cy(), r, hex(0x2a8a3a));
  curvedArrow(cv, a.cx(), a.cy(), r * 0.4f, 30, 320, r * 0.14f, kWhite, shade(hex(0x2a8a3a), 0.5f), 1.5f);
}

// The card that explains the controls: a title and three pictures (spin, hold to run, release to
// turn back). The game writes the three explanations under the pictures.
void infoMovement(Canvas& cv, const Rect& a, PaintContext& ctx) {
  Rect card = a.inset(3);
  outlined(cv, card, [&](float x, float y) { return sdRoundRect(x, y, card.inset(3), 26); },
           linear(card.x0, card.y0, hex(0x2c1e50, 0.96f), card.x0, card.y1, hex(0x120a26, 0.96f)), kGold, 3);
  cv.fill(card, [&](float x, float y) { return std::fabs(sdRoundRect(x, y, card.inset(11), 19)) - 1; },
          solid(withAlpha(kGoldDark, 0.8f)));
  ctx.serif.drawCentered(cv, "Controlling a tenor", a.cx(), card.y0 + 36, TextStyle{30, kGoldLight, kInk, 2}, card.w() - 60);
  float panelY = a.y0 + a.h() * 0.6f;
  float stageR = std::min(a.h() * 0.3f, a.w() * 0.15f);
  float xs[3] = {a.x0 + a.w() * (115.0f / 648), a.cx(), a.x0 + a.w() * (533.0f / 648)};
  for (int i = 0; i < 3; ++i) {
    float cx = xs[i], cy = panelY;
    ellipse(cv, cx, cy + stageR * 0.08f, stageR + 3, stageR * 0.86f + 3, 0, solid(kInk));
    ellipse(cv, cx, cy, stageR, stageR * 0.86f, 0, radial(cx, cy - stageR * 0.3f, stageR * 1.2f, hex(0xc88a4a), hex(0x7a4420)));
  }
  float tr = stageR * 0.38f;
  // 1: the tenor turns on the spot.
  tenorTop(cv, xs[0], panelY, tr, kSeatColors[0], 45);
  curvedArrow(cv, xs[0], panelY, stageR * 0.62f, -140, 140, stageR * 0.1f, kWhite, kInk, 2);
  // 2: a held button: the tenor runs straight ahead.
  tenorTop(cv, xs[1] - stageR * 0.3f, panelY + stageR * 0.1f, tr, kSeatColors[1], 90);
  blockArrow(cv, xs[1] + stageR * 0.42f, panelY + stageR * 0.1f, stageR * 0.6f, 90, kWhite, kInk, 2);
  float bx = xs[1] - stageR * 0.55f, by = panelY - stageR * 0.5f;
  glow(cv, bx, by, stageR * 0.16f, stageR * 0.3f, rgba(1, 0.95f, 0.5f, 0.9f));
  outlinedDisc(cv, bx, by, stageR * 0.17f, solid(hex(0xffe060)), kInk, 2);
  line(cv, {bx + stageR * 0.05f, by - stageR * 0.08f}, {bx + stageR * 0.28f, by - stageR * 0.42f}, stageR * 0.12f + 4, kInk);
  line(cv, {bx + stageR * 0.05f, by - stageR * 0.08f}, {bx + stageR * 0.28f, by - stageR * 0.42f}, stageR * 0.12f, kSkin);
  // 3: a released button: the tenor spins the other way.
  tenorTop(cv, xs[2], panelY, tr, kSeatColors[2], 315);
  curvedArrow(cv, xs[2], panelY, stageR * 0.62f, 140, -140, stageR * 0.1f, kWhite, kInk, 2);
  float rx = xs[2] + stageR * 0.55f, ry = panelY - stageR * 0.5f;
  outlinedDisc(cv, rx, ry, stageR * 0.17f, solid(grey(0.6f)), kInk, 2);
  line(cv, {rx + stageR * 0.1f, ry - stageR * 0.3f}, {rx + stageR * 0.3f, ry - stageR * 0.6f}, stageR * 0.12f + 4, kInk);
  line(cv, {rx + stageR * 0.1f, ry - stageR * 0.3f}, {rx + stageR * 0.3f, ry - stageR * 0.6f}, stageR * 0.12f, kSkin);
}

// The strip the twist toggles stand on; it slides in from the right edge, so its right side is flat.
void toggleContainer(Canvas& cv, const Rect& a, PaintContext&) {
  Rect strip{a.x0 + 2, a.y0 + 2, a.x1 + 60, a.y1 - 2};
  roundRect(cv, strip, a.h() * 0.45f, kGold);
  roundRect(cv, strip.inset(4), a.h() * 0.42f, linear(a.x0, a.y0, hex(0x3a2060, 0.92f), a.x0, a.y1, hex(0x140a28, 0.92f)));
  ellipse(cv, a.cx(), a.y0 + a.h() * 0.22f, a.w() * 0.42f, a.h() * 0.1f, 0, solid(rgba(1, 1, 1, 0.12f)));
}

void speedToggle(Canvas& cv, const Rect& a, PaintContext&) { speedIcon(cv, a.cx(), a.cy(), a.minSide() * 0.4f); }
void robotToggle(Canvas& cv, const Rect& a, PaintContext&) { robotHead(cv, a.cx(), a.cy() + a.h() * 0.1f, a.minSide() * 0.34f); }
void bullToggle(Canvas& cv, const Rect& a, PaintContext&) { bullHead(cv, a.cx(), a.cy() + a.h() * 0.1f, a.minSide() * 0.31f); }
void toggleActive(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.48f, cx = a.cx(), cy = a.cy();
  glow(cv, cx, cy, r * 0.8f, r, rgba(1, 0.9f, 0.4f, 0.9f));
  disc(cv, cx, cy, r * 0.82f, radial(cx, cy - r * 0.25f, r, kGoldLight, kGold));
  ring(cv, cx, cy, r * 0.82f, r * 0.74f, kGoldDark);
}

// The in-game atlas: the tenor's shadow (it lies flat under him) and the flying notes, which the game
// tints with the seat colour, so they are white with a dark outline.
void characterShadow(Canvas& cv, const Rect& a, PaintContext&) {
  float r = a.minSide() * 0.48f, cx = a.cx(), cy = a.cy();
  disc(cv, cx, cy, r, [=](float x, float y) {
    // A flat dark centre with a short soft rim, so the blob reads around the feet on the dark floor.
    float t = std::hypot(x - cx, y - cy) / r;
    return rgba(0, 0, 0, 0.75f * std::clamp(1 - t * t * t * t, 0.0f, 1.0f));
  });
}
void note1(Canvas& cv, const Rect& a, PaintContext&) { note(cv, a, NoteKind::BeamedPair, grey(0.97f), grey(0.1f), 3); }
void note2(Canvas& cv, const Rect& a, PaintContext&) { note(cv, a, NoteKind::Quarter, grey(0.97f), grey(0.1f), 2.5f); }
void note3(Canvas& cv, const Rect& a, PaintContext&) { note(cv, a, NoteKind::Eighth, grey(0.97f), grey(0.1f), 2.5f); }
void note4(Canvas& cv, const Rect& a, PaintContext&) { note(cv, a, NoteKind::Sixteenth, grey(0.97f), grey(0.1f), 2.5f); }
void note5(Canvas& cv, const Rect& a, PaintContext&) { note(cv, a, NoteKind::BeamedPair16, grey(0.97f), grey(0.1f), 2.5f); }

}  // namespace

const std::vector<PainterEntry>& uiPainters() {
  static const std::vector<PainterEntry> list = {
      {"ControllerLobby", controllerLobby},
      {"ControllerLobbyLit", controllerLobbyLit},
      {"ControllerGame", controllerGame},
      {"ControllerGameLit", controllerGameLit},
      {"ControllerLobbyButton", lobbyButton},
      {"ControllerLobbyButtonLit", lobbyButtonLit},
      {"ControllerGameButton", gameButton},
      {"ControllerGameButtonLit", gameButtonLit},
      {"ButtonRing", buttonRing},
      {"GreyButtonCircle", buttonRing},
      {"ControllerArrow", controllerArrow},
      {"ControllerTriangle", controllerTriangle},
      {"ControllerGear", controllerGear},
      {"ControllerCrown", controllerCrown},
      {"ControllerHelmet", controllerHelmet},
      {"ControllerAttractButton", attractButton},
      {"UIHomeButton", homeButton},
      {"UIBackButton", backButton},
      {"UIInfoButton", infoButton},
      {"InfoMovement", infoMovement},
      {"ButtonReplay", replayButton},
      {"ToggleControlContainer", toggleContainer},
      {"SpeedToggleIcon", speedToggle},
      {"RobotToggleIcon", robotToggle},
      {"ToggleActiveBackground", toggleActive},
      {"BullToggleIcon", bullToggle},
      {"DirectorAtlasBackButton", backButton},
      {"CharacterShadow", characterShadow},
      {"Note1", note1},
      {"Note2", note2},
      {"Note3", note3},
      {"Note4", note4},
      {"Note5", note5},
  };
  return list;
}

}  // namespace atlas
