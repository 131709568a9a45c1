#pragma once
// The configuration window, in the least form the e-mail settings need: its tab strip with the
// E-Mail tab (frame "E-Mail"), filled from the settings when it loads, with Save, Print and
// Help. The other tabs belong to the maintenance windows.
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
    // Fills the tab from the settings.
    void Form_Load();
    // The Click of TabStrip1 (the E-Mail tab is its only tab here): at level 1 the tab is
    // refused and the window closes. False when refused.
    bool TabStrip1_Click();

    EMailTabValues values() const;

    QTabWidget* TabStrip1 = nullptr;
    QGroupBox* fraEMail = nullptr;
    QLineEdit *txtEMailAddress = nullptr, *txtEMailSMTPServer = nullptr, *txtEMailAccountName = nullptr,
              *txtEMailPassword = nullptr, *txtPort = nullptr, *txtMaxEMails = nullptr, *txtPauseTime = nullptr,
              *txtPOPServer = nullptr, *txtPopPort = nullptr, *txtReplyTo = nullptr;
    QCheckBox *chkServerAuthentication = nullptr, *chkOptionFlags = nullptr, *chkAPOP = nullptr;
    QPushButton *cmdEMailSave = nullptr, *cmdEMailPrint = nullptr, *cmdHelpEMail = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourOptionFlags();
    void helpFor(const std::string& control);
    RunState& rs_;
};

// Opens the configuration window (its E-Mail tab) over the opener, which is disabled until it
// closes.
void OpenConfigMain(RunState& rs, QWidget* opener);

}  // namespace quill
