// The main window's appearance and its links to the download server: the
// theme settings ("stylecode.ini"), the theme submenu and the re-application
// of every style sheet after a change; the link settings ("link_hdr.ini"),
// the start page in the theme's background colour, the welcome-page check
// ("welcome.ini" key "Hash"), the update check ("versiondownload.ini") and
// the logo button's news box. Replies of the server are checked by
// HDRUpdateCheck and never run or opened by themselves.
#include "mainwindow/hdrmainwindow.h"
#include "services/hdrsafefile.h"

#include "appwindows/hdraboutwindow.h"
#include "appwindows/hdrwelcomewindow.h"
#include "engine/core/RV_settings.h"
#include "mainwindow/hdrinfodock.h"
#include "model/exposureseries.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrstyleselectwindow.h"
#include "services/filedownloader.h"
#include "services/hdrfolders.h"
#include "services/hdrstatistic.h"
#include "services/hdrtheme.h"
#include "services/hdrupdatecheck.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "operators/hdroperatordockwidget.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "operators/hdrpresetsdockwidget.h"
#include "views/hdrexposuredockwidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>

#include <iostream>

namespace
{
// One value for the whole program, not one per window. While it is empty, LinkIniPath() falls back
// to the file in the application's settings folder.
QString s_sLinkIniOverride;

// The box takes the theme's window colour, on which its text and links read.
const char* const kNoteBoxStyle =
    "QMessageBox { background-color: #STYLE_BACKGROUND+2; } QPushButton {min-width:90px; min-height: 25px}";
// The #STYLE_ words are placeholders, not colours Qt can parse. The text has to pass through
// GUI::ReplaceStyleSheetCodes() before it is given to a widget, and again after each theme change.
const char* const kSendToMenuStyle =
    "QMenu { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, stop: 1 "
    "#STYLE_BACKGROUND+2); font: bold 11px; border: 1px solid #STYLE_BORDERCOLOR; color: #STYLE_TEXTCOLOR; } "
    "QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid transparent; color: "
    "#STYLE_TEXTCOLOR; } QMenu::item:selected { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_MAINCOLOR-1, stop: 1 #STYLE_MAINCOLOR); color: #STYLE_MAINTEXTCOLOR; }";

// What each fixed theme entry stores: code, colour, round design.
struct SThemeEntry
{
    // Equal to the entry's position in kThemeEntries.
    int code;
    int colour;
    bool round;
};
// Position, code, index in styleSheetAct and case number in themeEntryText() must agree. Choosing
// styleSheetAct[3], for example, stores code 3, colour 0xbfbfbf and no round design, and the menu
// then shows the label of case 3.
const SThemeEntry kThemeEntries[7] = {{0, 0x635f67, true}, {1, 0x67675f, false}, {2, 0x676767, true},
                                      {3, 0xbfbfbf, false}, {4, 0x5f5f67, true}, {5, 0x6f5f5f, false},
                                      {6, 0x6f675f, true}};

// Labels count from one while codes count from zero: code 3 gives "StyleSheet 4". Each label is
// written out as a literal because Qt's translation tools collect only literal arguments of tr().
// An unknown code gives an empty string.
QString themeEntryText(int code)
{
    if (code == HDRTheme::iFREE_THEME)
        return HDRMainWindow::tr("StyleSheet free");
    switch (code)
    {
    case 0: return HDRMainWindow::tr("StyleSheet 1");
    case 1: return HDRMainWindow::tr("StyleSheet 2");
    case 2: return HDRMainWindow::tr("StyleSheet 3");
    case 3: return HDRMainWindow::tr("StyleSheet 4");
    case 4: return HDRMainWindow::tr("StyleSheet 5");
    case 5: return HDRMainWindow::tr("StyleSheet 6");
    case 6: return HDRMainWindow::tr("StyleSheet 7");
    default: return QString();
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Theme settings

int HDRMainWindow::StyleCodeFromFolderSettings()
{
    // Asks the class and not m_theme, so the answer is the stored setting, independent of a
    // controller object. The two readers below work the same way.
    return CThemeController::StoredCode();
}

int HDRMainWindow::StyleColorFromFolderSettings()
{
    return CThemeController::StoredColour();
}

bool HDRMainWindow::StyleBorderFromFolderSettings()
{
    return CThemeController::StoredRound();
}

// The three values are stored in one call because together they describe one theme. A caller that
// wants to compare old and new must read the old values before calling this.
void HDRMainWindow::StyleCodeToFolderSettings(int code, int colour, bool round)
{
    m_theme.Store(code, colour, round);
}

// Runs in a fixed order: palette, then style sheet, then rich text, since the last step picks up
// link colours that the earlier ones set. If the resource cannot be opened, nothing is changed and
// the previous look stays. Starting from the style's standard palette, not the current one, keeps
// repeated theme changes from building on each other.
void HDRMainWindow::setStyleSheetFromCSS()
{
    QFile file(QStringLiteral(":/styles/style.css"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The sheet reaches every window opened over this one, also file dialogs
    // and message boxes it has no rules for: their colours come from the
    // theme's palette, so that their texts and links read as well.
    QApplication::setPalette(HDRTheme::Palette(QApplication::style()->standardPalette()));
    setStyleSheet(GUI::ReplaceStyleSheetCodes(text, HDRTheme::iGROUP_ALL));
    // Rich text takes the link colour when it is read: texts read under an
    // earlier theme (the About window's) are read again.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(widget))
        {
            // The property holds the HTML to read again. A browser without it returns an invalid
            // QVariant and keeps its document. Hidden browsers are reached too, because
            // allWidgets() does not look at visibility.
            const QVariant html = browser->property(HDRAboutWindow::kThemedHtmlProperty);
            if (html.isValid())
                browser->setHtml(html.toString());
        }
}

void HDRMainWindow::SetStylesheetSendResultImageToMenu()
{
    if (m_act.sendResultImageToMenu)
        m_act.sendResultImageToMenu->setStyleSheet(
            GUI::ReplaceStyleSheetCodes(QLatin1String(kSendToMenuStyle), HDRTheme::iGROUP_ALL));
}

// Reads the code from m_theme, so it has to run after the new theme is stored. A code that is
// neither free nor 0 to 6 leaves the menu's title and icon as they were and unchecks all entries.
void HDRMainWindow::setStyleCodeMenuActTextIcon()
{
    QAction* current = nullptr;
    if (m_theme.Code() == HDRTheme::iFREE_THEME)
        current = m_act.styleSheetFreeAct;
    else if (m_theme.Code() >= 0 && m_theme.Code() < 7)
        current = m_act.styleSheetAct[m_theme.Code()];
    if (current && m_act.styleMenu)
    {
        // With code 3 and no translation loaded, the title becomes "Styles... (StyleSheet 4)".
        m_act.styleMenu->setTitle(tr("Styles...") + QStringLiteral(" (") + themeEntryText(m_theme.Code()) +
                            QStringLiteral(")"));
        m_act.styleMenu->setIcon(current->icon());
    }
    // All eight check marks are set each time, because a click on a checkable action toggles it by
    // itself: clicking the theme already in use would otherwise leave it unchecked.
    m_act.styleSheetFreeAct->setChecked(m_theme.Code() == HDRTheme::iFREE_THEME);
    for (int i = 0; i < 7; ++i)
        m_act.styleSheetAct[i]->setChecked(m_theme.Code() == i);
}

// One slot serves the fixed entries and the free one. It reads the stored theme, works out the new
// one from the action clicked, stores it, and goes on to refresh the widgets only if something
// differs.
void HDRMainWindow::styleSheetActClicked()
{
    // sender() is valid only while the slot runs because of a signal, so it is read first. On a
    // direct call it is null and matches no fixed entry.
    auto* action = qobject_cast<QAction*>(sender());
    const int storedCode = StyleCodeFromFolderSettings();
    const int storedColour = StyleColorFromFolderSettings();
    const bool storedRound = StyleBorderFromFolderSettings();

    int code = storedCode;
    int colour = storedColour;
    bool round = true;
    for (int i = 0; i < 7; ++i)
        if (action == m_act.styleSheetAct[i])
        {
            code = kThemeEntries[i].code;
            colour = kThemeEntries[i].colour;
            round = kThemeEntries[i].round;
        }
    if (action == m_act.styleSheetFreeAct && m_pStyleSelectWindow)
    {
        // The window starts from the stored values, and its members are read back after exec()
        // whatever exec() returned. Any difference makes the theme a free one: with code 2 stored
        // (0x676767, round), keeping the colour but turning round off gives iFREE_THEME, while
        // changing neither keeps code 2.
        m_pStyleSelectWindow->SetData(storedColour, storedRound);
        m_pStyleSelectWindow->exec();
        colour = m_pStyleSelectWindow->m_iStyleColor;
        round = m_pStyleSelectWindow->m_bStyleBorder;
        code = (colour != storedColour || round != storedRound) ? HDRTheme::iFREE_THEME : storedCode;
    }

    StyleCodeToFolderSettings(code, colour, round);
    // Compares with the values read before storing. If the theme is the same, only the check marks
    // need putting right, and the costly refresh below is skipped.
    if (code == storedCode && colour == storedColour && round == storedRound)
    {
        setStyleCodeMenuActTextIcon();
        return;
    }

    // Re-apply every style sheet that the theme reaches.
    setStyleCodeMenuActTextIcon();
    // Comes after the store, since the steps from here on resolve their colours from the theme now
    // in force.
    setStyleSheetFromCSS();
    if (m_pImagePreview)
        m_pImagePreview->updateFrameColor(m_pImagePreview->IsAmbientFrame());
    SetStylesheetSendResultImageToMenu();
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->SetOperatorStackedWidgetStylesheet();
    if (m_pPresetsDockWidget)
    {
        if (!m_pPresetsDockWidget->isVisible())
        {
            // Only while the presets dock is hidden is the exposure display refreshed here. Weight
            // colours are then cleared as well, unless the weight maps are being edited.
            updateExposureDisplay(false, true, false);
            if (m_pExposureSeriesDock && m_pExposureSeries && !(m_act.editWeightMapsAct && m_act.editWeightMapsAct->isChecked()))
                m_pExposureSeriesDock->ClearAllWeightColors();
        }
        m_pPresetsDockWidget->SetDynamicStyleSheets();
        if (m_pPresetsDockWidget->isVisible() && m_pCurrentPostProcessing)
            if (HDRPresetGroupBox* tile = m_pPresetsDockWidget->GetSelectedPresetGroupBox())
            {
                // Repeats the click on the selected tile, so it needs a visible dock and a current
                // post-processing. It follows SetDynamicStyleSheets(), and the highlight is set
                // after the click so that it is the last state applied.
                tile->labelClicked();
                tile->SetLabelHighlight(true);
                tile->repaint();
            }
    }
    if (m_pPostProcessingDockWidget)
    {
        m_pPostProcessingDockWidget->SetDynamicStyleSheets();
        if (m_pPostProcessingDockWidget->isVisible())
            m_pPostProcessingDockWidget->repaint();
    }
    UpdateCompareWindow();
    // The start page and the welcome page take the new background, on which
    // the theme's text reads.
    const bool welcomeIsStartPage = m_sWelcomeText == m_sStartText;
    // Rewrites m_sStartText, which is why the comparison with m_sWelcomeText is made before it:
    // afterwards the old start page would no longer be recognised. A welcome text with other
    // content is left untouched.
    setDefaultWelcomeTextWithBackground();
    if (m_pInfoDockWidgetStart)
        m_pInfoDockWidgetStart->UpdateText(m_sStartText);
    if (welcomeIsStartPage)
    {
        m_sWelcomeText = m_sStartText;
        if (m_pWelcomeWindow)
            m_pWelcomeWindow->SetText(m_sWelcomeText);
    }
}

// ---------------------------------------------------------------------------
// Link settings and the start page

QString HDRMainWindow::LinkIniPath()
{
    if (!s_sLinkIniOverride.isEmpty())
        return s_sLinkIniOverride;
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/settings/link_hdr.ini");
}

// Only remembers the path. It has to be set before LoadAllLinkIniInformation() to have an effect
// on that load, and an empty path brings the default back.
void HDRMainWindow::SetLinkIniPath(const QString& path)
{
    s_sLinkIniOverride = path;
}

// Must run before the start page is built or a web page opened, because those use the addresses
// set here. The caption is cleared first, so a missing file or an empty entry gives no caption;
// the entry "Studio" gives " - Studio".
void HDRMainWindow::LoadAllLinkIniInformation()
{
    m_sCaptionText.clear();
    const QString path = LinkIniPath();
    if (QFileInfo::exists(path))
    {
        QSettings settings(path, QSettings::IniFormat);
        const QString caption = settings.value(QStringLiteral("captiontext")).toString();
        if (!caption.isEmpty())
            m_sCaptionText = QStringLiteral(" - ") + caption;
    }
    // Both addresses come from the translations, not from the ini file, so they can differ by
    // language.
    m_sHomepageURL = tr("HomepageURL HDR VIREO");
    m_sUpdatepageURL = tr("UpdatepageURL HDR VIREO");
}

// The mask drops the top byte and the padding restores leading zeros: 0xff05080a becomes "5080a"
// and then "05080a". Without the padding the HTML colour would have too few digits.
void HDRMainWindow::setDefaultWelcomeTextWithBackground()
{
    // The page takes the engine's background colour, which the theme sets.
    const QString colour =
        QString::number(RV_UI_GetBackgroundColor() & 0xffffffu, 16).rightJustified(6, QLatin1Char('0'));
    m_sStartText = QStringLiteral("<html><body bgcolor=\"#") + colour + QStringLiteral("\">") + tr("HDR Tessaly Start");
    // The translated page may name its images with a Windows-style "images\" path; this turns it
    // into a relative path with forward slashes.
    m_sStartText.replace(QStringLiteral("<img src=\"images\\"), QStringLiteral("<img src=\"../images/"),
                         Qt::CaseInsensitive);
    // Escaped because the address lands inside HTML, where an "&" has to be written "&amp;".
    // homepage() inserts the same address unescaped, since there the result is a URL.
    m_sStartText.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageURL.toHtmlEscaped(), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------------------
// Welcome page, news box, web pages

void HDRMainWindow::getDownloadedWelcomeText()
{
    // A ticked box overrides both reasons for skipping below, the late reply and the unchanged
    // digest. Without the window or its box this is false.
    const bool always = m_pWelcomeWindow && m_pWelcomeWindow->m_pShowAlwaysCheckBox &&
                        m_pWelcomeWindow->m_pShowAlwaysCheckBox->isChecked();
    // A late reply returns before the stored digest is touched, so the same text still counts as
    // new at the next check.
    if (!always && HDRUpdateCheck::Now() - m_dDownloadStartTime > HDRUpdateCheck::dMAX_WAIT_MS)
    {
        std::cout << "Welcome Window skipped (2000ms elapsed)" << std::endl;
        return;
    }
    const QByteArray bytes = m_pWelcomeDownloader ? m_pWelcomeDownloader->downloadedData() : QByteArray();
    // The digest is taken from the text that TextOfReply() returns, not from the raw bytes.
    // Without a downloader the bytes are empty and take the same path.
    const QString digest = HDRUpdateCheck::Md5Hex(HDRUpdateCheck::TextOfReply(bytes));
    HDRSafeFile::CSettingsFile file(m_sUserDataPath + QStringLiteral("welcome.ini"),
                                    HDRSafeFile::CSettingsFile::iDEFAULT_MAX_BYTES, HDRSafeFile::ELinks::Follow);
    QSettings& settings = *file;
    if (!always && settings.value(QStringLiteral("Hash")).toString() == digest)
    {
        std::cout << "Welcome Window skipped (hash identical)" << std::endl;
        return;
    }
    // Remembering the digest is what makes an identical reply stop at the comparison above next
    // time. The value is set first and then committed.
    settings.setValue(QStringLiteral("Hash"), digest);
    file.CommitOrSay();
}

// Shows the window at most once while the counter stays set. If the window does not exist yet, the
// counter stays 0 and a later call can still show it.
void HDRMainWindow::showWelcomeWindow()
{
    if (m_iWelcomeWindowShown != 0 || !m_pWelcomeWindow)
        return;
    m_iWelcomeWindowShown = 1;
    // Must precede show(), since Qt does not change the modality of a visible window. Being
    // non-modal, the window leaves the main window usable.
    m_pWelcomeWindow->setModal(false);
    m_pWelcomeWindow->show();
}

// What the logo does depends on m_sNewsText, which getDownloadedVersionText() fills: with no news
// it opens the homepage, otherwise it shows the news in a box.
void HDRMainWindow::veltraneLogo()
{
    if (m_sNewsText.isEmpty())
    {
        HDRDialogService::OpenUrl(QUrl(m_sHomepageURL));
        return;
    }
    HDRDialogService::SQuestionRequest box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = tr("Neuigkeiten");
    box.text = HDRUpdateCheck::PlainTextAsHtml(m_sNewsText);
    box.noText = tr("Ok");
    // Resolved each time the box is opened, so it follows the theme in force at that moment.
    box.styleSheet = GUI::ReplaceStyleSheetCodes(QLatin1String(kNoteBoxStyle), HDRTheme::iGROUP_ALL);
    HDRDialogService::Ask(box);
}

// The translation of "Homepage URL" may be a complete address or a pattern containing
// CODE_HOMEPAGEURL; without the placeholder it is used as it stands. Only this command counts the
// use, not the logo button.
void HDRMainWindow::homepage()
{
    countUse("m_iHomepageOpened");
    QString url = tr("Homepage URL");
    url.replace(QStringLiteral("CODE_HOMEPAGEURL"), m_sHomepageURL, Qt::CaseInsensitive);
    HDRDialogService::OpenUrl(QUrl(url));
}

void HDRMainWindow::updatePage()
{
    countUse("m_iUpdatepageOpened");
    QString url = tr("UpdatePage URL");
    url.replace(QStringLiteral("CODE_UPDATEPAGEURL"), m_sUpdatepageURL, Qt::CaseInsensitive);
    HDRDialogService::OpenUrl(QUrl(url));
}

// ---------------------------------------------------------------------------
// Update check

void HDRMainWindow::getDownloadedVersionText()
{
    // A late or refused reply does not end this check, unlike the welcome check. The list file is
    // read in any case, so a list saved by an earlier run can still supply news and an update
    // note.
    const QString prefix = HDRUpdateCheck::KeyPrefix();
    const QString path = m_sUserDataPath + QStringLiteral("versiondownload.ini");
    if (HDRUpdateCheck::Now() - m_dDownloadStartTime > HDRUpdateCheck::dMAX_WAIT_MS)
    {
        std::cout << "VersionText skipped (2000ms elapsed)" << std::endl;
    }
    else
    {
        const QByteArray bytes = m_pVersionDownloader ? m_pVersionDownloader->downloadedData() : QByteArray();
        const QString text = HDRUpdateCheck::TextOfReply(bytes);
        // The result of StoreVersionList() decides which message is logged. An empty reply is
        // passed over silently, because there is nothing to refuse.
        if (HDRUpdateCheck::StoreVersionList(text, path, prefix))
            std::cout << "Writing File: " << path.toStdString() << std::endl;
        else if (!text.isEmpty())
            std::cout << "VersionText refused (not a valid version list)" << std::endl;
    }

    // Both texts are emptied first, so that nothing from an earlier check survives if the list
    // cannot be read.
    m_sUpdateText.clear();
    m_sNewsText.clear();
    HDRUpdateCheck::SVersionList list;
    // A failed read may leave the list partly filled; replacing it with a fresh one keeps such
    // values out of the steps below.
    if (!HDRUpdateCheck::ReadVersionList(path, prefix, COptions::getInstance()->m_sLocale, &list))
        list = HDRUpdateCheck::SVersionList();
    m_sNewsText = list.sNews;
    // Used for the log line only. Whether an update is offered is decided by UpdateNote(), whose
    // empty result means no box.
    const qint64 offered = HDRUpdateCheck::VersionValue(list.iMajor, list.iMinor, list.iBuild);
    std::cout << "|" << prefix.toStdString() << "| act: " << HDRUpdateCheck::iOWN_VERSION << " - dwn: " << offered
              << std::endl;
    m_sUpdateText = HDRUpdateCheck::UpdateNote(list, prefix, tr("Eine neue Version ist verfügbar"),
                                               tr("Zum Download bitte den Link anklicken"));
    if (!m_sUpdateText.isEmpty())
    {
        HDRDialogService::SQuestionRequest box;
        box.parent = this;
        box.icon = QMessageBox::Information;
        box.title = tr("Update-Information");
        box.text = m_sUpdateText;
        box.noText = tr("Ok");
        box.styleSheet = GUI::ReplaceStyleSheetCodes(QLatin1String(kNoteBoxStyle), HDRTheme::iGROUP_ALL);
        HDRDialogService::Ask(box);
    }
    // Uses the same test as veltraneLogo(), so the news icon appears exactly when a click would
    // open the news box. It is set even if no update was offered.
    if (m_act.logoButton)
        m_act.logoButton->setIcon(QIcon::fromTheme(m_sNewsText.isEmpty() ? QStringLiteral("Veltrane")
                                                                   : QStringLiteral("VeltraneNews")));
}
