// Keyboard shortcuts read from "shortcuts.ini" in the "settings" folder, one
// ini group per window (category) and one key per shortcut name.
#pragma once

#include <QKeySequence>
#include <QString>

class QSettings;
class QShortcut;
class QWidget;

class CShortcutHelper
{
public:
    enum EModifier : unsigned int
    {
        eNONE = 0,
        eSHIFT = 0x2000000,
        eCONTROL = 0x4000000
    };

    explicit CShortcutHelper(const QString& iniPath);
    ~CShortcutHelper();
    CShortcutHelper(const CShortcutHelper&) = delete;
    CShortcutHelper& operator=(const CShortcutHelper&) = delete;

    void SetCategory(const QString& category);
    QKeySequence GetShortcut(const QString& name, EModifier modifier = eNONE) const;
    // A window-wide shortcut owned by parent, or null when there is no sequence.
    QShortcut* CreateShortcut(QWidget* parent, const QString& name, EModifier modifier = eNONE) const;

    static int TranslateStandardKey(const QString& name);
    static int TranslateKey(const QString& name);

private:
    QSettings* m_pSettings;
    QString m_sCategory;
};
