#pragma once
// The program's run-time state: one object made at start and handed by reference to
// everything that needs it. Members keep the names the whole program uses.
//
// The state is split into parts by the subsystem that owns them (each part in its own
// header, each extended by that subsystem); RunState joins them.
#include "platform/Platform.h"
#include "startup/state/CoreState.h"
#include "startup/state/ConfigState.h"
#include "startup/state/PrintState.h"
#include "startup/state/RecordState.h"
#include "startup/state/MainState.h"

namespace quill {

struct RunState : CoreState, ConfigState, PrintState, RecordState, MainState {
    explicit RunState(Platform& platform) : pf(platform) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    Platform& pf;   // the machine: ui, printer, clipboard, clock, shell, files, serial, mail
    Ui& ui() { return pf.ui; }
};

}  // namespace quill
