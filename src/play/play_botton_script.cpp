#include "play/play_botton_script.h"
