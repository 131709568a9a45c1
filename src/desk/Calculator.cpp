/*
 * Works a four-function calculator one key at a time, holding the number being typed as text.
 * digit and decimal build the readout, op counts finished operands and computes once there are
 * two, and inputState_ tells the next key whether to extend the readout or begin anew. For 5 - 3
 * =, the minus stores 5 and waits as pendingOperator_, and the equals sign takes 3 as the second
 * operand and shows 2.
 */
#include "desk/Calculator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Ui.h"

namespace quill {

void Calculator::clear() {
    readout_ = "0.";
    decimalEntered_ = false;
    operandCount_ = 0;
    inputState_ = "NONE";
    pendingOperator_ = " ";
    firstOperand_ = 0;
    secondOperand_ = 0;
}

// The first operand and the waiting operator stay, so 5 + 3 CE 4 = gives 9.
void Calculator::clearEntry() {
    readout_ = "0.";
    decimalEntered_ = false;
    inputState_ = "CE";
}

void Calculator::digit(int d) {
    if (d < 0 || d > 9) return;
    const char c = static_cast<char>('0' + d);
    if (inputState_ != "NUMS") {
        readout_ = ".";
        decimalEntered_ = false;
    }
    if (decimalEntered_) {
        readout_ += c;
    } else {
        auto dot = readout_.find('.');
        if (dot == std::string::npos) {
            readout_ += c;
        } else {
            std::string whole = readout_.substr(0, dot);
            // no leading zero before the first digit typed
            if (whole == "0") whole.clear();
            else if (whole == "-0") whole = "-";
            // Until the point is pressed, digits go in before the dot the readout already carries:
            // "7." and then 2 gives "72.".
            readout_ = whole + c + readout_.substr(dot);
        }
    }
    if (inputState_ == "NEG") readout_ = "-" + readout_;
    inputState_ = "NUMS";
}

void Calculator::decimal() {
    // While a number is being typed its text already holds a dot, so a second press adds none.
    if (inputState_ == "NEG") readout_ = "-0.";
    else if (inputState_ != "NUMS") readout_ = "0.";
    decimalEntered_ = true;
    inputState_ = "NUMS";
}

void Calculator::op(const std::string& caption) {
    const std::string remembered = readout_;
    if (inputState_ == "NUMS") ++operandCount_;
    switch (operandCount_) {
    case 0:
        if (caption == "-" && inputState_ != "NEG") {
            readout_ = "-" + readout_;
            inputState_ = "NEG";
        }
        break;
    case 1:
        firstOperand_ = ValueOf(readout_);
        // A minus straight after an operator is a sign, and the waiting operator is kept: 5 X - 3
        // = gives -15. After "=" it subtracts from the result instead.
        if (caption == "-" && inputState_ != "NUMS" && pendingOperator_ != "=") {
            readout_ = "-";
            inputState_ = "NEG";
        }
        break;
    default:
        secondOperand_ = ValueOf(remembered);
        if (pendingOperator_ == "+") firstOperand_ += secondOperand_;
        else if (pendingOperator_ == "-") firstOperand_ -= secondOperand_;
        else if (pendingOperator_ == "X" || pendingOperator_ == "%") firstOperand_ *= secondOperand_;
        else if (pendingOperator_ == "/") {
            // The first operand is left as it was, so 8 / 0 = shows 8 after the message.
            if (secondOperand_ == 0)
                ui_.message("Can't divide by zero", MsgButtons::OK, MsgIcon::Warning, "Calculator");
            else
                firstOperand_ /= secondOperand_;
        } else if (pendingOperator_ == "=") firstOperand_ = secondOperand_;
        readout_ = FormatNumber(firstOperand_);
        operandCount_ = 1;
        break;
    }
    if (inputState_ != "NEG") {
        inputState_ = "OPS";
        pendingOperator_ = caption;
    }
}

void Calculator::percent() {
    readout_ = FormatNumber(ValueOf(readout_) / 100);
    inputState_ = "PCT";
    pendingOperator_ = "%";
    // The percentage counts as a finished operand: 200 X 5 % = multiplies 200 by 0.05 and shows
    // 10.
    ++operandCount_;
    decimalEntered_ = true;
}

std::string Calculator::FormatNumber(double v) {
    if (v == 0) return "0";
    char buf[64];
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 shows as 0.3; 1e15 comes out as "1E+15".
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    auto e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

double Calculator::ValueOf(const std::string& readout) {
    if (readout.empty() || readout == "-" || readout == ".") return 0;
    return std::strtod(readout.c_str(), nullptr);
}

}  // namespace quill
