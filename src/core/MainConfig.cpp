/*
 * Reads, repairs and writes the program's main settings file and derives the folders of the active
 * year and studio from it. ReadMainConfig is the way in at start-up: it fills the run state by
 * line position, upgrades the shorter layout, checks the location folder, repairs outdated
 * settings and only then makes sub-folders. WriteMainConfig writes the same state back in the same
 * order, so the reading and writing functions must change together. A ConfigResult tells the
 * caller whether to go on, end, or ask for the data folder again.
 */
#include "core/MainConfig.h"

#include <cmath>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/QuotedText.h"
#include "common/Text1252.h"
#include "core/NumberScramble.h"
#include "core/RunState.h"

namespace quill {

namespace {

constexpr const char* kMainIni = "QSWSTUD.INI";
// ReadMainConfig compares a line with this text to recognise the 20-section layout, so a change
// here would make such files read as longer ones.
constexpr const char* kClosingLine = "[End of Quillastep.INI file]";

// Keys of the value lines of sections 5..13 (settings 1..9).
constexpr const char* kOptionKeys[10] = {"", "App=", "ZipCode=", "Receipt=", "AddStud2Fam=", "FamShare/Tuition=",
                                         "ClassList=", "AddStud2Class=", "PicturePath=", "PleaseReturn="};

// Headers of sections 20..29 as the upgrade of a 20-section file writes them.
constexpr const char* kUpgradeHeaders[10] = {"[Check_Web_Date]", "[Config12]",  "[Config13]",
                                             "[Config14]",       "[Config15]",  "[Printer copies/oprientation]",
                                             "[Config17]",       "[Config18]",  "[Config19]",
                                             "[Config20]"};

// A line as the settings readers take it: blanks around it dropped, enclosing quotes removed.
std::string WholeLine(const std::string& raw) {
    std::string t = Trim(raw);
    // The length test keeps a line of one lone quote from counting as both the opening and the
    // closing quote. Only the outer pair goes; quotes and blanks inside it stay.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

// The value of a line: the text after the first "=", or the whole line when it has none.
std::string ValueOf(const std::string& line) {
    auto eq = line.find('=');
    // Later equal signs belong to the value: "TN=A=B" gives "A=B".
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

int WholeNumber(const std::string& text) {
    // Rounds down, so 2.7 gives 2 and -1.5 gives -2. The range is tested before the cast because
    // converting a double that does not fit an int is undefined.
    const double v = std::floor(Val(text));
    // A number no setting can hold is a bad value: 0.
    return (v >= -2147483648.0 && v <= 2147483647.0) ? static_cast<int>(v) : 0;
}

fs::path MainIniPath(const RunState& rs) { return FindNoCasePath(rs.ProgramFolder, kMainIni); }


// These two fields are copies of settings, so this must run again after those settings are read or
// changed.
void Derive(RunState& rs) {
    rs.PleaseReturnLine = WholeNumber(rs.setting(Setting::PleaseReturnOption));
    rs.ExcludeCreditBalances = rs.settingNumber(Setting::ARListsExcludeCredits) != 0;
}

// Sections 1..19 in the order the file keeps them.
void AppendFirstSections(const RunState& rs, std::vector<std::string>& out) {
    // The file is read back by position and not by header, so each line here must match the step
    // at the same place in ReadFirstSections. Adding or dropping a line on one side alone would
    // shift every value after it.
    const auto& h = rs.MainIniHeaders;
    out.push_back(h[1]);
    out.push_back("TN=" + rs.SchoolName);
    out.push_back(h[2]);
    out.push_back(rs.MainIniSection2);
    out.push_back(h[3]);
    out.push_back("City=" + rs.DefaultCity);
    out.push_back(h[4]);
    out.push_back("State=" + rs.DefaultState);
    for (int s = 1; s <= 9; ++s) {
        // Setting s lives in section s + 4: setting 1 in section 5, setting 9 in section 13.
        out.push_back(h[static_cast<std::size_t>(s + 4)]);
        out.push_back(std::string(kOptionKeys[s]) + Trim(rs.ConfigValues[static_cast<std::size_t>(s)]));
    }
    out.push_back(h[14]);
    out.push_back("ProgPath=" + Utf8ToCp1252(rs.DataRoot.string()));
    out.push_back(h[15]);
    out.push_back("FY=" + rs.ActiveYear);
    out.push_back(h[16]);
    out.push_back("NS=" + std::to_string(rs.LocationCount));
    out.push_back(h[17]);
    for (int i = 1; i <= 5; ++i) out.push_back("Studio" + std::to_string(i) + "=" + rs.LocationNames[static_cast<std::size_t>(i)]);
    out.push_back(h[18]);
    out.push_back("CS=" + std::to_string(rs.ActiveLocation));
    out.push_back(h[19]);
    for (int i = 1; i <= 20; ++i) {
        const std::string& y = rs.YearList[static_cast<std::size_t>(i)];
        // An unused year is empty in memory and "NA" in the file; ReadFirstSections turns it back.
        out.push_back("Year" + std::to_string(i) + "=" + (y.empty() ? std::string("NA") : y));
    }
}

// Replaces the whole file in one step. When that fails the user is told and the answer is false,
// but the settings in memory keep their new values for this run.
bool SaveLines(RunState& rs, const std::vector<std::string>& lines) {
    fs::path p = MainIniPath(rs);
    if (WriteFileAtomic(p, JoinLinesCrLf(lines))) return true;
    rs.ui().message(JoinLines({"Quillastep could not save its configuration file:", "", PathText(p), "",
                               "Your latest settings may not be kept.  Make sure the program folder can be written to."}),
                    MsgButtons::OK, MsgIcon::Error, "Configuration File Problem");
    return false;
}

// Writes the placeholder file of a sub-folder: one quoted line naming the folder's kind.
void WritePlaceholder(const fs::path& folder, const char* file, const char* kind) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Whether the folder is there now decides, not the error code of its creation. Without a
    // folder the placeholder is skipped silently.
    if (!fs::is_directory(folder, ec)) return;
    WriteFileAtomic(FindNoCasePath(folder, file),
                    WriteQuotedLine({std::string("Quillastep ") + kind + " folder - please leave this file in place"}));
}

// A file cut short is reported and left as it is, for the user to restore.
ConfigResult ReportIncompleteConfig(RunState& rs, const fs::path& p) {
    // Nothing is written on this way out, so the user can still look at or replace the short file.
    rs.ui().beep();
    rs.ui().message(JoinLines({"Quillastep can not read its main configuration file; it is incomplete:", "",
                               PathText(p), "",
                               "Copy QSWSTUD.INI from your backup into the program folder, then run Quillastep again.",
                               "", "Quillastep will now shut down."}),
                    MsgButtons::OK, MsgIcon::Error, "Configuration File Problem");
    return ConfigResult::EndProgram;
}

}  // namespace

std::string PathText(const fs::path& p) { return Utf8ToCp1252(p.string()); }

// The text has 61 lines for sections 1 to 19, 20 lines for sections 20 to 29 and the closing line,
// 82 in all. ProgPath can stay empty because its value is skipped on reading and written from the
// data root at the next save. Some zeros, such as the web check date, are replaced by
// RepairOutdatedSettings as soon as the file is read.
std::string DefaultMainConfigText() {
    std::vector<std::string> l = {
        "[School Name]", "TN=Your Dance Studio",
        "[Quillastep Version]", "Version=8.1",
        "[Default City]", "City=--",
        "[Default State]", "State=--",
        "[Apportion Tuition Payments]", "App=0",
        "[Default Zip Code]", "ZipCode=0",
        "[Receipt Prompt]", "Receipt=1",
        "[Add Student To Family]", "AddStud2Fam=0",
        "[FamilyShare/TuitionHelp]", "FamShare/Tuition=21",
        "[Class List Order]", "ClassList=0",
        "[Add Student To Class]", "AddStud2Class=0",
        "[Student Picture Path]", "PicturePath=0",
        "[PleaseReturn]", "PleaseReturn=1",
        "[Data Path]", "ProgPath=",
        "[Active Year]", "FY=0000-00",
        "[Number of Studios]", "NS=1",
        "[Studio Names]"};
    l.push_back("Studio1=Main Studio");
    for (int i = 2; i <= 5; ++i) l.push_back("Studio" + std::to_string(i) + "=Studio " + std::to_string(i));
    l.push_back("[Active Studio]");
    l.push_back("CS=1");
    l.push_back("[Years]");
    l.push_back("Year1=0000-00");
    for (int i = 2; i <= 20; ++i) l.push_back("Year" + std::to_string(i) + "=NA");
    const char* tail[] = {"[Check_Web_Date]", "0", "[CommPort]", "0", "[Phone Labels]", "Phone 1   Phone 2   Phone 3",
                          "[Pay Assist]", "0", "[Skip E-Mail Addresses]", "20", "[Print Copies/orientation", "0",
                          "[EFT Processor]", "1", "[Config18]", "0", "[Config19]", "0", "[Config20]", "0",
                          kClosingLine};
    for (const char* t : tail) l.push_back(t);
    return JoinLinesCrLf(l);
}

// True for an empty or blank value and for a zero in any spelling, such as "0", "-0" or "0.00".
// Any other character makes it false, so "0x" and "10" count as real values.
bool SettingIsZero(const std::string& value) {
    std::string t = Trim(value);
    if (t.empty()) return true;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digit = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            if (c != '0') return false;
        } else if (c != '.') {
            return false;
        }
    }
    // A lone sign or point has no digit and is not a zero.
    return digit;
}

