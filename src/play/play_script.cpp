#include "play/play_script.h"

#include "board/make_cube.h"
#include "menu/menu_script.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace engine;

void PlayScript::Start() {
    ErrorMessage.clear();
    scripts_ = Find("Scripts");
    if (!scripts_) {
        Debug::LogError("play scene has no Scripts object");
        return;
    }
    if (MenuScript::SelThemes == 0)
        SendMessage(scripts_.Get(), "Start0", MenuScript::SelLevel);
    else
        SendMessage(scripts_.Get(), "Start1", MenuScript::SelLevel);
}

void PlayScript::Update() {
    if (!reportedStart_ && MakeCube::StartRunFlag) {
        reportedStart_ = true;
        Debug::Log("StartRunFlag raised: " + std::to_string(MakeCube::CardAmounts) + " cards in place");
        StartCheckTigger = true;
    }
    if (!reportedFinal_ && MakeCube::FinalFlag) {
        reportedFinal_ = true;
        Debug::Log("FinalFlag raised: level cleared");
    }
}
