// HDRAboutWindow: the program's name, edition and version, the copyright
// line with links, the credits and the licence notes, all from the
// translation files. The main window creates it once and shows it modally.
#pragma once

#include "widgets/hdrinfodialog.h"

class QPushButton;
class QTextBrowser;

class HDRAboutWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    // homepageURL replaces the link placeholder of the copyright text; empty:
    // the program's default home page.
    explicit HDRAboutWindow(QWidget* parent, const QString& homepageURL = QString());
    ~HDRAboutWindow() override;

    // Closes the window as a rejected dialog.
    void CloseControlled();
    // "<H4>name edition - V3.34.02375 - " as the version group shows it.
    static QString VersionLine();
    // The property of a text browser that holds its HTML, read again when
    // the theme changes (rich text takes the link colour when it is read).
    static constexpr const char* kThemedHtmlProperty = "themedHtml";

    QPushButton* m_pOKButton = nullptr;
    QTextBrowser* m_pVersionBrowser = nullptr;
    QTextBrowser* m_pCreditsBrowser = nullptr;
    QTextBrowser* m_pLicenseBrowser = nullptr;

public Q_SLOTS:
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
};
