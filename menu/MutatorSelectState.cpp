/*
 * Runs the costume screen from opening to leaving. enter() hooks the back key, then initialize()
 * stores the play style and arms the cooldown, whose callback delayedCreation() draws the title,
 * the costume buttons and the back button. Their messages arrive in handleEvent(), which either
 * switches the costume and starts the stored play style or calls exitToMenu(). That one only
 * queues a scene event; the teardown is in exit(). Drawing goes through the static menuScene, and
 * each step that needs an engine checks for it first.
 */
#include "menu/MutatorSelectState.h"

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AndroidBackButton.h"
#include "frame/RvDeviceInfo.h"
#include "menu/BriefingStateLayout.h"
#include "menu/LevelCardLayout.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Log.h"

namespace {

bool isTall() { return BattleParams::IPHONE_ASPECT_RATIO; }
bool isSmall() { return BattleParams::SCREENSIZE_MULTIPLIER == 0.5f; }

// The costume's picture: 81 + the costume's value (81 for None).
int frameFor(GameModeMutator m) { return MenuUIFrames::MutatorCardNormal + static_cast<int>(m); }

}  // namespace

MutatorSelectState::MutatorSelectState(MenuScene* scene)
    : p_owner(scene), textSize(2 * BattleParams::SCREENSIZE_MULTIPLIER) {
  menuScene = scene;
  m_eventCooldown = Timer::create();
}

MutatorSelectState::~MutatorSelectState() {
  // The back key event and the event manager both hold this object's address, so both are released
  // before anything else is torn down.
  unhookBackKey();
  MkEventManager::removeEventListeners(this);
  for (auto& b : m_buttons)
    if (b) b->destroy();
  if (m_backButton) m_backButton->destroy();
  if (Timer* t = m_eventCooldown.get()) t->destroy();
  // The pointer is shared by all objects of this class, so it is cleared only while it still names
  // this object's scene; one set later for another scene stays.
  if (menuScene == p_owner) menuScene = nullptr;
}

// ----------------------------------------------------------------------------------------------------
// opening and closing

void MutatorSelectState::enter(IStatedObject* owner) {
  (void)owner;
  // exit() leaves the flag true, and exitToMenu() does nothing while it is set, so a reopened
  // screen could not be left by the back button without this reset.
  isExiting = false;
  hookBackKey();
}

void MutatorSelectState::initialize(Modes mode) {
  // The timer is the screen's for the whole run; should its object have gone, a new one takes over.
  if (!m_eventCooldown) m_eventCooldown = Timer::create();
  Timer* cooldown = m_eventCooldown.get();
  if (cooldown) cooldown->resetClear();
  gameModeSelected = mode;
  textSize = 2 * BattleParams::SCREENSIZE_MULTIPLIER;  // the factor is fixed once the screen is measured
  m_buttonCount = 0;
  m_hasBackButton = false;
  // Removing first keeps this object registered once, even if initialize() runs again with no
  // exit() between.
  MkEventManager::removeEventListeners(this);
  MkEventManager::addEventListener(this, MkEventType::State);
  if (cooldown) {
    cooldown->setTimer(CREATION_COOLDOWN, Timer::Callback(this, &MutatorSelectState::delayedCreation), false);
  } else {
    plat::Log::error("MutatorSelectState: no cooldown timer; the costume screen is drawn at once");
    delayedCreation();
  }
}

void MutatorSelectState::exit() {
  // The cooldown may still be running when the screen is left, and its callback must not draw on a
  // closed screen.
  if (Timer* t = m_eventCooldown.get()) t->resetClear();
  isExiting = true;
  unhookBackKey();
  destroyButtons();
  destroyBackButtons();
  destroyTexts();
  MkEventManager::removeEventListeners(this);
}

void MutatorSelectState::delayedCreation() {
  setMainText(TITLE);
  tweenInMainText();
  createButtons();
  createBackButtons();
}

// ----------------------------------------------------------------------------------------------------
// events

bool MutatorSelectState::isCoolingDown() const {
  const Timer* t = m_eventCooldown.get();
  // A missing timer counts as no cooldown, which matches initialize() drawing at once in that
  // case.
  return t && t->timeLeft > 0;
}

void MutatorSelectState::handleEvent(int slot) {
  if (isCoolingDown()) return;
  const CEvent& e = MkEventManager::getEvent(slot);
  const std::string_view msg = e.m_message.view();
  if (msg == EVENT_MUTATOR_SELECT) {
    // The mode is copied, and e.m_int is read, before switchMutator() gets a chance to leave this
    // screen.
    const Modes mode = gameModeSelected;
    // A new costume opens the host message first, which exits this screen; the hand-over that follows
    // takes the message down with the rest of the menu.
    MutatorManager::switchMutator(static_cast<GameModeMutator>(e.m_int));
    if (MenuScene* menu = BattleScene::m_menuScene) menu->levelSelected(mode);
  } else if (msg == EVENT_BACK) {
    exitToMenu();
  }
}

