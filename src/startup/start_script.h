#pragma once
// The start-up behaviour that lives for the whole process. Its statics are the language flag
// and the advertising request flags that other scenes raise.

#include "platform/message_table.h"

class StartScript : public engine::MessageBehaviour<StartScript> {
public:
    static void BindMessages(engine::MessageTable<StartScript>&) {}

    static inline bool LangZhFlag = false;
    static inline bool InterstitialShowFlag = false;
    static inline bool InterstitialReloadFlag = false;
    static inline bool InterstitialCloseFlag = false;
    static inline bool BannerViewReloadFlag = false;
    static inline bool BannerViewCloseFlag = false;
    static inline bool RewarShowFlag = false;
    static inline bool RewarReloadFlag = false;
    static inline bool RewarCloseFlag = false;
};
