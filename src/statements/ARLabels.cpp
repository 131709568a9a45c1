/*
 * Gathers address texts and prints them as labels after one confirming question. ARMailingLabels
 * clears the list from the view and asks; on Ok it prepares the printer and walks the result of
 * CollectARLabels, which reads the ticked categories in ARState and the loaded records. A LabelRun
 * places each label, and the font has to be set before that run is made.
 */
#include "statements/ARLabels.h"

#include "common/Text1252.h"
#include "core/Printing.h"
#include "core/RunState.h"
#include "core/StockMessages.h"
#include "records/RecordFiles.h"
#include "records/RecordState.h"

namespace quill {

namespace {

template <class Rec>
bool OwesInTicked(const ARState& a, const Rec& rec) {
    // Slots 1 to 20 are the categories; slot 0 is skipped. One '+' in a ticked slot is enough, so
    // an account gets one label however many categories it owes in.
    for (int k = 1; k <= 20; ++k)
        if (a.Ticked[static_cast<std::size_t>(k)] && rec.CategoryStatus[static_cast<std::size_t>(k)] == '+') return true;
    return false;
}

std::string CityLine(const std::string& city, const std::string& state, const std::string& postalCode) {
    return RTrim(city) + " " + RTrim(state) + "  " + PadField(postalCode, 10);
}

}  // namespace

std::vector<ARLabel> CollectARLabels(RunState& rs) {
    const ARState& a = ARJobs(rs);
    std::vector<ARLabel> labels;
    const std::vector<StudentRecord>& students = LoadedStudents(rs);
    for (std::size_t i : NameOrder(students)) {
        const StudentRecord& st = students[i];
        // A student with a family number is left to the family's own label below, so that the
        // household does not get two.
        if (st.FamilyNo != 0 || (!st.StudentCodes.empty() && st.StudentCodes[0] == 't')) continue;
        if (!OwesInTicked(a, st)) continue;
        labels.push_back({true, {Trim(st.Guardian), RTrim(st.Street), CityLine(st.City, st.State, st.PostalCode)}});
    }
    const std::vector<FamilyRecord>& families = LoadedFamilies(rs);
    for (std::size_t i : NameOrder(families)) {
        const FamilyRecord& f = families[i];
        if (!OwesInTicked(a, f)) continue;
        labels.push_back({false, {RTrim(f.MailingName), RTrim(f.Street), CityLine(f.City, f.State, f.PostalCode)}});
    }
    return labels;
}

Dialogue<bool> ARMailingLabels(RunState& rs, ARView& v) {
    v.mailingLabelsVisible = false;
    v.totalVisible = false;
    v.lst1.clear();
    v.lst1Visible = false;
    v.frameVisible = true;
    v.captionColour = 0x4000;
    const std::string text = JoinLines(
        {"Quillastep will print a Mailing Label for each Student",
         "and Family with a balance due in any of the checked categories.", "",
         "The labels will be 1 x 2 5/8 inch, addressed to the Student", "Guardian or the Family Mailing Name.", "",
         "Make certain that you have your printer on and ready.", "The printing will begin when you click Ok."});
    const Reply answer = co_await Ask(text, MsgButtons::OKCancel, MsgIcon::Information, "AR Mailing Labels");
    // Any reply but Ok ends here, before the printer is touched.
    if (answer != Reply::OK) {
        co_await Beep();
        v.frameVisible = false;
        co_return false;
    }
    if (rs.SharedWindows.preparePrinter) rs.SharedWindows.preparePrinter(rs);
    co_await BusyWindowUp();
    co_await BusyOn();
    Printer& p = rs.pf.printer;
    // A blank PrintFont leaves the printer's current font and size as they are.
    if (!RTrim(rs.PrintFont).empty()) {
        p.setFontName(rs.PrintFont);
        p.setFontSize(rs.PrintFontSize);
    }
    p.setBold(false);
    LabelRun run(p, LabelStock::ThreeAcross, rs.VerticalNudge, rs.HorizontalNudge);
    for (const ARLabel& label : CollectARLabels(rs)) {
        run.start();
        // PrintColumn follows the label just started, so it has to be set after start().
        rs.PrintColumn = static_cast<int>(run.left());
        if (label.student) run.line("");
        for (const std::string& line : label.lines) run.line(line);
        run.close(0);
    }
    co_await ask::EndPrintout(rs);
    co_await BusyOff();
    co_await BusyWindowDown();
    co_await ask::ShowOperationCompleted(rs);
    v.frameVisible = false;
    co_return true;
}

}  // namespace quill
