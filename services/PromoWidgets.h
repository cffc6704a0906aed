#pragma once
// The two interface elements of the promotion video screen, drawn by its own camera in screen pixels:
// a text element (one line of bitmap-font text) and a button that, released over its rectangle, sends
// its message to the player's object ("Ui_OpenUrl", "Ui_click_Hide").
#include <memory>
#include <string>
#include <string_view>

#include "engine2d/FFrame.h"
#include "platform/core/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class FFontEngine;

class PromoText : public plat::Behaviour {
 public:
  PromoText();
  ~PromoText() override;
  PromoText(const PromoText&) = delete;
  PromoText& operator=(const PromoText&) = delete;

  // Set before the first text: the font, its size, the camera and layer it is drawn with.
  std::string fontFolder = "Fonts/Quadranta";
  float size = 1;
  plat::Color color{1, 1, 1, 1};
  plat::ComponentHandle<plat::Camera> camera;
  static constexpr int kCapacity = 48;  // glyphs

  // Lays the text out again only when it changed.
  void setText(std::string_view text);
  const std::string& text() const { return m_text; }

  void update() override;
  void onDestroy() override;

 private:
  void makeFont();
  std::unique_ptr<FFontEngine> m_font;
  int m_string = -1;
  std::string m_text;
};

class PromoButton : public plat::Behaviour {
 public:
  // Half the rectangle's size in pixels, around the object's place.
  plat::Vector2 halfSize{100, 40};
  std::string message;
  plat::SceneObject target;
  // Where the screen's pixel (0, 0) lies in the world (the screen's camera puts it there).
  plat::Vector3 screenOrigin;

  bool contains(plat::Vector2 screenPoint) const;
  void update() override;
};
