#include "services/QuilloCrossPromo.h"

#include "platform/core/Audio.h"

void QuilloCrossPromo::onPromoEnd() { plat::Audio::setPaused(false); }