void MutatorSelectState::backButtonHandling() {
  // The hook stays in place on this path, so a press after the drawing still works.
  if (!m_hasBackButton) return;  // not drawn yet
  unhookBackKey();
  exitToMenu();
}

void MutatorSelectState::exitToMenu() {
  // Makes leaving a one-time step: a back key press and a back button release within the 0.22 s
  // delay queue the exit event once.
  if (isExiting) return;
  unhookBackKey();
  isExiting = true;
  if (isTall()) MkEventManager::dispatchEvent(MkEventType::Scene, "showTop");
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, EVENT_EXIT_TO_MAIN_MENU, 0, 0.0f, plat::Vector3{}, EXIT_DELAY);
}

void MutatorSelectState::hookBackKey() {
  // Callbacks built from the same object and method compare as equal. That lets the line below
  // drop an earlier subscription, and lets unhookBackKey() remove this one with a callback of its
  // own.
  const Timer::Callback back(this, &MutatorSelectState::backButtonHandling);
  AndroidBackButton::pressedEvent.unsubscribeAll(back);
  AndroidBackButton::pressedEvent.subscribe(back);
}

void MutatorSelectState::unhookBackKey() {
  AndroidBackButton::pressedEvent.unsubscribeAll(Timer::Callback(this, &MutatorSelectState::backButtonHandling));
}

bool MutatorSelectState::isBackKeyHooked() const {
  // The cast only serves to build a callback for comparison; it is not called here.
  return AndroidBackButton::pressedEvent.contains(
      Timer::Callback(const_cast<MutatorSelectState*>(this), &MutatorSelectState::backButtonHandling));
}

// ----------------------------------------------------------------------------------------------------
// the title

plat::Vector3 MutatorSelectState::titlePosition() {
  // The host screens' text correction: the small screen's wins over the tall screen's.
  return TITLE_POSITION + BriefingStateLayout::textAdjustment();
}

void MutatorSelectState::setMainText(std::string_view text) {
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (!font) return;
  // mainTextID is the only handle to the old title, so the string is removed before the id is
  // overwritten.
  if (mainTextID >= 0) {
    font->spriteEngine().removeTweens(mainTextID);
    font->removeStringWithAnchor(mainTextID);
    mainTextID = -1;
  }
  // The line height is a setting of the shared font engine: it is changed for this one string and
  // put back so that other texts keep theirs.
  const float lineHeight = font->m_lineHeight;
  font->m_lineHeight = TITLE_LINE_HEIGHT;
  mainTextID = font->createString(text, titlePosition(), textSize, FAlign::CENTER, FAlign::CENTER);
  font->m_lineHeight = lineHeight;
}

void MutatorSelectState::tweenInMainText() {
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (!font || mainTextID < 0) return;
  font->spriteEngine().removeTweens(mainTextID);
  // With a delay of 1 s and a duration of 1 s, the title reaches full alpha 2 s after the drawing,
  // or about 2.25 s after the screen opens.
  font->spriteEngine().addTweenToSprite(mainTextID, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{},
                                        plat::Vector3{1, 1, 1}, TWEEN_MAIN_IN_DURATION, TWEEN_MAIN_IN_DELAY);
}

void MutatorSelectState::tweenOutMainText() {
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (!font || mainTextID < 0) return;
  font->spriteEngine().addTweenToSprite(mainTextID, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{1, 1, 1},
                                        plat::Vector3{}, TWEEN_MAIN_OUT_DURATION, TWEEN_MAIN_OUT_DELAY);
}

void MutatorSelectState::destroyTexts() {
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (font && mainTextID >= 0) {
    font->spriteEngine().removeTweens(mainTextID);
    font->removeStringWithAnchor(mainTextID);
  }
  // The id is forgotten even when the font engine is gone, so a later call cannot use it on
  // another string.
  mainTextID = -1;
}

// ----------------------------------------------------------------------------------------------------
// the buttons

float MutatorSelectState::rowY() {
  // The small-screen addition is tested first and excludes the tall one. The sum is negated along
  // with the drop: a sum of 10 gives a row at -42, a sum of -10 one at -22.
  float cards = LevelCardLayout::allCardsPos.y;
  if (isSmall())
    cards += LevelCardLayout::allCardsPlus2.y;
  else if (isTall())
    cards += LevelCardLayout::allCardsPlus.y;
  return -ROW_DROP - cards;
}

