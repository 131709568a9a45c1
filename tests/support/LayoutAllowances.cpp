/*
 * Lists the layout findings that are accepted as intended, each with its reason in words. The
 * kinds fall into three sorts: "overlap" and "stack" concern controls that share a place,
 * "outside" concerns a control beyond its window's shown size, and "columns", "cells" and "items"
 * concern content measured against the width of the grid, column or list that holds it. Nothing
 * here measures a window or matches a name; the table is built once and handed out read-only, and
 * comparing a finding with its rows is left to the caller. A new exception is therefore a new row,
 * with no other code to change in this function.
 */
#include "LayoutAllowances.h"

namespace quill::test {

// Each row is four strings: the window, the kind of finding, the controls concerned and the
// reason. In the third string a bar separates two sides, as in "Label4|Label1", and a star stands
// for a side left open, as in "Text1|*". Semicolons separate groups and commas join the controls
// within one group: "Label1,Grid1;lblSelectClass,lstClasses" on frmClassMeasure sets the heading
// and its grid against the caption and its class list. A name with none of these signs, such as
// "lblHelp", concerns that control alone. Parentheses belong to the name and carry an index, as in
// "txtSRD(1)", or a star in its place, as in "FrameAR(*)".
const std::vector<LayoutAllowance>& AllowedLayout() {
    // Built on the first call and kept for the rest of the run. Window and kind together do not
    // pick out one row: frmAcctLedger has two "stack" rows, and its ListView1 stands under both
    // "columns" and "cells", so the controls have to be compared too. Sizes in the reasons are in
    // twips, 15 to a pixel. The 55 date columns of 700 twips on frmAttend come to 38500 twips,
    // about 2567 pixels, and 72 characters in a 4850-twip list would leave about 67 twips each,
    // under five pixels. These figures are plain text, so a changed width must be carried into its
    // reason by hand.
    static const std::vector<LayoutAllowance> allowed = {
        // Controls stacked on purpose: one lies over the other, or one shows over the rest for a while.
        {"frmRecital", "overlap", "lstPerformances|*", "the performance picker shows over the dance's boxes"},
        {"frmRecital", "overlap", "lstMisc|*", "the dance lists show over the dance's boxes"},
        {"frmRecital", "overlap", "ListViewStudents|*", "the participation display shows over the dance's boxes"},
        {"frmRecital", "overlap", "lstTemp|*", "the problem list shows over the dance's boxes"},
        {"frmBusyStart", "overlap", "Label4|Label1", "the welcome caption stands on its coloured band"},
        {"frmAttend", "overlap", "lblMenu|cmdButton(*)", "the grey band runs behind the row of grid buttons"},
        {"frmAttendRoster", "overlap", "lst1|*", "the class list covers the options until the classes are chosen"},
        {"frmAddStudents2Class", "overlap", "lstClasses|*", "the class list shows over the student lists while a class is chosen"},
        {"frmAddStudents2Class", "overlap", "Label3|*", "the class list's caption shows with it, over the chosen class"},
        {"frmClassMeasure", "overlap", "lblSelectClass|Label1", "the class list's caption shows in the chosen class's place"},
        {"frmSRD", "overlap", "lstClasses|*", "the class list shows over the measurements and schedule while a class is chosen"},
        {"frmBrowse", "overlap", "Text1|*", "the text box of an opened file shows over the two lists"},
        {"frmClassList", "overlap", "ListViewClasses;lstDsply1;lstDsply2", "a pick list shows over the grid's top while a choice is made"},
        {"frmClasses", "overlap", "Combo1|txtComments", "the comment chooser shows over the comments box while a comment is chosen"},
        {"frmSRD", "overlap", "cboCity|txtSRD(1)", "the city chooser shows over the city box while a city is chosen"},
        {"frmSRD", "overlap", "Picture1|*", "the student's picture shows over the fields beside it until it is clicked away"},
        {"frmFRD", "overlap", "cboCity|txtFRD(1)", "the city chooser shows over the city box while a city is chosen"},
        {"frmFRD", "overlap", "lstMembers|cboStudNames", "the picker of students to add shows over the members' list"},
        {"frmLists", "overlap", "lst3|ListViewStudents", "the code list shows over the grid's left side while it is looked up"},
        {"frmLists", "overlap", "lblComments|lst4",
         "the displayed roster reaches 15 twips (one pixel) into its class comment's band below it; the comment's text "
         "stands clear in the middle of the band"},
        {"frmQuery", "overlap", "frmFrame(0);lst1;lst2;lst3;lst4;frameICA",
         "the result lists and the income category analysis each show over the options, one at a time"},
        // Rows of a table in one place, shown one at a time.
        {"frmMainMenu", "stack", "Image1;lstYears;lstStudios;lstBadCards;lst1;lstPrint",
         "the year, location, card and printed lists show one at a time over the background picture"},
        {"frmAR", "stack",
         "lst1,lblARTitle,Line16,lblTotal;Frame2,Frame1,cmdPrintAll,lblReturnAddress,lblStatementDate;lstClasses,"
         "lblClickHere;frameWhatStudents;lstHistory;cboMessage",
         "the account list, the statement run's frames, the class list, the From/To frame, the e-mail history and the "
         "message box each show in place of the others"},
        {"frmAuditLedgers", "stack", "ListView1,Label1,lblTotal,Label5,fraRange;lstCat;fraAuditType,fraAuditOutput,fraAuditOk;lstAnalysis;frmFromTo",
         "the ledger grid with its range frame, the category list, the audit's frames, the income analysis and the "
         "printout's range frame each show in place of the others"},
        {"frmAttend", "stack", "Grid1;lstClasses,lblList1;lst1;lstPerfect",
         "the two class choosers and the report list, each under the heading, show one at a time in place of the grid"},
        {"frmAcctLedger", "stack", "ListView1|Label1", "the balance panel stands in the list's right part, the list narrowed while it shows"},
        {"frmAcctLedger", "stack", "lblInsteadOfListView|ListView1", "the note that there is nothing to list stands in the list's place"},
        {"frmAcctLedger", "overlap", "lblInsteadOfListView|Label1", "the balance panel may show beside the note's words, over its empty right part"},
        {"frmEFT", "stack", "lvwEFT|lstBalWindow", "the account list and the category list show one at a time"},
        {"frmClassMeasure", "stack", "Label1,Grid1;lblSelectClass,lstClasses", "the class list and its caption show in place of the grid and its heading"},
        {"frmSRD", "stack", "cmdAdd,cmdDrop;Label7", "the prompt to pick a class stands in the place of \"+ Add\" and \"- Drop\" while a class is chosen"},
        {"frmFRD", "stack", "lblGoToSRD|Label7", "the note to double-click a member shows in place of the way to the SRD"},
        {"frmPassWord", "stack", "Image1|Image2", "two icons in one place; the second replaces the first once the password is right"},
        {"frmExplorer", "stack", "lblfound|lblCriteria", "the search's count and its found files show in place of the search fields"},
        {"frmExplorer", "stack", "lblCount|*", "the count of found files shows in place of the search fields"},
        {"frmExplorer", "stack", "lstFoundFiles|*", "the found files show in place of the drive, folder and file lists"},
        {"frmApportion1", "stack", "lstList1|*", "a one-class report's lines show over the distribution's boxes and buttons"},
        {"frmApportion1", "stack", "ListView2|*", "the master report's grid shows over the whole window"},
        {"frmConfiguration", "stack", "FrameAR(*)|FrameAR(*)", "one frame a tab, in one place below the tabs"},
        {"frmStudentFamilyReceipts", "stack", "lst1|Frame2", "the on-screen receipt shows over the categories"},
        {"frmBackUp", "stack", "lstFolders|lblPatient", "the restore's folder list and the running backup's note share a place"},
        {"frmBackUp", "stack", "lstFolders|pbr", "the restore's folder list and the running backup's progress share a place"},
        {"frmLists", "stack", "ListViewStudents;lst1,Label1;Frame4;Frame3;frameNotHereLabels;ListView1;lblComments",
         "the student grid, the class pick list under its label, the code frame, the two label frames, the day-and-time "
         "grid and the roster's class comment each show in place of the others"},
        // Rows placed beyond their window's shown size.
        {"frmNewStudent", "outside", "lblHelp", "the help lies below the boxes; the window grows to show it"},
        {"frmNewFamily", "outside", "lblHelp", "the help lies below the boxes; the window grows to show it"},
        // Grids and lists that scroll sideways by design: their place and width are fixed, their
        // columns or lines are wider.
        {"frmAttend", "columns", "Grid1", "55 date columns of 700 twips beside the name column"},
        {"frmAcctLedger", "columns", "ListView1", "the ledger's nine columns have their own widths"},
        {"frmAcctLedger", "cells", "ListView1", "the first column's 529 twips hold a row's tick box and its number"},
        {"frmAuditLedgers", "columns", "ListView1", "eleven columns of a transaction are wider than the 9470-twip grid"},
        {"frmMemo2", "columns", "ListView1", "the note column is 11994 twips wide"},
        {"frmClassList", "columns", "ListViewClasses", "a class's eight fields fill the 9000-twip grid; its comment scrolls into view"},
        {"frmAttendRoster", "items", "lst1", "a class line is 58 characters; the list is 3880 twips wide"},
        {"frmAttend", "items", "lstClasses", "a class line is up to 72 characters; the list is 4850 twips wide"},
        {"frmAttend", "items", "lst1", "a class line is up to 72 characters; the list is 4850 twips wide"},
        {"frmSRD", "items", "lstClasses", "a class line is wider than the list's 6330 twips"},
        {"frmLists", "items", "lst1", "a class line of the pick list (number, day, time, description, teacher, room and "
         "count) is wider than the list's 4300 twips at its 9.75-point font"},
    };
    // Every call returns a reference to the same static vector, so it can be kept without copying
    // and stays valid until static objects are destroyed at program exit. The rows cannot be
    // changed through it; a test that needs a shorter or longer list has to copy the vector and
    // change the copy. Binding the result to a const reference avoids copying all the strings,
    // which a plain `auto` variable would do.
    return allowed;
}

}  // namespace quill::test
