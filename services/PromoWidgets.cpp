/*
 * Draws the text through a font engine made on the first setText, and turns a release over a
 * rectangle into a message to the target.
 */
#include "services/PromoWidgets.h"

#include "engine2d/FFontEngine.h"
#include "platform/core/Input.h"

// Defined here, where FFontEngine is a complete type, as the unique_ptr member needs.
PromoText::PromoText() = default;
PromoText::~PromoText() = default;

void PromoText::makeFont() {
  m_font = std::make_unique<FFontEngine>(fontFolder, kCapacity, camera.get(), object().layer(), false);
  FSpriteEngine& se = m_font->spriteEngine();
  se.set2dMode(true);
  if (se.m_sceneProp.alive()) {
    se.m_sceneProp.transform().setParent(transform(), false);
    se.m_sceneProp.transform().setLocalPosition({0, 0, 0});
    se.m_sceneProp.setLayer(object().layer());
  }
}

void PromoText::setText(std::string_view text) {
  // Without the m_font test, a first text that is empty would equal m_text and no font would be
  // made.
  if (m_font && text == m_text) return;
  m_text.assign(text);
  if (!m_font) makeFont();
  if (m_string < 0) {
    m_string = m_font->createString(m_text, {0, 0, 0}, size, FAlign::CENTER, FAlign::CENTER);
    // The colour is applied only on this first creation; later texts reuse the same string index.
    m_font->setStringColor(m_string, color);
  } else {
    m_font->createString(m_string, m_text, size, FAlign::CENTER, FAlign::CENTER);
  }
}

void PromoText::update() {
  if (m_font) m_font->update();
}

void PromoText::onDestroy() {
  if (m_font) m_font->destroy();
}

bool PromoButton::contains(plat::Vector2 p) const {
  // With the centre at (300, 200) after the subtraction and halfSize (100, 40), x from 200 to 400
  // and y from 160 to 240 hit, edges included.
  const plat::Vector3 c = transform().position() - screenOrigin;
  return p.x >= c.x - halfSize.x && p.x <= c.x + halfSize.x && p.y >= c.y - halfSize.y && p.y <= c.y + halfSize.y;
}

void PromoButton::update() {
  bool released = false;
  // Stops at the first matching touch, so two fingers lifted together send one message.
  for (int i = 0, n = plat::Input::touchCount(); i < n && !released; ++i) {
    const plat::Touch& t = plat::Input::getTouch(i);
    released = t.phase == plat::TouchPhase::Ended && contains(t.position);
  }
  if (!released && !plat::Input::touchSupported())
    released = plat::Input::getMouseButtonUp(0) && contains(plat::Input::mousePosition());
  if (released && target.alive()) target.sendMessage(message);
}
