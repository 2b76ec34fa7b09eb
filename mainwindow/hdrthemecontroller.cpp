/*
 * Reads and writes the theme pick in stylecode.ini and passes it on to HDRTheme. Each stored value
 * is read by opening the file anew through styleSetting(), so the static readers need no
 * controller object. Load() copies the three stored values into the members and then sets the
 * theme. Store() writes the file first, then updates the same members and sets the theme, so
 * members and service agree after either call.
 */
#include "mainwindow/hdrthemecontroller.h"
#include "services/hdrsafefile.h"

#include "services/hdrfolders.h"
#include "services/hdrtheme.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <iostream>

namespace
{
QString styleIniPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("stylecode.ini");
}

// The stored value of one key: the file-absent default, or the key's value
// (0 / false when the key is missing).
QVariant styleSetting(const char* key, const QVariant& fileAbsent)
{
    const QString path = styleIniPath();
    // QSettings returns an invalid QVariant for an absent file just as for a missing key; this
    // check keeps the two cases apart.
    if (!QFileInfo::exists(path))
        return fileAbsent;
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QLatin1String(key));
}
}  // namespace

int CThemeController::StoredCode()
{
    const int code = styleSetting("stylecode", 2).toInt();
    std::cout << "StyleCodeFromFolderSettings: " << code << std::endl;
    return code;
}

int CThemeController::StoredColour()
{
    const int colour = styleSetting("stylecolor", 0x5f5f5f).toInt();
    std::cout << "StyleColorFromFolderSettings: " << colour << std::endl;
    return colour;
}

bool CThemeController::StoredRound()
{
    const bool round = styleSetting("styleborder", true).toBool();
    std::cout << "StyleBorderFromFolderSettings: " << (round ? 1 : 0) << std::endl;
    return round;
}

void CThemeController::Load()
{
    m_iCode = StoredCode();
    m_iColour = StoredColour();
    m_bRound = StoredRound();
    HDRTheme::SetTheme(m_iCode, m_iColour, m_bRound);
}

void CThemeController::Store(int code, int colour, bool round)
{
    HDRSafeFile::EditSettings(styleIniPath(), [&](QSettings& settings) {
        settings.setValue(QStringLiteral("stylecode"), code);
        settings.setValue(QStringLiteral("stylecolor"), colour);
        settings.setValue(QStringLiteral("styleborder"), round);
    });
    m_iCode = code;
    m_iColour = colour;
    m_bRound = round;
    HDRTheme::SetTheme(code, colour, round);
}
