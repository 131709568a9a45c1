// The shared windows as they are laid out: every control inside its window, every label showing
// its whole text, every button its whole caption, with the fonts this machine has.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>

#include "core/HelpText.h"
#include "core/Printing.h"
#include "desk/Reminders.h"
#include "core/RunState.h"
#include "startup/windows/frmAbout.h"
#include "startup/windows/frmBusyStart.h"
#include "desk/windows/frmCalc.h"
#include "core/windows/frmFonts.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmInput.h"
#include "startup/windows/frmMainMenu.h"
#include "records/windows/frmMemo.h"
#include "core/windows/frmNudge.h"
#include "core/windows/frmPassWord.h"
#include "desk/windows/frmReminder.h"
#include "core/windows/frmSelectDate.h"
#include "support/QtTestApp.h"
#include "support/Fixtures.h"
#include "records/RecordState.h"
#include "startup/MainState.h"

namespace quill {
namespace {

// What does not fit: "name: reason" for each control of the window's own layout (the window's
// children, or the main window's client area's) that leaves its window or cuts its text.
std::vector<std::string> LayoutFaults(QWidget& window) {
    // Windows are built with realistic long texts and measured without being shown. LayoutFaults
    // lists the controls that leave their window or cut off their text, and the tests compare that
    // list with an empty one, so a failure prints the control and the reason. A window's data,
    // such as files, printer fonts and run-state fields, has to be in place before it is built or
    // loaded, since the texts measured come from there. The start window is checked with each of
    // its captions, the other windows once each.
    window.ensurePolished();
    if (window.layout()) window.layout()->activate();   // the main window places its client area
    QWidget* client = &window;
    // A main window's own children are its client area and bars; the controls to measure lie
    // inside the central widget.
    if (auto* main = qobject_cast<QMainWindow*>(&window)) client = main->centralWidget();
    std::vector<std::string> faults;
    // Names the control and quotes up to 30 characters of a label; for other controls the brackets
    // stay empty.
    auto fault = [&](QWidget* w, const std::string& why) {
        const QString text = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text() : QString();
        faults.push_back(w->objectName().toStdString() + " [" + text.left(30).toStdString() + "]: " + why);
    };
    // Direct children only, so a control placed inside another one is not measured by itself.
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo asks whether the control would show if the window did, which works for a
        // window that is never shown. Separate windows and controls at most one pixel wide are
        // passed over.
        if (!w->isVisibleTo(&window) || w->isWindow() || w->width() <= 1) continue;
        // Applies the style's font first; measured earlier, the text could have another width than
        // on screen.
        w->ensurePolished();
        // A child's geometry is in its parent's coordinates, so it is held against the client
        // area's own rectangle.
        if (!client->rect().contains(w->geometry())) fault(w, "outside its window");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            if (l->wordWrap()) {
                // A wrapping label has its width given, so the test is the height its text needs
                // at that width.
                if (l->heightForWidth(l->width()) > l->height()) fault(w, "wrapped text cut off");
            } else if (l->sizeHint().width() > l->width() || l->sizeHint().height() > l->height() + 2) {
                // Two pixels of height are forgiven, none of width: a label 18 high may need 20
                // but not 21.
                fault(w, "text cut off");
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            QString caption = b->text();
            // Takes out the marks for shortcut letters, which are not drawn: "O&k" is measured as
            // "Ok". Of a doubled mark one stays, as a button shows it, so "A && B" becomes "A &
            // B".
            caption.remove(QRegularExpression("&(?!&)"));
            // Six pixels are kept for the button's edges, so a caption 70 wide needs a button of
            // at least 76.
            if (b->fontMetrics().horizontalAdvance(caption) + 6 > b->width()) fault(w, "caption cut off");
        }
    }
    return faults;
}

struct WindowLayout : test::ProgramFixture {
    WindowLayout() {
        // Must come before any window is made, since a widget needs the application object.
        test::ensureQtApp();
        rs.LocationFolder = dir.path() / "0000-00" / "Studio1";
        std::filesystem::create_directories(rs.LocationFolder);
        MainData(rs).MainWindowOpened = true;
    }
};

TEST_F(WindowLayout, StartUpWindowShowsItsNoteAndEveryStepInBothLayouts) {
    const char* steps[] = {"Loading Configuration",  "Checking E-Mail Configuration", "Loading Printer Fonts",
                           "Checking Student Files", "Checking Family Files",         "Updating Student Ages",
                           "Checking Class Files",   "Loading Class Data",            "Checking Tuition Values"};
    for (int month : {2, 7}) {
        // The start window takes its look from the date, so the clock is set before it is built;
        // the two months stand for the two layouts.
        tp.clock.setYmdHms(2026, month, 17, 20, 5, 0);
        frmBusyStart w(rs);
        for (const char* step : steps) {
            w.setStep(step);
            EXPECT_EQ(LayoutFaults(w), std::vector<std::string>{}) << "month " << month << ", " << step;
        }
        // a short caption after a long one is shown at full size again
        w.setStep("Loading Class Data");
        // The size is noted before the longer caption and compared after it, so a font reduced for
        // one step cannot stay small for the next.
        const double full = w.Label3->font().pointSizeF();
        w.setStep("Checking E-Mail Configuration");
        w.setStep("Loading Class Data");
        EXPECT_EQ(full, w.Label3->font().pointSizeF());
    }
}

TEST_F(WindowLayout, SharedDialogsShowTheirTextsWhole) {
    // Without the variable the source root is found from this file's own path, three levels up:
    // past the file name, startup and tests.
    const char* src = std::getenv("QUILL_SOURCE_DIR");
    const std::filesystem::path root =
        src ? std::filesystem::path(src) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    // The help window reads this file in load(), so it is put together first from the help texts
    // in the source tree.
    ASSERT_TRUE(AssembleHelpFile(root / "data" / "help", dir / "QS81Help.txt", nullptr));
    rs.HelpFirstLine = 778;
    rs.HelpLastLine = 802;
    // A long title that also holds an ampersand, the sort of text that strains a caption.
    rs.HelpTitle = "About to Post to Family: Wellington-Smythe, Christopher & Margaret";
    frmHelp help(rs);
    ASSERT_TRUE(help.load());
    EXPECT_EQ(LayoutFaults(help), std::vector<std::string>{});

    // The font suggested below is not among the printer's two, so the window is measured with a
    // suggestion it cannot find in the list.
    tp.printer.fonts = {"Courier New", "Arial"};
    ASSERT_TRUE(InitPrinter(rs));
    rs.SuggestedFont = "Times New Roman";
    rs.SuggestedFontSize = 8.5;
    rs.VerticalNudge = -8;
    rs.HorizontalNudge = -8;
    frmFonts fonts(rs);
    EXPECT_EQ(LayoutFaults(fonts), std::vector<std::string>{});

    frmNudge nudge(rs);
    EXPECT_EQ(LayoutFaults(nudge), std::vector<std::string>{});

    // The memo and input windows are measured for a student, so the kind is set together with a
    // long name, and cleared again before the windows that follow.
    rs.CallerKind = "S";
    Records(rs).CurrentStudent.Name = "Wellington-Smythe, Alexandra Cath";
    rs.MemoText = "Allergic to peanuts. Mother picks up on Tuesdays at 5:30 pm; father on Thursdays.";
    frmMemo memo(rs);
    memo.load();
    EXPECT_EQ(LayoutFaults(memo), std::vector<std::string>{});
    frmInput input(rs);
    input.load();
    EXPECT_EQ(LayoutFaults(input), std::vector<std::string>{});
    rs.CallerKind.clear();

    frmPassWord password(rs);
    EXPECT_EQ(LayoutFaults(password), std::vector<std::string>{});
    frmCalc calc(rs);
    EXPECT_EQ(LayoutFaults(calc), std::vector<std::string>{});
    frmSelectDate date(rs);
    EXPECT_EQ(LayoutFaults(date), std::vector<std::string>{});
    frmAbout about(rs);
    EXPECT_EQ(LayoutFaults(about), std::vector<std::string>{});

    // The reminder window has no load() call here, so its record must be on disk before it is
    // built.
    ASSERT_TRUE(WriteReminder(rs.DataRoot, 1,
                              ReminderRecord{tp.clock.today(), "Order the recital costumes for the Tuesday classes"}));
    frmReminder reminder(rs);
    EXPECT_EQ(LayoutFaults(reminder), std::vector<std::string>{});

    rs.SchoolName = "Practice School of Dance   0000-00";
    rs.AccessLevel = 1;
    frmMainMenu main(rs);
    // Called by hand, together with the timer's handler on the next line, so the texts they set
    // are there to be measured without waiting for a tick.
    main.ShowAccessLabels();
    main.Timer1_Timer();
    EXPECT_EQ(LayoutFaults(main), std::vector<std::string>{});
}

}  // namespace
}  // namespace quill
