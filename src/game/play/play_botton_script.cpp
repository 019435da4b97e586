#include "game/play/play_botton_script.h"
