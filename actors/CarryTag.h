#pragma once
// The mark on a tenor's model that he carries a bomb (CarriedTransferrable puts it there and takes it
// off again). A tenor with the mark cannot be handed a second bomb.
#include "platform/core/Object.h"

class CarryTag final : public plat::Behaviour {};
