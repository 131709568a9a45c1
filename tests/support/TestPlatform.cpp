/*
 * Fills the Platform member from the eight services declared before it.
 */
#include "TestPlatform.h"

namespace quill::test {

TestPlatform::TestPlatform()
    : platform_{ui, printer, clipboard, clock, shell, files, serial, mail} {}

}  // namespace quill::test
