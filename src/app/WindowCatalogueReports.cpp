/*
 * Appends the report windows' entries to the caller's vector, each with a function that builds its
 * window only when called. Entries already in the vector are left alone, and two of the windows
 * also need their load step run after construction.
 */
#include <QWidget>

#include "app/WindowCatalogue.h"
#include "core/RunState.h"
#include "reports/windows/frmAuditLedgers.h"
#include "reports/windows/frmCombineYears.h"
#include "reports/windows/frmStudentFamilyLedgers.h"
#include "reports/windows/frmStudentFamilyReceipts.h"

namespace quill {

void AddReportWindows(std::vector<CatalogueEntry>& v) {
    v.push_back({"frmAuditLedgers", [](RunState& rs, QWidget* owner) -> QWidget* {
                     auto* w = new frmAuditLedgers(rs, owner);
                     w->load();
                     return w;
                 }});
    // This entry and the next build the same class; only the flag differs, false here and true for
    // frmIncTaxYear.
    v.push_back({"frmCombineYears", [](RunState& rs, QWidget* owner) -> QWidget* { return new frmCombineYears(rs, false, owner); }});
    v.push_back({"frmIncTaxYear", [](RunState& rs, QWidget* owner) -> QWidget* { return new frmCombineYears(rs, true, owner); }});
    v.push_back({"frmStudentFamilyLedgers", [](RunState& rs, QWidget* owner) -> QWidget* {
                     return new frmStudentFamilyLedgers(rs, owner);
                 }});
    v.push_back({"frmStudentFamilyReceipts", [](RunState& rs, QWidget* owner) -> QWidget* {
                     auto* w = new frmStudentFamilyReceipts(rs, owner);
                     w->load();
                     return w;
                 }});
}

}  // namespace quill
