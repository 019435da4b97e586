#include "play/play_botton_script.h"

void PlayBottonScript::BindMessages(engine::MessageTable<PlayBottonScript>& t) {
    t.On("BottonProc1", &PlayBottonScript::BottonProc1);
}
