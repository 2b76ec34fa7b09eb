// HDRWelcomeWindow: the welcome text (HTML) in a large text browser and the
// check box "Fenster immer anzeigen", whose state lives as `ShowAlways` in
// "welcome.ini" in the user data folder (the main window's welcome-page
// logic keeps its own `Hash` key in the same file).
#pragma once

#include "widgets/hdrinfodialog.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;

class HDRWelcomeWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    HDRWelcomeWindow(QString text, QString iniPath, bool showCheckBox, QWidget* parent);
    ~HDRWelcomeWindow() override;

    // The folder of "welcome.ini", ending with a path separator.
    void SetIniPath(QString path);
    void ShowAlwaysFromSettings();
    void ShowAlwaysToSettings();
    // Ticks the box and stores it.
    void Reset();
    // Appends to the text and shows the whole text.
    void AppendText(QString text);
    // Shows a new text (the downloaded welcome page).
    void SetText(const QString& text);
    QString Text() const { return m_sText; }

    bool m_bShowCheckBox;
    QString m_sText;
    QString m_sIniPath;
    QCheckBox* m_pShowAlwaysCheckBox = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;

public Q_SLOTS:
    void showAlwaysClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
};
