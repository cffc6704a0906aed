#pragma once
// Falls as a game's tests script them, and what a seat's score label reads, for runs of the whole game.
//   testsupport::pushOffStage(1, 0);   // seat 1 knocked off by seat 0 a moment ago
//   testsupport::pushOffStage(2, -1);  // seat 2 off on his own
//   ... frames until BattleScene::m_players[1]->isDead() ...
//   EXPECT_EQ(testsupport::labelText(1), "OUT");
#include <string>

#include "actors/CharacterLogic.h"
#include "battle/BattleScene.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FFontEngine.h"

namespace testsupport {

// Beyond the edge of the largest stage.
inline constexpr plat::Vector3 kOffStage{8, 0, 0};

inline CharacterLogic* seatTenor(int seat) {
  return seat >= 0 && seat < BattleScene::kSeats ? dynamic_cast<CharacterLogic*>(BattleScene::m_players[static_cast<size_t>(seat)])
                                                 : nullptr;
}

// Puts the seat's tenor beyond the edge of the stage; his next fixed step finds him there and he falls.
// `pusher` is the seat that hit him from behind just now (the royal rumble credits it), -1 for nobody
// (a fall of his own). False when the seat has no tenor.
inline bool pushOffStage(int seat, int pusher) {
  CharacterLogic* t = seatTenor(seat);
  if (!t) return false;
  t->m_lastCollidedCharacter = pusher;
  t->m_lastCollisionTime = BattleScene::m_gameTime;
  t->lastImpactDirection = pusher < 0 ? ImpactFromDirection::None : ImpactFromDirection::Back;
  t->setPosition(kOffStage);
  return true;
}

// The characters the seat's score label shows, read back from its glyphs (blanks have none).
inline std::string labelText(int seat) {
  CharacterLogic* t = seatTenor(seat);
  const auto* c = t ? dynamic_cast<TouchControllerLogic*>(t->getController()) : nullptr;
  if (!c || !c->p_fontEngine || c->m_label < 0) return "?";
  FFontEngine& font = *c->p_fontEngine;
  const FSpriteEngine& sprites = font.spriteEngine();
  std::string text;
  const FSprite& anchor = sprites.sprite(c->m_label);
  for (int i = 0; i < anchor.childAmount; ++i) {
    const FFrame f = sprites.sprite(anchor.children[static_cast<size_t>(i)]).frame;
    char shown = '?';
    for (int code = 33; code < 127; ++code) {
      const FCharacter* g = font.glyph(code);
      if (g && g->width > 0 && g->x == f.x && g->y == f.y && g->width == f.width && g->height == f.height) {
        shown = static_cast<char>(code);
        break;
      }
    }
    text += shown;
  }
  return text;
}

}  // namespace testsupport
