// Writing and clearing the saved game.

#include "play/play_script.h"

void PlayScript::SaveProgress() {}
void PlayScript::SaveMastPos() {}
void PlayScript::ClearProgress() {}
std::string PlayScript::PositionToString(const engine::Vector3&) { return {}; }
std::string PlayScript::RotateToString(const engine::Vector3&) { return {}; }