// A missing file, an empty one and a blank entry all give nothing, so callers see one case for "no
// folder chosen". CheckLocationFolder relies on this when it empties the file.
std::optional<std::string> ReadUserPath(const fs::path& programFolder) {
    fs::path p = FindNoCasePath(programFolder, "UserPath.ini");
    auto bytes = ReadWholeFile(p);
    if (!bytes) return std::nullopt;
    QuotedReader r(*bytes);
    if (r.atEnd()) return std::nullopt;
    std::string item = Trim(r.next());
    if (item.empty()) return std::nullopt;
    return item;
}

// Writes the path as one quoted item, the form ReadUserPath takes apart.
bool WriteUserPath(const fs::path& programFolder, const std::string& dataRoot) {
    return WriteFileAtomic(FindNoCasePath(programFolder, "UserPath.ini"), WriteQuotedLine({dataRoot}));
}

// Gives an empty text when the file is missing or empty; the item is returned as it stands,
// without trimming.
std::string ReadThemeCode(const fs::path& dataRoot) {
    auto bytes = ReadWholeFile(FindNoCasePath(dataRoot, "Theme.ini"));
    if (!bytes) return {};
    QuotedReader r(*bytes);
    return r.atEnd() ? std::string() : r.next();
}

// Sets the three folders and the title suffix from the year and studio in the run state, without
// looking whether the folder exists. Year 0000-00 and studio 1 give 0000-00/STUDIO1 under the data
// root. It must run again whenever the year or studio changes, or the paths keep pointing at the
// old place.
void BuildLocationFolder(RunState& rs) {
    std::string rel = rs.ActiveYear + "/STUDIO" + std::to_string(rs.ActiveLocation);
    rs.LocationFolder = FindNoCasePath(rs.DataRoot, rel);
    rs.EFTFolder = rs.LocationFolder / "EFT Transactions";
    rs.CCFolder = rs.LocationFolder / "CC Transactions";
    // Studio 1 has no suffix. The range also keeps a bad number from the file out of the index
    // into LocationNames.
    if (rs.ActiveLocation >= 2 && rs.ActiveLocation <= 5)
        rs.LocationSuffix = " - " + rs.LocationNames[static_cast<std::size_t>(rs.ActiveLocation)];
    else
        rs.LocationSuffix.clear();
}

