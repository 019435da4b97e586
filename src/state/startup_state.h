#pragma once
// The start-up record: the language flag and the advertising request flags that scenes raise
// and the scheduler takes. StartScript derives from it.

struct StartScriptState {
    static inline bool LangZhFlag = false;
    static inline bool InterstitialShowFlag = false;
    static inline bool InterstitialReloadFlag = false;
    static inline bool InterstitialCloseFlag = false;
    static inline bool BannerViewReloadFlag = false;
    static inline bool BannerViewCloseFlag = false;
    static inline bool RewarShowFlag = false;
    static inline bool RewarReloadFlag = false;
    static inline bool RewarCloseFlag = false;

    static void Reset();
};