void MutatorSelectState::createButtons() {
  MenuScene* scene = menuScene;
  FEntityEngine* ee = scene ? scene->entityEngine() : nullptr;
  FSpriteEngine* cards = scene ? scene->levelCardSpriteEngine() : nullptr;
  destroyButtons();
  if (!ee) {
    plat::Log::warning("MutatorSelectState: no menu entity engine; the costume buttons are not made");
    return;
  }
  const float m = BattleParams::SCREENSIZE_MULTIPLIER;
  totalWidth = 0;
  float firstWidth = 0;
  // Made from the last costume to the first; slot i holds the i-th costume of the list.
  for (int i = kCostumes - 1; i >= 0; --i) {
    const GameModeMutator costume = MutatorManager::availableMutators[static_cast<size_t>(i)];
    const int frameId = frameFor(costume);
    const FFrame frame = MenuUIFrames::getFrame(frameId);
    // Every picture but the upright SpringPlate one lies on its side and is turned.
    const bool upright = costume == GameModeMutator::SpringPlate;
    // A turned picture swaps its sides. A lying frame of 200 x 100 at multiplier 1 gives w = 100
    // and h = 200; the factor 0.7 then makes w 70, and the touch rectangle becomes 70 x 400.
    float w = static_cast<float>(upright ? frame.width : frame.height) * m;
    const float h = static_cast<float>(upright ? frame.height : frame.width) * m;
    w *= BUTTON_WIDTH_FACTOR;
    totalWidth += w;
    firstWidth = w;
    auto& slot = m_buttons[static_cast<size_t>(i)];
    slot.reset();
    SpriteButton& b = slot.emplace(scene, ee, cards, frame, EVENT_MUTATOR_SELECT, static_cast<int>(costume));
    b.setRotation(upright ? ROTATION_SPRITE_IS_TILTED : ROTATION_DEFAULT);
    b.setTouchRectangle(w * m, 2 * h);
    b.setPhysicalScale(1);
    b.tweenIn();
  }
  // Set once all slots are filled, since button() trusts this count.
  m_buttonCount = kCostumes;
  // Puts the row's middle at x = 0. Four costumes of width 70 would give a total of 280, a left
  // edge at -140 and centres at -105, -35, 35 and 105.
  firstPosition = -totalWidth / 2;
  const float y = rowY();
  // Spaced by the first costume's width (the last one computed above).
  for (int i = 0; i < kCostumes; ++i)
    m_buttons[static_cast<size_t>(i)]->setButtonPosition(
        plat::Vector3{firstPosition + firstWidth * (static_cast<float>(i) + 0.5f), y, 0});
}

void MutatorSelectState::createBackButtons() {
  MenuScene* scene = menuScene;
  FEntityEngine* ee = scene ? scene->entityEngine() : nullptr;
  if (!ee) return;
  destroyBackButtons();
  m_backButton.reset();
  SpriteButton& b = m_backButton.emplace(scene, ee, scene->directorSpriteEngine(),
                                         MenuUIFrames::getFrame(MenuUIFrames::DirectorAtlasBackButton), EVENT_BACK, -1);
  b.tweenIn();
  b.setRotation(plat::Vector3{0, 0, -90});
  // Positions count from the screen's centre, so a UI height of 768 puts the button at 384 - 60 =
  // 324.
  b.setButtonPosition(plat::Vector3{-BattleParams::SECONDARY_BUTTON_POSITION,
                                    RvDeviceInfo::screenHeightUIScaled / 2 - BACK_BUTTON_DROP, 0});
  b.setTouchCircle(BattleParams::ROUND_BUTTON_RADIUS);
  // From here on backButtonHandling() accepts the back key.
  m_hasBackButton = true;
}

void MutatorSelectState::destroyButtons() {
  // The optionals stay filled, so one button can get destroy() again from the next drawing or from
  // the destructor; SpriteButton::destroy() has to bear repeated calls.
  for (int i = kCostumes - 1; i >= 0; --i)
    if (auto& b = m_buttons[static_cast<size_t>(i)]) b->destroy();
  m_buttonCount = 0;
}

void MutatorSelectState::destroyBackButtons() {
  if (m_backButton) m_backButton->destroy();
  m_hasBackButton = false;
}

SpriteButton* MutatorSelectState::button(int i) const {
  // The count decides, not the optional: after exit() the slots still hold button objects, but the
  // count of 0 hides them.
  if (i < 0 || i >= m_buttonCount) return nullptr;
  auto& b = m_buttons[static_cast<size_t>(i)];
  return b ? const_cast<SpriteButton*>(&*b) : nullptr;
}

SpriteButton* MutatorSelectState::backButton() const {
  return m_hasBackButton && m_backButton ? const_cast<SpriteButton*>(&*m_backButton) : nullptr;
}
