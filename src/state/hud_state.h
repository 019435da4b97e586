#pragma once
// Statics of the play scene's HUD and camera behaviours: the texts the HUD fills each GUI pass,
// the level message request, the rig's turn inputs and the zoom floor.

#include <string>

struct UI_ScriptState {
    static inline bool UiTextShowReqFlag = false;  // kept for scenes that raise it; nothing reads it
    static inline std::string UiTextLevelStr;
    static inline std::string UiTextTilesStr;
    static inline std::string UiTextTimeStr;
    static inline std::string UiTextBestStr;
    static inline float ProgressBarVal = 0.0f;  // horizontal scale of the bar

    static void Reset();
};

struct PlayHintLevelMessState {
    static inline bool StartFlag = false;  // request: show the message
    static inline std::string String;      // the message text

    static void Reset();
};

struct FreeLookCamState {
    /// Horizontal turn input: degrees per update are RotXVal × turn speed.
    static inline float RotXVal = 0.0f;
    /// Vertical tilt input, same scale.
    static inline float RotYVal = 0.0f;

    static void Reset();
};

struct ProtectCameraFromWallClipState {
    /// Zoom floor: least distance of the camera from the pivot, program-wide.
    static inline float closestDistance1 = 0.5f;

    static void Reset();
};