// Call this only after CheckLocationFolder has answered Ready. Creating a sub-folder also creates
// its missing parents, so running it earlier would make an empty location folder and hide that the
// real one is gone.
void MakeLocationSubFolders(RunState& rs) {
    const fs::path& loc = rs.LocationFolder;
    WritePlaceholder(FindNoCasePath(loc, "EFT Transactions"), "AAqswEFTVerification.txt", "EFT Transactions");
    WritePlaceholder(FindNoCasePath(loc, "E-Mails Sent"), "AAqswEMailVerification.txt", "E-Mails Sent");
    WritePlaceholder(FindNoCasePath(loc, "CC Transactions"), "AAqswCCVerification.txt", "CC Transactions");
    // Import Data belongs to the data root and is shared by all years and studios, unlike the
    // others here.
    WritePlaceholder(FindNoCasePath(rs.DataRoot, "Import Data"), "AAqswImportVerification.CSV", "Import Data");
    WritePlaceholder(FindNoCasePath(loc, "Bulk E-Mail Sent"), "AAqswBulkEMailVerification.txt", "Bulk E-Mail Sent");
    WritePlaceholder(FindNoCasePath(loc, "Recital Documents"), "AAqswRecitalDocumentsVerification.txt",
                     "Recital Documents");
    WritePlaceholder(FindNoCasePath(loc, "Account Ledgers"), "AAqswAccountLedgersVerification.txt", "Account Ledgers");
    // Looked up again now that the folders have been made, replacing the plain joined paths of
    // BuildLocationFolder.
    rs.EFTFolder = FindNoCasePath(loc, "EFT Transactions");
    rs.CCFolder = FindNoCasePath(loc, "CC Transactions");
}

