#pragma once
// The program's run-time state: one object made at start and handed by reference to
// everything that needs it. Members keep the names the whole program uses.
//
// Core holds the parts every subsystem shares (paths, active year and location, the settings,
// the print frame). Each subsystem keeps its own part in its own room and reaches it through
// part<T>(): the part is made on first use and lives as long as the state, so adding a
// subsystem adds nothing here. A part with attach(RunState&) is attached once when it is made
// (to listen to another part, say).
#include <map>
#include <memory>
#include <typeindex>

#include "core/ConfigState.h"
#include "core/CoreState.h"
#include "core/PrintState.h"
#include "core/RunDialogue.h"
#include "platform/Platform.h"

namespace quill {

struct RunState : CoreState, ConfigState, PrintState {
    explicit RunState(Platform& platform) : pf(platform) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    Platform& pf;   // the machine: ui, printer, clipboard, clock, shell, files, serial, mail
    Ui& ui() { return pf.ui; }

    // A subsystem's own part of the state (RecordState, MainState, ...).
    template <class StatePart>
    StatePart& part() {
        auto& slot = parts_[std::type_index(typeid(StatePart))];
        if (!slot) {
            auto made = std::make_shared<StatePart>();
            slot = made;
            if constexpr (requires(StatePart& p, RunState& rs) { p.attach(rs); }) made->attach(*this);
        }
        return *static_cast<StatePart*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace quill
