/*
 * Defines the play scene controller's methods with empty bodies, so calling them changes no state;
 * ClipOf alone returns a value, a null clip.
 */
#include "play/play_script.h"

// Leaves the table as it came: no message name is bound to a handler here.
void PlayScript::BindMessages(engine::MessageTable<PlayScript>&) {}
void PlayScript::Start() {}
void PlayScript::Update() {}
void PlayScript::OnGUI() {}
void PlayScript::OnApplicationPause(bool) {}
void PlayScript::OnButtonNext() {}
void PlayScript::OnButtonAgain() {}
void PlayScript::OnButtonExit() {}
void PlayScript::OnButtonHint() {}
void PlayScript::OnButtonSoundOn() {}
void PlayScript::OnButtonSoundOff() {}
// Gives nothing back and stores nothing, so a caller cannot tell from it whether a record exists.
void PlayScript::ReadRecord(int, int) {}
void PlayScript::WriteRecord(int, int, int) {}
void PlayScript::ReadSetting() {}
void PlayScript::WriteSetting() {}
void PlayScript::CheckPlaySound() {}
void PlayScript::InitFinalDialog() {}
void PlayScript::ShowFinalDialog() {}
void PlayScript::ShowUI() {}
void PlayScript::ShowUI_OneTime() {}
void PlayScript::SetButtonHintStatus(int) {}
void PlayScript::SetButtonSoundStatus() {}
void PlayScript::InitCam() {}
void PlayScript::Checkray() {}
void PlayScript::CheckMouse() {}
void PlayScript::CheckTouch() {}
void PlayScript::CheckKeyboard() {}
void PlayScript::ZoomUpdate(float) {}
void PlayScript::InitGuiPanel() {}
void PlayScript::CreateExpFinal() {}
// The float reference is not written, so a caller must initialise its variable and test the clip
// for null.
const engine::AudioClip* PlayScript::ClipOf(int, float&) const {
    return nullptr;
}
void PlayScript::UpdateStepMachine() {}
void PlayScript::LoadPlayScene() const {}