// Accepts a single folder name such as "0000-00" and refuses an empty name, "." and "..", and any
// name with a slash or backslash. A zero character is refused too, because system calls would end
// the path there.
bool YearNameStaysInRoot(const std::string& year) {
    if (year.empty() || year == "." || year == "..") return false;
    return year.find_first_of("/\\") == std::string::npos && year.find('\0') == std::string::npos;
}

// Ready means the folder exists and the year's name is a plain one. A missing folder leads to one
// of two ways: the practice year's studio 1 gets a choice of three answers, and any other year or
// studio is switched to the practice year and the program ends.
ConfigResult CheckLocationFolder(RunState& rs) {
    std::error_code ec;
    // The active year names a folder of the data root: a name that reaches elsewhere
    // ("..\..\x", "/x") is a folder the program can't find, whatever lies there.
    const bool inRoot = YearNameStaysInRoot(rs.ActiveYear);
    // The name is tested first, so a folder that happens to exist outside the root is not
    // accepted.
    if (inRoot && fs::is_directory(rs.LocationFolder, ec)) return ConfigResult::Ready;
    const std::string loc = std::to_string(rs.ActiveLocation);
    const std::string folder = PathText(rs.LocationFolder) + "/";
    if (rs.ActiveYear == "0000-00" && rs.ActiveLocation == 1) {
        // Switching to the practice year can't help when the practice year itself is gone:
        // offer to choose the data root again (or to start an empty practice year) rather
        // than ending at every start.
        rs.ui().beep();
        int a = rs.ui().message(
            JoinLines({"Quillastep can not find the Practice Year (0000-00) in your data files:", "", folder, "",
                       "The folder of your data files may have been moved, renamed or deleted.", "",
                       "Yes: choose the folder of your data files again.",
                       "No: make an empty Practice Year in this folder and go on.",
                       "Cancel: shut Quillastep down."}),
            MsgButtons::YesNoCancel, MsgIcon::Error, "Path/File Access Error - Help");
        rs.Answer = a;
        if (a == AnsYes) {
            // Emptying the file makes ReadUserPath return nothing, so the old folder is not taken
            // up again.
            WriteFileAtomic(FindNoCasePath(rs.ProgramFolder, "UserPath.ini"), "");
            return ConfigResult::ChooseDataRoot;
        }
        if (a == AnsNo) {
            // Makes the year folder as well when it is missing. If the folder still isn't there
            // afterwards, the program ends just as for Cancel.
            fs::create_directories(rs.LocationFolder, ec);
            if (fs::is_directory(rs.LocationFolder, ec)) return ConfigResult::Ready;
        }
        return ConfigResult::EndProgram;
    }
    rs.ui().message(
        JoinLines({"Quillastep can not find the following path to your data files:", "", folder, "",
                   "This means that Quillastep is trying to get into Studio (Location) " + loc + " of " + rs.ActiveYear +
                       ".  Someone may have deleted that year and/or studio from your computer, moved it to another "
                       "location, or renamed the year.",
                   "",
                   "Quillastep will set a new path to the Practice Year (0000-00), then terminate the program.  You "
                   "should then run Quillastep again.  You will be in the Practice Year.",
                   "",
                   "If this continues to occur, you should look on your computer for the year/studio listed in the "
                   "above path.  Use My Computer to search for that year/studio.  Go to your hard drive, then Program "
                   "Files, then QSW, then look for Studio " + loc + " in the " + rs.ActiveYear + " folder."}),
        MsgButtons::OK, MsgIcon::Error, "Path/File Access Error - Help");
    // The message above has already used the old year and studio, so they can be replaced now. The
    // save also rebuilds LocationFolder to match.
    rs.ActiveYear = "0000-00";
    rs.ActiveLocation = 1;
    WriteMainConfig(rs);
    return ConfigResult::EndProgram;
}

