#pragma once
// The play scene controller. Its statics are shared with the board: the authoring switch, the
// on-screen error text, the sound request, pending points and the overlap-check window.
//
// For now it starts the board and reports the end of the fly-in; the rest of the scene
// (score, sounds, records, dialogs) grows here.

#include <string>

#include "platform/message_table.h"
#include "platform/ref.h"

class PlayScript : public engine::MessageBehaviour<PlayScript> {
public:
    static void BindMessages(engine::MessageTable<PlayScript>&) {}

    static inline bool DEMO_FLAG = false;
    static inline std::string ErrorMessage;
    static inline int PlayAudioIndex = 0;
    static inline int CurrentTempScore = 0;
    static inline float ProgressLastTime = 0.0f;
    static inline bool StartCheckTigger = false;
    static inline bool DisCheckTigger = false;

    void Start() override;
    void Update() override;

private:
    engine::ObjRef scripts_;
    bool reportedStart_ = false;
    bool reportedFinal_ = false;
};
