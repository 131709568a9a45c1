#pragma once
// The pocket calculator of the main window's "Calc&ulator": four functions and percent,
// working on the readout's text as a pocket calculator does.
#include <string>

namespace quill {

class Ui;

class Calculator {
public:
    explicit Calculator(Ui& ui) : ui_(ui) { clear(); }

    void clear();          // "C"
    void clearEntry();     // "CE"
    void digit(int d);     // "0".."9"
    void decimal();        // "."
    // "/", "+", "X", "-", "=" (the Operator buttons' captions)
    void op(const std::string& caption);
    void percent();        // "%"

    const std::string& readout() const { return readout_; }
    const std::string& inputState() const { return inputState_; }

    // A number as the readout shows a result: up to 15 significant digits, no trailing zeros.
    static std::string FormatNumber(double v);
    // The readout's number ("7." = 7, "-" = 0).
    static double ValueOf(const std::string& readout);

private:
    Ui& ui_;
    std::string readout_;
    std::string inputState_;     // "NONE", "NUMS", "OPS", "NEG", "CE", or "PCT" after "%"
    bool decimalEntered_ = false;
    int operandCount_ = 0;
    std::string pendingOperator_;
    double firstOperand_ = 0;
    double secondOperand_ = 0;
};

}  // namespace quill