// Saves all 30 sections from the run state. The result tells only whether the file was written.
bool WriteMainConfig(RunState& rs) {
    std::vector<std::string> lines;
    AppendFirstSections(rs, lines);
    rs.MainIniHeaders[21] = "[CommPort]";
    for (int s = 20; s <= 29; ++s) {
        lines.push_back(rs.MainIniHeaders[static_cast<std::size_t>(s)]);
        // Section s holds setting s - 9: section 20 holds setting 11 and section 29 holds setting
        // 20.
        lines.push_back(rs.ConfigValues[static_cast<std::size_t>(s - 9)]);
    }
    lines.push_back(rs.MainIniHeaders[30]);
    bool ok = SaveLines(rs, lines);
    // Done even when the save failed, because the folders must follow the year and studio now in
    // memory.
    BuildLocationFolder(rs);
    return ok;
}

// Writes sections 20 to 29 with their new headers and zeros, in memory and in the file alike. The
// caller must have set header 30 beforehand, since it is written as the closing line.
bool UpgradeMainConfig(RunState& rs) {
    std::vector<std::string> lines;
    AppendFirstSections(rs, lines);
    for (int s = 20; s <= 29; ++s) {
        rs.ConfigValues[static_cast<std::size_t>(s - 9)] = "0";
        rs.MainIniHeaders[static_cast<std::size_t>(s)] = kUpgradeHeaders[s - 20];
        lines.push_back(kUpgradeHeaders[s - 20]);
        lines.push_back("0");
    }
    lines.push_back(rs.MainIniHeaders[30]);
    bool ok = SaveLines(rs, lines);
    Derive(rs);
    BuildLocationFolder(rs);
    return ok;
}

