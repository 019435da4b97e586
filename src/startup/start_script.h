#pragma once
// The start-up behaviour that lives for the whole process. Its statics are the language flag
// and the advertising request flags that other scenes raise.

#include "platform/core/message_table.h"
#include "state/startup_state.h"

class StartScript : public engine::MessageBehaviour<StartScript>, public StartScriptState {
public:
    static void BindMessages(engine::MessageTable<StartScript>&) {}
};
