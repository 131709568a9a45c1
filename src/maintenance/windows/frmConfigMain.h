#pragma once
// "Quillastep Configuration Options": one tab strip of nineteen tabs, each showing its frame of
// FrameConfig and changing one setting, saved at once. The E-Mail tab's boxes, Save and
// printout are those of the e-mail settings (statements/EMailSettingsTab).
#include <array>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/qt/QuillDialog.h"
#include "statements/EMailSettingsTab.h"

class QGroupBox;

namespace quill {

class frmConfigMain : public QuillDialog {
    Q_OBJECT
public:
    explicit frmConfigMain(RunState& rs, QWidget* parent = nullptr);
    // Fills every tab from the settings; tab 1 is shown.
    void Form_Load();
    // The Click of TabStrip1 on tab `tab` (1 to 19). A level-1 user choosing the E-Mail,
    // EFT/Credit Card or Tuition Scale 1 tab is refused and the window closes: false then.
    bool TabStrip1_Click(int tab);
    // The tab whose frame is shown (1 to 19).
    int shownTab() const { return shownTab_; }

    EMailTabValues values() const;

    QTabWidget* TabStrip1 = nullptr;
    std::array<QGroupBox*, 20> FrameConfig{};   // 1..19
    QLabel* lblStayInEffect = nullptr;
    QPushButton* cmdEsc = nullptr;

    // Passwords (tab 5).
    QLabel* lblPassWord = nullptr;
    QPushButton *cmdPassWordChange = nullptr, *cmdCreditCardPassword = nullptr;
    QLineEdit* txtCCPassWord = nullptr;

    // E-Mail (tab 13).
    QGroupBox* fraEMail = nullptr;
    QLineEdit *txtEMailAddress = nullptr, *txtEMailSMTPServer = nullptr, *txtEMailAccountName = nullptr,
              *txtEMailPassword = nullptr, *txtPort = nullptr, *txtMaxEMails = nullptr, *txtPauseTime = nullptr,
              *txtPOPServer = nullptr, *txtPopPort = nullptr, *txtReplyTo = nullptr;
    QCheckBox *chkServerAuthentication = nullptr, *chkOptionFlags = nullptr, *chkAPOP = nullptr;
    QPushButton *cmdEMailSave = nullptr, *cmdEMailPrint = nullptr, *cmdHelpEMail = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPasswordsTab();
    void buildEMailTab();
    void buildToggleTabs();
    void showPassWordLevel();
    void cmdPassWordChange_Click();
    void cmdCreditCardPassword_Click();
    void txtCCPassWord_LostFocus();
    void colourOptionFlags();
    void helpFor(const std::string& control);
    bool emailEvent(QWidget* w, QEvent* event);

    RunState& rs_;
    int shownTab_ = 1;
    bool switching_ = false;
    bool deciding_ = false;
};

// Opens the configuration window over the opener, which is disabled until it closes.
void OpenConfigMain(RunState& rs, QWidget* opener);

}  // namespace quill