namespace {

// The settings file's bytes; a missing file is said, then replaced whole by the standard
// settings (never a half-written file). Nothing when even that cannot be saved.
std::optional<std::string> ReadOrMakeMainConfig(RunState& rs, const fs::path& p) {
    if (auto bytes = ReadWholeFile(p)) return bytes;
    rs.ui().beep();
    rs.ui().message(JoinLines({"Quillastep can not find its main configuration file:", "", PathText(p), "",
                               "Quillastep will make a new one with the standard settings.  If you have a copy "
                               "of your own QSWSTUD.INI (for instance in a backup), close Quillastep and copy it "
                               "into the program folder."}),
                    MsgButtons::OK, MsgIcon::Warning, "Configuration File Missing");
    if (!WriteFileAtomic(p, DefaultMainConfigText())) {
        rs.ui().message(JoinLines({"Quillastep could not save its configuration file:", "", PathText(p), "",
                                   "Make sure the program folder can be written to.  Quillastep will now shut "
                                   "down."}),
                        MsgButtons::OK, MsgIcon::Error, "Configuration File Problem");
        return std::nullopt;
    }
    // The new file is read back from disk, so the caller goes on with what was really stored, or
    // with nothing if that fails.
    return ReadWholeFile(p);
}

// The file's lines one after the other; "" past the end.
class ConfigLines {
public:
    explicit ConfigLines(std::vector<std::string> raw) : raw_(std::move(raw)) {}
    // Running past the end is no error. Missing later sections come out empty, which SettingIsZero
    // counts as zero, so RepairOutdatedSettings can fill in several of them.
    std::string next() { return at_ < raw_.size() ? WholeLine(raw_[at_++]) : std::string(); }

private:
    std::vector<std::string> raw_;
    std::size_t at_ = 0;
};

// Sections 1 to 19: school, city and state, the numbered settings 1 to 9, the program path
// (written from the data root; the value read is ignored), the active year, the locations and
// the list of years.
void ReadFirstSections(RunState& rs, ConfigLines& in) {
    // Each next() takes one line, so the order of these calls is the file's layout. Headers are
    // kept as found and not compared with anything, which lets a save write them back unchanged.
    auto& h = rs.MainIniHeaders;
    h[1] = in.next();
    rs.SchoolName = ValueOf(in.next());
    h[2] = in.next();
    rs.MainIniSection2 = in.next();
    h[3] = in.next();
    rs.DefaultCity = ValueOf(in.next());
    h[4] = in.next();
    rs.DefaultState = ValueOf(in.next());
    for (int s = 1; s <= 9; ++s) {
        h[static_cast<std::size_t>(s + 4)] = in.next();
        rs.ConfigValues[static_cast<std::size_t>(s)] = ValueOf(in.next());
    }
    h[14] = in.next();
    // The line must still be taken, or every later value would be read one line too early.
    in.next();
    h[15] = in.next();
    rs.ActiveYear = ValueOf(in.next());
    h[16] = in.next();
    // A value out of range for a whole number becomes 0.
    rs.LocationCount = WholeNumber(ValueOf(in.next()));
    h[17] = in.next();
    for (int i = 1; i <= 5; ++i) rs.LocationNames[static_cast<std::size_t>(i)] = ValueOf(in.next());
    h[18] = in.next();
    rs.ActiveLocation = WholeNumber(ValueOf(in.next()));
    h[19] = in.next();
    for (int i = 1; i <= 20; ++i) {
        std::string y = ValueOf(in.next());
        rs.YearList[static_cast<std::size_t>(i)] = (y == "NA") ? std::string() : y;
    }
}

// A 20-section file ends where section 20 would start: it is written in the 30-section layout
// at once, and the next start repairs settings 11 to 20.
ConfigResult UpgradeTwentySectionConfig(RunState& rs, const std::string& closingLine) {
    auto& h = rs.MainIniHeaders;
    // Here the line read as header 20 is really the end of the file; UpgradeMainConfig writes it
    // back after the added sections.
    h[30] = closingLine;
    // Headers 9 and 13 belong to settings 5 and 9 and get their current wording before the file is
    // written.
    h[9] = "[FamilyShare/TuitionHelp]";
    h[13] = "[PleaseReturn]";
    for (int s = 11; s <= 20; ++s) rs.ConfigValues[static_cast<std::size_t>(s)] = "0";
    Derive(rs);
    // This also builds LocationFolder, which the check on the next line needs.
    UpgradeMainConfig(rs);
    if (auto r = CheckLocationFolder(rs); r != ConfigResult::Ready) return r;
    MakeLocationSubFolders(rs);
    return ConfigResult::Ready;
}

// Sections 20 to 29 (settings 11 to 20) and the closing line.
void ReadLaterSections(RunState& rs, ConfigLines& in, const std::string& header20) {
    auto& h = rs.MainIniHeaders;
    // The caller has already taken this line to tell the two layouts apart, so reading goes on
    // with the section's value.
    h[20] = header20;
    rs.setting(Setting::UpdateCheckDate) = ValueOf(in.next());
    for (int s = 21; s <= 29; ++s) {
        h[static_cast<std::size_t>(s)] = in.next();
        // Section 23 keeps its whole line (an earlier layout held a key there).
        rs.ConfigValues[static_cast<std::size_t>(s - 9)] = s == 23 ? in.next() : ValueOf(in.next());
    }
    h[30] = in.next();
    // A file without its closing line gets the standard one at the next save.
    if (h[30].empty()) h[30] = kClosingLine;
}

// Outdated settings get their current form (and their sections their current headers);
// true when any was changed.
bool RepairOutdatedSettings(RunState& rs) {
    auto& h = rs.MainIniHeaders;
    auto cv = [&rs](Setting w) -> std::string& { return rs.setting(w); };
    bool repaired = false;
    // A value of 1 becomes "11", and an empty or zero value becomes "21". A value of "11" or "21"
    // meets neither test, so it is left alone at the next start.
    if (Trim(cv(Setting::FamilyShareTuition)) == "1" || Val(cv(Setting::FamilyShareTuition)) == 1) cv(Setting::FamilyShareTuition) = "11", repaired = true;
    else if (SettingIsZero(cv(Setting::FamilyShareTuition))) cv(Setting::FamilyShareTuition) = "21", repaired = true;
    // No date yet: today's date is put in, written in the run's own date format.
    if (SettingIsZero(cv(Setting::UpdateCheckDate))) {
        cv(Setting::UpdateCheckDate) = FormatDate(rs.pf.clock.today(), rs.DateFormat);
        h[20] = "[Check_Web_Date]";
        repaired = true;
    }
    // Section 23 is read as a whole line, so an entry in the old form with a key is longer than
    // one character and is reset to "0".
    if (Trim(cv(Setting::PayAssist)).size() > 1) cv(Setting::PayAssist) = "0", h[23] = "[Pay Assist]", repaired = true;
    if (SettingIsZero(cv(Setting::SkipEMailAddresses))) cv(Setting::SkipEMailAddresses) = "20", h[24] = "[Skip E-Mail Addresses]", repaired = true;
    if (SettingIsZero(cv(Setting::PhoneLabels))) cv(Setting::PhoneLabels) = "Phone 1   Phone 2   Phone 3   ", h[22] = "[Phone Labels]", repaired = true;
    // Only the header is replaced here; the value of the section stays.
    if (h[25] != "[Print Copies/orientation") h[25] = "[Print Copies/orientation", repaired = true;
    if (SettingIsZero(cv(Setting::EFTProcessor))) cv(Setting::EFTProcessor) = "1", h[26] = "[EFT Processor]", repaired = true;
    return repaired;
}

// A save that met error 75 left text in Err75.tmp: the run remembers it; an empty note goes.
void NoteUnfinishedSave(RunState& rs) {
    // DataFileProblem writes this file before it ends the program. The file must be in the
    // location folder of the active year and studio, so BuildLocationFolder has to come first.
    fs::path err = FindNoCasePath(rs.LocationFolder, "Err75.tmp");
    TouchFile(err);
    std::error_code ec;
    // On an error file_size returns the largest possible number, which is above 0, so the error
    // code must be tested as well. A file with text is kept, not removed, after it has been noted.
    if (fs::file_size(err, ec) > 0 && !ec) {
        rs.FileAttributeError = 1;
    } else {
        fs::remove(err, ec);
        rs.FileAttributeError = 0;
    }
}

// ToUpload.txt names the day of the last upload; when that is today the run knows it.
void NoteTodaysUpload(RunState& rs) {
    std::string uploadItem;
    fs::path up = FindNoCasePath(rs.DataRoot, "ToUpload.txt");
    TouchFile(up);
    // A file of one byte or none holds no date, and the item stays empty.
    if (auto b = ReadWholeFile(up); b && b->size() > 1) {
        QuotedReader r(*b);
        uploadItem = r.next();
    }
    const std::string today = FormatDate(rs.pf.clock.today(), "mm-dd-yyyy");
    // On any other day UploadDate is left as it was.
    if (uploadItem == today) rs.UploadDate = today;
}

}  // namespace

