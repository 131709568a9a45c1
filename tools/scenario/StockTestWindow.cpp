#include "StockTestWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "platform/qt/QuillDialog.h"
#include "core/RunState.h"
#include "core/StockMessages.h"

namespace quill::scenario {

namespace {

// The modal dialog of the test window: a text box, OK (accepts) and Esc (rejects).
class StockDialog : public QuillDialog {
public:
    StockDialog() {
        setObjectName("frmStockDialog");
        setWindowTitle("Stock Dialog");
        auto* lay = new QVBoxLayout(this);
        txtValue = new QLineEdit(this);
        txtValue->setObjectName("txtValue");
        auto* ok = new QPushButton("&OK", this);
        ok->setObjectName("cmdOK");
        lay->addWidget(txtValue);
        lay->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* txtValue;
};

}  // namespace

StockTestWindow::StockTestWindow(RunState& st) : st_(st) {
    setObjectName("frmStockTest");
    setWindowTitle("Stock Messages");
    auto* grid = new QGridLayout(this);
    auto field = [&](const char* name, int row) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    txtProblem_ = field("txtProblem", 0);
    txtNumber_ = field("txtNumber", 1);
    lblIncomeDate_ = new QLabel(this);
    lblIncomeDate_->setObjectName("lblIncomeDate");
    lblAnswer_ = new QLabel(this);
    lblAnswer_->setObjectName("lblAnswer");
    image1_ = new QLabel("(background)", this);
    image1_->setObjectName("Image1");
    grid->addWidget(lblIncomeDate_, 2, 0);
    grid->addWidget(lblAnswer_, 2, 1);
    grid->addWidget(image1_, 3, 0, 1, 2);

    addButton("cmdEntryProblem", "Entry problem", &StockTestWindow::entryProblem);
    addButton("cmdPostingDate", "Posting date", &StockTestWindow::postingDate);
    addButton("cmdStudentNotFound", "Student not found", &StockTestWindow::studentNotFound);
    addButton("cmdSystemError", "System error", &StockTestWindow::systemError);
    addButton("cmdPrintSample", "Print a page", &StockTestWindow::printSample);
    addButton("cmdDialog", "Open the dialog", &StockTestWindow::openDialog);
    struct Plain {
        const char* name;
        void (*run)(RunState&);
    };
    static const Plain plain[] = {
        {"cmdOperationCompleted", ShowOperationCompleted}, {"cmdLevel2Required", ShowLevel2Required},
        {"cmdNoCardAccess", ShowNoCardAccess},             {"cmdNoStudents", ShowNoStudents},
        {"cmdInvalidIncomeCategory", ShowInvalidIncomeCategory}, {"cmdRecordCategoryPaid", AskRecordCategoryPaid},
        {"cmdPostChargeFirst", AskPostChargeFirst},        {"cmdFontProblem", ShowFontProblem},
    };
    for (const auto& p : plain) {
        auto* b = new QPushButton(p.name + 3, this);
        b->setObjectName(p.name);
        grid->addWidget(b, grid->rowCount(), 0, 1, 2);
        auto run = p.run;
        connect(b, &QPushButton::clicked, this, [this, run] {
            run(st_);
            showState();
        });
    }
    auto* hide = new QPushButton("Hide the background", this);
    hide->setObjectName("cmdHideImage");
    grid->addWidget(hide, grid->rowCount(), 0, 1, 2);
    connect(hide, &QPushButton::clicked, image1_, &QWidget::hide);

    st_.ShowMainBackground = [this] { image1_->show(); };
    showState();
}

void StockTestWindow::addButton(const char* name, const char* caption, void (StockTestWindow::*run)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    static_cast<QGridLayout*>(layout())->addWidget(b, static_cast<QGridLayout*>(layout())->rowCount(), 0, 1, 2);
    connect(b, &QPushButton::clicked, this, [this, run] {
        (this->*run)();
        showState();
    });
}

void StockTestWindow::showState() {
    lblIncomeDate_->setText(qs(st_.IncomeDate));
    lblAnswer_->setText(QString::number(st_.Answer));
}

void StockTestWindow::entryProblem() { ShowEntryProblem(st_, cp(txtProblem_->text())); }

void StockTestWindow::postingDate() { AskPostingDate(st_); }

void StockTestWindow::studentNotFound() {
    st_.LookupNumber = txtNumber_->text().toInt();
    ShowStudentNotFound(st_);
}

void StockTestWindow::systemError() { ShowSystemError(st_, 53, "File not found"); }

void StockTestWindow::printSample() {
    Printer& p = st_.pf.printer;
    p.setFontName("Arial");
    p.setFontSize(12);
    p.print("Quillastep test page");
    p.print(cp(txtProblem_->text()));
    p.endDoc();
}

void StockTestWindow::openDialog() {
    StockDialog dialog;
    dialog.txtValue->setText(txtProblem_->text());
    st_.ui().runModal(dialog);
    if (dialog.result() == QDialog::Accepted) ShowEntryProblem(st_, "You typed " + cp(dialog.txtValue->text()));
}

}  // namespace quill::scenario
