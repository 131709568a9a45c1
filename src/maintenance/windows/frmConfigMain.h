#pragma once
// "Quillastep Configuration Options": one tab strip of nineteen tabs, each showing its frame of
// FrameConfig and changing one setting, saved at once. The E-Mail tab's boxes, Save and
// printout are those of the e-mail settings (maintenance/EMailSettingsTab).
#include <array>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/qt/QuillDialog.h"
#include "maintenance/TuitionScaleTabs.h"
#include "maintenance/EMailSettingsTab.h"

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

    // City/State/Zip (tab 1).
    QLineEdit *txtCity = nullptr, *txtState = nullptr, *txtZip = nullptr;
    QPushButton* cmdCityStateZipOk = nullptr;
    // Pictures (tab 6) and the class list's help (tab 7).
    QLabel* lblPictures = nullptr;
    QLineEdit* txtPicturePath = nullptr;
    QPushButton *cmdPicturesChange = nullptr, *cmdPicturesHelp = nullptr, *cmdClassListHelp = nullptr;
    // Fonts (tab 8).
    QLabel* lblFontReminder = nullptr;
    QPushButton* lblFontReminderChange = nullptr;
    QCheckBox* PrinterCheck1 = nullptr;
    // Help (tab 9).
    QPushButton* cmdConfigurationHelp = nullptr;
    // Skip E-Mail Addresses (tab 10).
    QLabel* lblSkipEMailAddresses = nullptr;
    QCheckBox *chkSkipEMailLables = nullptr, *chkSkipEMailStatements = nullptr;
    QPushButton* cmdSaveSkipAddresses = nullptr;
    // Communication (tab 11).
    QLabel* lblCommunications = nullptr;
    QLineEdit* txtComm = nullptr;
    QPushButton* cmdSaveComm = nullptr;
    // Phone Labels (tab 12).
    QLabel* lblPhoneLabels = nullptr;
    QLineEdit *txtPhone1 = nullptr, *txtPhone2 = nullptr, *txtPhone3 = nullptr;
    QPushButton* cmdPhoneLabels = nullptr;
    // EFT/Credit Card (tab 14).
    QLabel* lblEftCreditCard = nullptr;
    QRadioButton *optSmartPayment = nullptr, *optAllianceACH = nullptr;
    QPushButton* cmdSaveEFT = nullptr;
    // Tuition Scale 1 (tab 16): student boxes 1..7, family boxes 2..8.
    std::array<QLineEdit*, 8> txtTuitionStudAmntPerClass{};
    std::array<QLineEdit*, 9> txtTuitionFamAmntPerClass{};
    QPushButton *cmdScale1Save = nullptr, *cmdScale1Delete = nullptr, *cmdScale1Clear = nullptr,
                *cmdPrintScale1 = nullptr, *cmdScale1Help = nullptr;
    // Tuition Scale 2 (tab 17): boxes 1..14.
    std::array<QLineEdit*, 15> txtTuitionHourly{};
    QPushButton *cmdScale2Save = nullptr, *cmdScale2Delete = nullptr, *cmdScale2Clear = nullptr,
                *cmdScale2Print = nullptr, *cmdScale2Help = nullptr;
    // Theme (tab 19).
    QLabel *lblTheme1 = nullptr, *lblTheme2 = nullptr;
    QRadioButton *optThemeClassic = nullptr, *optThemeVista = nullptr;
    QPushButton* cmdThemeSave = nullptr;

    // The scale tabs' opening: the stored rates shown (scale 1 also applied to the records).
    void Scale1ShowCurrentValues();
    void Scale2ShowCurrentValues();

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
    QWidget* tabRows();
    void buildPasswordsTab();
    void buildEMailTab();
    void buildToggleTabs();
    void buildSettingTabs();
    void buildFontsTab();
    void buildScale1Tab();
    void buildScale2Tab();
    void buildThemeTab();
    void showSkipTicks();
    void PrinterCheck1_Click();
    void cmdPhoneLabels_Click();
    // A settings box or a scale box: colours on focus, Enter moving on, the check on leaving.
    bool boxEvent(QLineEdit* box, QEvent* event);
    void leaveScaleBox(QLineEdit* box);
    StudentBoxes studentBoxes() const;
    FamilyBoxes familyBoxes() const;
    HalfHourBoxes halfHourBoxes() const;
    void showScale1(const StudentBoxes& s, const FamilyBoxes& f);
    void showScale2(const HalfHourBoxes& b);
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
    bool leaving_ = false;   // a scale box's check is running (its messages take the focus)
    bool loading_ = false;
};

// Opens the configuration window over the opener, which is disabled until it closes.
void OpenConfigMain(RunState& rs, QWidget* opener);

}  // namespace quill