// The order matters: the folder is built from the year and studio just read, then checked, and
// only a folder that exists is used for the error note and the sub-folders. Any answer but Ready
// returns at once and leaves the later steps undone.
ConfigResult ReadMainConfig(RunState& rs) {
    rs.NumberScrambleShift = ReadNumberScrambleShift(rs.ProgramFolder);
    const fs::path p = MainIniPath(rs);
    const auto bytes = ReadOrMakeMainConfig(rs, p);
    if (!bytes) return ConfigResult::EndProgram;
    std::vector<std::string> raw = SplitLines(*bytes);
    // Sections 1..19 take 2 lines each, with 5 and 20 value lines in sections 17 and 19.
    constexpr std::size_t kFirstSectionLines = 19 * 2 + 4 + 19;
    // The first 19 sections take 38 + 4 + 19 = 61 lines, and one more must follow: the closing
    // line of the short layout or the header of section 20. The limit is therefore 62, and a file
    // that stops later is still read.
    if (raw.size() < kFirstSectionLines + 1) return ReportIncompleteConfig(rs, p);

    ConfigLines in(std::move(raw));
    ReadFirstSections(rs, in);
    const std::string header20 = in.next();
    // This must be decided before any later section is read, since the short layout has nothing
    // after this line.
    if (header20 == kClosingLine) return UpgradeTwentySectionConfig(rs, header20);
    ReadLaterSections(rs, in, header20);
    Derive(rs);

    BuildLocationFolder(rs);
    if (auto r = CheckLocationFolder(rs); r != ConfigResult::Ready) return r;
    // The file is rewritten only when a repair was made, so an up-to-date file is left untouched.
    if (RepairOutdatedSettings(rs)) WriteMainConfig(rs);
    // Runs again so that the copied fields match the settings after the repairs.
    Derive(rs);
    NoteUnfinishedSave(rs);
    MakeLocationSubFolders(rs);
    NoteTodaysUpload(rs);
    return ConfigResult::Ready;
}

