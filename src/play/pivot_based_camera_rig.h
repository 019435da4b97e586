#pragma once
#include "platform/behaviour.h"
class PivotBasedCameraRig : public engine::Behaviour {};
