#include "game/play/inert_button.h"
