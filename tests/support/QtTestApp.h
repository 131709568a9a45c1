#pragma once
// Window tests need one QApplication. ensureQtApp() makes it on first call (on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise) and returns it afterwards.
class QApplication;

namespace quill::test {

QApplication& ensureQtApp();

}  // namespace quill::test
