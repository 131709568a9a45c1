/*
 * Drives a headless soffice process to convert files and turns the results into rows of cells or
 * CSV bytes. Both conversions write into the object's temporary folder, go through run(), which
 * repeats failed attempts, and then check that the expected output exists. Text files are
 * converted to flat OpenDocument, which an XML stream reader turns into rows; cells going the
 * other way are first written as such a document. An empty result means failure, and error_ then
 * holds the reason; success does not clear it, so it is to be read only after a failure.
 */
#include "support/LibreOffice.h"

#include <QString>
#include <QXmlStreamReader>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/ChildProcess.h"

namespace quill::test {

namespace fs = std::filesystem;

namespace {

// The first of these paths that may be executed wins. An empty result is not an error yet:
// runOnce() reports it when a conversion is asked for.
std::string FindProgram() {
    for (const char* p : {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice"})
        if (::access(p, X_OK) == 0) return p;
    return {};
}

// Works byte by byte, which leaves UTF-8 whole, since the bytes of a multi-byte character never
// equal one of these ASCII signs.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

LibreOffice::LibreOffice(int timeoutSeconds) : timeoutSeconds_(timeoutSeconds), program_(FindProgram()) {}

bool LibreOffice::run(const std::vector<std::string>& args) {
    // On a machine where it has never run, soffice now and then aborts while it sets itself up
    // ("Unspecified Application Error"); such a run is tried again, with a new profile, twice.
    for (int attempt = 1;; ++attempt) {
        if (runOnce(args)) return true;
        // A run that timed out is not repeated, as each new try could take the full time again.
        // Otherwise the third failure is final, and error_ is that of the last attempt.
        if (timedOut_ || attempt == 3) return false;
        std::error_code ec;
        // Removing the folder makes the next attempt start with a new profile. The error code
        // keeps a failed removal from throwing. After a success the profile stays and serves the
        // object's next run.
        fs::remove_all(temp_ / "profile", ec);
    }
}

bool LibreOffice::runOnce(const std::vector<std::string>& args) {
    timedOut_ = false;
    if (program_.empty()) {
        error_ = "LibreOffice (soffice) is not installed; scripts/setup.sh installs libreoffice-calc-nogui";
        return false;
    }
    const fs::path log = temp_ / "soffice.log";
    // A profile of its own keeps soffice from touching the user's settings and from handing the
    // work to an instance already running, which would end this process before the files are
    // written.
    std::vector<std::string> all = {program_, "--headless", "--invisible", "--norestore", "--nolockcheck",
                                    "--nodefault", "--nologo",
                                    "-env:UserInstallation=file://" + (temp_ / "profile").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::string why;
    const pid_t pid = SpawnInOwnGroup(all, log, why);
    if (pid < 0) {
        error_ = "soffice could not be started";
        return false;
    }
    // The steady clock keeps the limit right even if the system time is changed during the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_);
    int status = 0;
    for (;;) {
        // WNOHANG lets the loop watch the time while it waits. The exit is looked for before the
        // limit, so a process that ends just at the limit still counts as finished.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // Tells run() not to try again.
            timedOut_ = true;
            error_ = "soffice did not finish within " + std::to_string(timeoutSeconds_) + " seconds: " + ReadText(log);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(-pid, SIGKILL);   // anything of its group left behind
    // An end by signal, such as an abort, fails here as well as a non-zero exit code. Exit code 0
    // does not prove that a file was written, so the callers look for it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error_ = "soffice failed: " + ReadText(log);
        return false;
    }
    return true;
}

// Gives one sheet per file, in the order of `files`. A result is found by the file's stem, so the
// files of one call need different stems: "a.csv" and "a.txt" would both become "a.fods".
std::vector<CalcRows> LibreOffice::open(const std::vector<fs::path>& files, char separator,
                                        const std::string& charset) {
    const fs::path out = temp_ / "out";
    fs::create_directories(out);
    // separator, text delimiter ("), character set, first line 1, standard columns, English
    // (US), quoted fields not forced to text, special numbers detected, (three export
    // options), all sheets, formulas evaluated
    const std::string options = std::to_string(static_cast<int>(separator)) + ",34," +
                                (charset == "UTF-8" ? "76" : "1") + ",1,,1033,false,true,false,false,false,-1,true";
    // The separator goes in as its character code: ';' with UTF-8 makes the options
    // "59,34,76,1,,1033,false,true,false,false,false,-1,true".
    std::vector<std::string> args = {"--infilter=Text - txt - csv (StarCalc):" + options, "--convert-to", "fods",
                                     "--outdir", out.string()};
    for (const fs::path& f : files) args.push_back(f.string());
    std::vector<CalcRows> sheets;
    if (!run(args)) return sheets;
    for (const fs::path& f : files) {
        const fs::path converted = out / (f.stem().string() + ".fods");
        if (!fs::exists(converted)) {
            error_ = "soffice wrote no " + converted.string() + ": " + ReadText(temp_ / "soffice.log");
            // One missing result drops the others too, so a caller never gets sheets that no
            // longer line up with its files.
            return {};
        }
        sheets.push_back(ReadFlatOds(ReadText(converted)));
    }
    return sheets;
}

// Writes each cell as a string, so Calc keeps "007" as text and does not make it the number 7.
std::string LibreOffice::saveAsCsv(const std::vector<std::vector<std::string>>& cells) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Students\">";
    for (const auto& row : cells) {
        xml += "<table:table-row>";
        for (const std::string& c : row) {
            // An empty cell must still be written, or the cells after it would move one column
            // left.
            if (c.empty()) xml += "<table:table-cell/>";
            else xml += "<table:table-cell office:value-type=\"string\"><text:p>" + XmlEscape(c) + "</text:p></table:table-cell>";
        }
        xml += "</table:table-row>";
    }
    xml += "</table:table></office:spreadsheet></office:body></office:document>\n";
    const fs::path in = temp_.write("in/students.fods", xml);
    const fs::path out = temp_ / "csv";
    fs::create_directories(out);
    // comma, double quotes, UTF-8, first line 1
    if (!run({"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", out.string(), in.string()}))
        return {};
    // Calc names its output after the input's stem, so "students.fods" must come back as
    // "students.csv".
    if (!fs::exists(out / "students.csv")) {
        error_ = "soffice wrote no students.csv: " + ReadText(temp_ / "soffice.log");
        return {};
    }
    return ReadText(out / "students.csv");
}

// Reads the first table in one pass: start tags set up the current row or cell, characters fill
// its text, and end tags store it. Attributes are looked up with their prefixes, such as
// "office:value", so the document must use the usual ones. On malformed XML the reader stops and
// the rows read so far are returned.
CalcRows ReadFlatOds(const std::string& xml) {
    CalcRows rows;
    QXmlStreamReader r(QByteArray::fromStdString(xml));
    bool inTable = false, done = false;
    std::vector<CalcCell> row;
    int rowRepeat = 1, cellRepeat = 1;
    CalcCell cell;
    QString text;
    int paragraphs = 0;
    bool inParagraph = false;
    while (!r.atEnd() && !done) {
        r.readNext();
        const QStringView name = r.name();
        if (r.isStartElement()) {
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"table" && r.namespaceUri() == u"urn:oasis:names:tc:opendocument:xmlns:table:1.0") {
                inTable = true;
            } else if (!inTable) {
                // Styles and settings come before the table and may use the same element names, so
                // all is passed over until it starts.
                continue;
            } else if (name == u"table-row") {
                row.clear();
                // Calc writes equal neighbouring rows, and likewise cells, once with a count;
                // without the attribute the count is 1.
                rowRepeat = a.hasAttribute("table:number-rows-repeated")
                                ? a.value("table:number-rows-repeated").toInt()
                                : 1;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                cell = CalcCell{};
                cell.type = a.value("office:value-type").toString().toStdString();
                // A missing or non-numeric value becomes 0, so `type` has to tell a real zero from
                // a text cell.
                cell.value = a.value("office:value").toDouble();
                cell.formula = a.hasAttribute("table:formula");
                cellRepeat = a.hasAttribute("table:number-columns-repeated")
                                 ? a.value("table:number-columns-repeated").toInt()
                                 : 1;
                text.clear();
                paragraphs = 0;
            } else if (name == u"p") {
                // The break goes between paragraphs only: "a" and "b" give "a\nb", with none at
                // either end.
                if (paragraphs++ > 0) text += u'\n';
                inParagraph = true;
            } else if (name == u"s") {
                // XML folds runs of blanks, so the format writes them as an element with a count:
                // text:c of 3 gives three spaces, no count gives one.
                text += QString(a.hasAttribute("text:c") ? a.value("text:c").toInt() : 1, u' ');
            } else if (name == u"tab") {
                text += u'\t';
            } else if (name == u"line-break") {
                text += u'\n';
            }
        } else if (r.isCharacters() && inParagraph) {
            // Only text inside a paragraph counts; the line breaks and indentation between
            // elements do not.
            text += r.text();
        } else if (r.isEndElement() && inTable) {
            if (name == u"p") {
                inParagraph = false;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                cell.text = text.toStdString();
                // The limit of 1024 copies matters because Calc may fill a row to the sheet's edge
                // with one repeated empty cell, and the sheet to its bottom with one repeated row.
                for (int k = 0; k < cellRepeat && k < 1024; ++k) row.push_back(cell);
            } else if (name == u"table-row") {
                // Only cells at the end with no type, text or formula are dropped; empty ones
                // between others stay, so that column positions hold.
                while (!row.empty() && row.back().type.empty() && row.back().text.empty() && !row.back().formula)
                    row.pop_back();
                // A blank row becomes an empty vector and keeps its place between others; those at
                // the end are removed after the loop.
                for (int k = 0; k < rowRepeat && k < 1024; ++k) rows.push_back(row);
            } else if (name == u"table") {
                // Ends the loop, so later sheets are not read.
                done = true;
            }
        }
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace quill::test
