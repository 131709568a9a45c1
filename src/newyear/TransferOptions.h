#pragma once
// Carrying one location's data from an old year into the same location of a new year: the two
// years asked, the seven options kept apart, and each option's questions and routine.
#include <array>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Notices.h"
#include "newyear/NewYear.h"

namespace quill {

struct RunState;

// What the transfer options keep from one student or family.
struct TransferAnswers {
    bool TransferTuition = false;
    bool TransferMeasurements = false;
    bool TransferComments = false;
    bool ExcludeTempDeleted = false;
};

// The boxes of the options frame: box 0 is option 3, boxes 1, 2, 4, 5, 6, 7 the options of the
// same numbers (there is no box 3).
int BoxOfOption(int option);
// Captions and tooltips of the boxes (index = box; box 3 empty).
const std::array<const char*, 8>& OptionCaptions();
const std::array<const char*, 8>& OptionTooltips();

// The years and folders of a transfer, as a start leaves them (also used by the balances).
struct TransferYears {
    std::string OldYear;
    std::string NewYear;
    std::filesystem::path SourceFolder;
    std::filesystem::path TargetFolder;
};

// The two year questions of a transfer ("some files" or "balances" at the end of the prompts).
// `oldYearChosen` is called once the old year is accepted (the window shows it). nullopt when
// the user stopped or a refusal was shown.
enum class YearAsk { Stopped, Refused, Accepted };
YearAsk AskTransferYears(RunState& rs, const std::string& what, TransferYears& out,
                         const std::function<void(const std::string&)>& oldYearChosen = {});

// The routines of the options, working on the two folders. Each writes whole files of the
// target through a temporary file, and changes nothing in the source.
std::optional<YearFailure> TransferEmployees(const TransferYears& y);                               // 3
std::optional<YearFailure> TransferEverything(const TransferYears& y, const TransferAnswers& a);     // 1
std::optional<YearFailure> TransferClassesOnly(const TransferYears& y);                             // 2
std::optional<YearFailure> TransferFamiliesOnly(const TransferYears& y, const TransferAnswers& a);  // 4
// Option 5: the chosen students (record numbers of the source file), in the order chosen.
std::optional<YearFailure> TransferChosenStudents(const TransferYears& y, const TransferAnswers& a,
                                                  const std::vector<long>& records);
std::optional<YearFailure> TransferStudentsAndFamilies(const TransferYears& y, const TransferAnswers& a);  // 6
std::optional<YearFailure> TransferCategoryFiles(const TransferYears& y);                           // 7

// The record files of the target that an option writes and that already hold records; an
// option refuses to write over them.
std::vector<std::string> FilledTargetFiles(const TransferYears& y, int option);

// The source students' record numbers in name order (names compared in capitals).
std::vector<long> StudentsInNameOrder(const std::filesystem::path& folder);

// The journal of a transfer option under way, in the data root: each option makes the new
// year's files beside their places and moves them in together at its end.
inline constexpr const char* TransferJournalName = "Transfer.jnl";
// A transfer option cut off (the program stopped): one cut off while it moved its files in is
// finished; one cut off before leaves the new year as it was, is said, and is offered again
// (`Asked`; AnswerCutOffTransfer runs it with the same answers, or leaves it). nullopt when none
// was cut off.
struct CutOffTransfer {
    Notice Told;
    std::optional<Question> Asked;
};
std::optional<CutOffTransfer> FindCutOffTransfer(RunState& rs);
Notice AnswerCutOffTransfer(RunState& rs, bool again);

enum class TransferRun { Finished, Stopped, Failed };

// The state of the options frame and its runs.
class TransferOptions {
public:
    explicit TransferOptions(RunState& rs) : rs_(rs) {}

    // "Transfer Data from the Old Year": the warning, the two years; the frame shown on success.
    void start();
    // chkBox Click on `box` after its tick changed to `ticked`: keeps the options apart.
    void tick(int box, bool ticked);
    // cmdOk: the ticked options in the order 3, 1, 2, 4, 5, 6, 7.
    TransferRun run();
    // ResetTransferOptions.
    void reset();

    bool frameVisible() const { return frameVisible_; }
    const std::string& label1() const { return label1_; }
    const std::string& label2() const { return label2_; }
    bool ticked(int box) const { return ticks_[static_cast<std::size_t>(box)]; }
    const TransferYears& years() const { return years_; }
    const TransferAnswers& answers() const { return answers_; }

private:
    // One option: its questions, confirmation and routine. Finished when done, Stopped at a
    // No, Failed after a failure was reported.
    TransferRun runOption(int option);
    bool askKeepTuition();
    bool askMeasurements();
    bool askComments();
    bool askIncludeTempDeleted();
    bool confirm(int option, const std::string& text);
    bool chooseStudents(std::vector<long>& chosen);

    RunState& rs_;
    TransferYears years_;
    TransferAnswers answers_;
    std::array<bool, 8> ticks_{};
    bool frameVisible_ = false;
    std::string label1_, label2_;
};

}  // namespace quill