// Copies the year, the studios and the list of years into the expense module's settings file. A
// missing file or one with fewer than 50 lines gives false and is not changed. Exactly 50 lines
// are written back, so anything after them is dropped, and enclosing quotes are gone from the
// lines that were read.
bool SyncExpenseConfig(RunState& rs) {
    fs::path p = FindNoCasePath(rs.ProgramFolder, "QSWEXP.INI");
    auto bytes = ReadWholeFile(p);
    if (!bytes) return false;
    std::vector<std::string> raw = SplitLines(*bytes);
    if (raw.size() < 50) return false;
    std::vector<std::string> lines(50);
    for (std::size_t i = 0; i < 50; ++i) lines[i] = WholeLine(raw[i]);
    auto number = [](const std::string& s) { return std::to_string(static_cast<long long>(std::floor(Val(s)))); };
    // Whole-number lines of the expense module's layout.
    for (int n : {4, 6, 8, 10, 12, 14, 16, 28}) lines[static_cast<std::size_t>(n - 1)] = number(lines[static_cast<std::size_t>(n - 1)]);
    lines[17] = rs.ActiveYear;
    lines[19] = std::to_string(rs.LocationCount);
    for (int i = 1; i <= 5; ++i) lines[static_cast<std::size_t>(20 + i)] = rs.LocationNames[static_cast<std::size_t>(i)];
    // An unused year becomes an empty line here, not the "NA" of the main file.
    for (int i = 1; i <= 20; ++i) lines[static_cast<std::size_t>(28 + i)] = rs.YearList[static_cast<std::size_t>(i)];
    return WriteFileAtomic(p, JoinLinesCrLf(lines));
}

void ToggleClassListOrder(RunState& rs) {
    // Zero stands for numerical order, and any other number counts as chronological.
    const bool numerical = rs.settingNumber(Setting::ClassListOrder) == 0;
    const std::string current = numerical ? "Numerical Order" : "Chronological Order";
    const std::string other = numerical ? "Chronological Order" : "Numerical Order";
    int a = rs.ui().message(JoinLines({"The list is now in " + current + ".", "",
                                       "Do you want to change it to " + other + "?"}),
                            MsgButtons::YesNo, MsgIcon::None, "Class List Configuration");
    // The answer is kept in the run state even when it is No.
    rs.Answer = a;
    if (a != AnsYes) return;
    rs.setting(Setting::ClassListOrder) = numerical ? "1" : "0";
    WriteMainConfig(rs);
    // Set whether or not the save worked, because the order in memory has changed either way.
    rs.ClassListOrderChanged = true;
}

}  // namespace quill
