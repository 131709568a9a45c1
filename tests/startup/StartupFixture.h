#pragma once
// The start-up tests' program folder: the practice year's location folder is "Studio1".
#include "common/Files.h"
#include "core/MainConfig.h"
#include "records/RecordFiles.h"
#include "support/Fixtures.h"

namespace quill::test {

class StartupFixture : public ProgramFixture {
protected:
    StartupFixture() : ProgramFixture({.location = "0000-00/Studio1"}) {}
};

}  // namespace quill::test
