#pragma once
// The calendar-year receipts window's state and what its boxes, buttons and Options items do,
// without widgets: the window hands over what the user typed or ticked, calls a handler, then
// shows the view. Questions and messages go through the Ui.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "reports/TaxReceipts.h"

namespace quill {

struct RunState;

struct TaxReceiptView {
    std::string howManyYears, year1, year2, whatYear;   // the four text boxes
    bool year2Visible = true;
    std::array<std::string, 21> captions{};   // 1..20: the label lines
    std::array<bool, 21> ticked{};
    std::array<bool, 21> boxEnabled{};
    std::array<std::string, 21> tips{};
    bool frameEnabled = false;
    bool optionsEnabled = false;
    bool listVisible = false;
    std::vector<std::string> list;
};

inline constexpr const char* CategoryBoxTip = " After Making Selections Click Options ";

class TaxReceiptRun {
public:
    explicit TaxReceiptRun(RunState& rs);

    // The window's load: categories, the return address, Year 1.
    void load();
    const TaxReceiptView& view() const { return view_; }

    // What the user typed into a box. A change after Ok takes the Options away until Ok again.
    void setHowManyYears(const std::string& text);
    void setYear(int box, const std::string& text);   // box 1 always shows the current year
    void setWhatYear(const std::string& text);
    void tick(int category, bool on);

    void ok();
    void clear();
    // The Options menu opened: a shown receipt is cleared and hidden.
    void optionsMenu();

    // The Options items.
    void displayOneStudent(bool twoYears);   // e), f)
    void displayOneFamily(bool twoYears);    // i), j)
    void printOneStudent(bool twoYears);     // g), h)
    void printOneFamily(bool twoYears);      // k), l)
    void printAllCurrentYear();              // b)
    void printAllStudentsTwoYears();         // c)
    void printAllFamiliesTwoYears();         // d)

private:
    void readCategories();
    bool twoYearsChosen() const;
    // The run's data; for two years also the second year (nullopt after a refusal).
    std::optional<ReceiptRun> startRun(bool twoYears);
    // The account number typed, or nullopt (after the messages) when empty, cancelled or unknown.
    std::optional<long> askStudent(const std::string& prompt, const std::string& title, bool beepWhenEmpty);
    std::optional<long> askFamily(const std::string& prompt, const std::string& title, bool beepWhenEmpty);
    bool familyStudentRefused(const StudentRecord& s);
    // The member records of a family; nullopt (after the messages) when one is not on file.
    std::optional<std::vector<const StudentRecord*>> membersOf(const FamilyRecord& f);
    void showList(const std::vector<std::string>& lines);

    RunState& rs_;
    TaxReceiptView view_;
    ReceiptCategories cats_;
    std::string receiptYear_;
    std::string address1_, address2_;
    std::optional<SecondYear> second_;
};

}  // namespace quill
