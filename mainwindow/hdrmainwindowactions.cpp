// The main window's actions, menus, tool bars and keyboard shortcuts. Every
// command is created once here; later code changes only enabled, checked,
// text and icon states. Keys come from "shortcuts.ini" only.
#include "mainwindow/hdrmainwindow.h"

#include "appwindows/ShortcutHelper.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "painter/hdrgeometrypainter.h"
#include "services/hdrfolders.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrimagepreview.h"
#include "operators/hdralgorithmbrowser.h"
#include "raw/hdrrawmodule.h"
#include "painter/hdrstencilpainter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace
{
// Replaces the standard path of the shortcuts file when it is not empty. There is one value for
// the whole program, not one for each window; SetShortcutsIniPath writes it and ShortcutsIniPath
// reads it.
QString s_sShortcutsIniOverride;

// Wraps the text in heading and paragraph markup, which makes Qt lay out a tool tip as rich text.
// The text goes in unescaped, so an angle bracket or ampersand in a translation counts as markup.
// Used as an action's text, the result suits icon-only tool bars, where it appears just as the
// tip; a menu entry would show the tags literally.
QString richTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

QIcon themeIcon(const QString& name)
{
    // An icon that the current theme lacks gives a null icon instead of an error, so a misspelt
    // name shows up only as a missing picture.
    return QIcon::fromTheme(name, QIcon());
}
}  // namespace

// Builds an action owned by the window and connects its triggered signal to a slot without
// parameters. The checked flag of triggered is dropped on the way, so the slot of a checkable
// action has to read the state from the action. The icon is looked up by theme name; enabled,
// checkable and object name are left to the caller.
QAction* HDRMainWindow::makeAction(const QString& icon, const QString& text, void (HDRMainWindow::*slot)())
{
    auto* action = new QAction(themeIcon(icon), text, this);
    // A null slot means that the caller makes the connection itself, as is done for newProjectAct,
    // which goes through a lambda, and for frameColorAct, which listens to toggled instead of
    // triggered.
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

// Fills m_act with the general actions, the two tool-bar widgets and the menu for external
// programs. It has to run before createMenus, createToolBar and createShortcuts, because they use
// these pointers without testing them. Actions that cannot be used from the start are disabled
// here and wait for other code to enable them. The object names are assigned in one pass at the
// end, when all the pointers are set.
void HDRMainWindow::createActions()
{
    m_act.logoButton = new QPushButton(this);
    m_act.logoButton->setIcon(themeIcon(QStringLiteral("Veltrane")));
    m_act.logoButton->setIconSize(QSize(64, 24));
    m_act.logoButton->setCheckable(false);
    m_act.logoButton->setEnabled(true);
    // The button is 4 pixels wider and 8 pixels higher than its 64 x 24 icon, which leaves a
    // margin of 2 pixels at each side and 4 above and below. Change both sizes together.
    m_act.logoButton->setFixedSize(68, 32);
    m_act.logoButton->setObjectName(QStringLiteral("logoButton"));
    connect(m_act.logoButton, &QPushButton::clicked, this, &HDRMainWindow::veltraneLogo);
    // Tool-bar entries of the two widgets, kept so that the tool bar can be rebuilt.
    m_act.logoButtonAction = new QWidgetAction(this);
    // From here on the action owns the button, and setDefaultWidget also hides it. A tool bar that
    // drops the action hides the button again, which is why setupToolBar shows it explicitly.
    m_act.logoButtonAction->setDefaultWidget(m_act.logoButton);

    // No slot is passed, since the lambda below makes the connection. It calls newProject without
    // arguments, so the checked flag of the signal can never end up as a parameter.
    m_act.newProjectAct = makeAction(QStringLiteral("newProject"), tr("Startseite"), nullptr);
    connect(m_act.newProjectAct, &QAction::triggered, this, [this] { newProject(); });
    m_act.openProjectAct = makeAction(QStringLiteral("openProject"), tr("Projekt öffnen..."), &HDRMainWindow::openProject);
    // The three examples share one slot and one text and differ in icon and object name. The
    // connection passes no argument, so nothing in the call itself says which example was chosen.
    m_act.example1Act = makeAction(QStringLiteral("Example1"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    m_act.example2Act = makeAction(QStringLiteral("Example2"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    m_act.example3Act = makeAction(QStringLiteral("Example3"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    m_act.saveProjectAct = makeAction(QStringLiteral("saveProject"), tr("Projekt speichern"), &HDRMainWindow::saveProject);
    m_act.saveProjectAct->setEnabled(false);
    m_act.saveProjectAsAct =
        makeAction(QStringLiteral("saveProjectAs"), tr("Projekt speichern unter..."), &HDRMainWindow::saveProjectAs);
    m_act.saveProjectAsAct->setEnabled(false);
    m_act.loadImageAct = makeAction(QStringLiteral("loadImage"), tr("Einzelbild laden..."), &HDRMainWindow::loadImage);
    m_act.loadExposureLatitudeAct = makeAction(QStringLiteral("loadExposureLatitude"), tr("Belichtungsreihe laden..."),
                                         &HDRMainWindow::loadExposureLatitude);
    m_act.exposureSeriesBrowseAct = makeAction(QStringLiteral("batchbrowser"), tr("Belichtungsreihen-Browser..."),
                                         &HDRMainWindow::exposureSeriesBrowse);
    m_act.saveResultImageAct =
        makeAction(QStringLiteral("saveResultImage"), tr("Ergebnisbild speichern..."), &HDRMainWindow::saveResultImage);
    m_act.saveResultImageAct->setEnabled(false);

    // The rich text serves as the tool tip, because the tool bar shows icons only. This action is
    // placed on the tool bar and in no menu, where the markup would be readable.
    m_act.sendResultImageToTessalyAct = makeAction(
        QStringLiteral("sendResultImageToTessaly"),
        richTip(tr("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'tessaly'-Produktfamilie.")),
        &HDRMainWindow::sendResultImageToTessaly);
    m_act.sendResultImageToTessalyAct->setEnabled(false);
    m_act.sendResultImageToTessalyAct->setVisible(true);

    // Created without a parent; the widget action made further down takes ownership.
    m_act.selectedTessalyComboBox = new QComboBox;
    m_act.selectedTessalyComboBox->setObjectName(QStringLiteral("selectedTessalyComboBox"));
    for (const QString& name : m_export.FamilyNames())
        m_act.selectedTessalyComboBox->addItem(name);
    m_act.selectedTessalyComboBox->setToolTip(
        richTip(tr("Wählen Sie eine Anwendung der 'tessaly'-Produktfamilie für die Übertragung.")));
    m_act.selectedTessalyComboBox->adjustSize();
    // The width is frozen at what the present entries need, so the list has to be filled before
    // this. setupToolBar measures again whenever it puts the box on the bar.
    m_act.selectedTessalyComboBox->setFixedWidth(m_act.selectedTessalyComboBox->sizeHint().width());
    m_act.selectedTessalyComboBox->setMaxVisibleItems(30);
    LoadSelectedTessalyVersionFromIni();
    // Connected only after the list is filled and the stored choice is loaded. Adding the first
    // entry already moves the current index from -1 to 0, and with an earlier connection that
    // would run SelectedTessalyComboBoxChanged as if the user had made a choice.
    connect(m_act.selectedTessalyComboBox, &QComboBox::currentIndexChanged, this,
            &HDRMainWindow::SelectedTessalyComboBoxChanged);
    m_act.selectedTessalyComboBoxAction = new QWidgetAction(this);
    m_act.selectedTessalyComboBoxAction->setDefaultWidget(m_act.selectedTessalyComboBox);

    // This action does two jobs: triggering it runs sendResultImageTo, and the menu attached below
    // offers four single targets. On the tool bar both can be reached, because setupToolBar gives
    // its button a separate arrow for the menu.
    m_act.sendResultImageToAct = makeAction(QStringLiteral("sendResultImageTo_menu"), tr("Ergebnisbild extern öffnen"),
                                      &HDRMainWindow::sendResultImageTo);
    m_act.sendResultImageToAct->setEnabled(false);
    m_act.sendResultImageToAct->setVisible(true);
    m_act.sendResultImageToMenu = new QMenu;
    m_act.sendResultImageToMenu->setObjectName(QStringLiteral("sendResultImageToMenu"));
    // The order has to match m_strExternalName in the options window: the entry with index 0 shows
    // name 0 and runs sendResultImageToNo1, the one with index 3 shows name 3 and runs
    // sendResultImageToNo4.
    void (HDRMainWindow::*const sendSlots[4])() = {
        &HDRMainWindow::sendResultImageToNo1, &HDRMainWindow::sendResultImageToNo2,
        &HDRMainWindow::sendResultImageToNo3, &HDRMainWindow::sendResultImageToNo4};
    for (int i = 0; i < 4; ++i)
    {
        // The name is read once, at this moment. If the options window does not exist yet, the
        // entry is still created, with an empty text, so the menu has four entries in either case.
        // The menu is the parent of the entries and frees them with itself.
        auto* entry = new QAction(themeIcon(QStringLiteral("sendResultImageTo_menu")),
                                  m_pOptionsWindow ? m_pOptionsWindow->m_strExternalName[i] : QString(),
                                  m_act.sendResultImageToMenu);
        m_act.sendResultImageToMenu->addAction(entry);
        connect(entry, &QAction::triggered, this, sendSlots[i]);
    }
    // setMenu does not take ownership of the menu, so its lifetime has to be arranged separately,
    // as is done below.
    m_act.sendResultImageToAct->setMenu(m_act.sendResultImageToMenu);
    SetStylesheetSendResultImageToMenu();
    // The menu has no Qt parent: the window frees it.
    connect(this, &QObject::destroyed, m_act.sendResultImageToMenu, &QObject::deleteLater);

    m_act.setUndoAct = makeAction(QStringLiteral("UndoSpeichern"), tr("Undopunkt setzen"), &HDRMainWindow::setUndo);
    m_act.setUndoAct->setEnabled(false);
    m_act.timelineWindowAct = makeAction(QStringLiteral("Timeline"), tr("Timeline"), &HDRMainWindow::OnTimelineWindowAct);
    // For checkable actions made by makeAction the slot hangs on triggered, which a click or a key
    // press emits but setChecked does not. Other code can therefore bring the check mark in line
    // with the window without running the slot again.
    m_act.timelineWindowAct->setCheckable(true);
    m_act.timelineWindowAct->setEnabled(false);
    m_act.panoramaViewAct = makeAction(QStringLiteral("panorama"), tr("Panorama Viewer"), &HDRMainWindow::panoramaView);
    m_act.compareWindowAct =
        makeAction(QStringLiteral("CompareWindow"), tr("Compare Window"), &HDRMainWindow::OnCompareWindowAct);
    m_act.compareWindowAct->setCheckable(true);
    m_act.exitAct = makeAction(QStringLiteral("ProgramQuit"), tr("Beenden"), &HDRMainWindow::exit);
    m_act.rawModuleAct = makeAction(QStringLiteral("RAWadjust"), tr("Raw Adjust Window"), &HDRMainWindow::rawModule);
    m_act.rawModuleAct->setEnabled(false);
    m_act.editExposureLatitudeAct = makeAction(QStringLiteral("editExposureLatitude"), tr("Belichtungsreihe bearbeiten"),
                                         &HDRMainWindow::editExposureLatitude);
    m_act.editExposureLatitudeAct->setCheckable(true);
    m_act.editExposureLatitudeAct->setEnabled(false);
    m_act.editWeightMapsAct =
        makeAction(QStringLiteral("editWeightMaps"), tr("Gewichtungsmaps bearbeiten"), &HDRMainWindow::editWeightMaps);
    m_act.editWeightMapsAct->setCheckable(true);
    m_act.editWeightMapsAct->setEnabled(false);
    m_act.postProcessingAct = makeAction(QStringLiteral("postProcessing"), tr("Tonemapping/Post-Processing"),
                                   &HDRMainWindow::postProcessing);
    m_act.postProcessingAct->setCheckable(true);
    m_act.postProcessingAct->setEnabled(false);
    m_act.rawDevelopmentAct =
        makeAction(QStringLiteral("rawdevelopment"), tr("RAW-Entwicklung..."), &HDRMainWindow::rawDevelopment);
    m_act.restoreDefaultWindowStateAct = makeAction(QStringLiteral("ResetWindowPositions"), tr("Fenster zurücksetzen"),
                                              &HDRMainWindow::resetWindowState);
    m_act.propertiesAct = makeAction(QStringLiteral("properties"), tr("Einstellungen..."), &HDRMainWindow::properties);
    m_act.batchProcessingAct = makeAction(QStringLiteral("batch"), tr("Stapelverarbeitung (HDR + Tonemapping)..."),
                                    &HDRMainWindow::batchProcessing);
    m_act.batchProcessingHDR32Act =
        makeAction(QStringLiteral("batch"), tr("Stapelverarbeitung (HDR)..."), &HDRMainWindow::batchProcessingHDR32);
    m_act.homepageAct = makeAction(QStringLiteral("Web"), tr("HDR Tessaly Homepage"), &HDRMainWindow::homepage);
    m_act.benchmarkAct = makeAction(QStringLiteral("Benchmark"), tr("Benchmark"), &HDRMainWindow::benchmark);
    m_act.aboutAct = makeAction(QStringLiteral("About"), tr("Über HDR Tessaly..."), &HDRMainWindow::about);
    m_act.showInfoAct = makeAction(QStringLiteral("help"), tr("Informationsfenster"), &HDRMainWindow::showInfoClicked);
    m_act.showInfoAct->setCheckable(true);
    m_act.showInfoAct->setEnabled(false);
    m_act.showExifAct = makeAction(QStringLiteral("showExifInfo"), tr("Exif"), &HDRMainWindow::showExifClicked);
    m_act.showExifAct->setCheckable(true);
    m_act.showExifAct->setEnabled(false);
    m_act.showHistogramAct =
        makeAction(QStringLiteral("histogramm"), tr("Histogramm"), &HDRMainWindow::showHistogramClicked);
    m_act.showHistogramAct->setCheckable(true);
    m_act.showHistogramAct->setEnabled(false);
    m_act.showFullscreenAct = makeAction(QStringLiteral("HideInterface"), tr("Interface ein/ausblenden"),
                                   &HDRMainWindow::showFullscreenClicked);
    m_act.showFullscreenAct->setCheckable(true);
    m_act.showFullscreenAct->setEnabled(false);
    // A second histogram action with the same slot: this one goes into the view menu and gets the
    // keyboard shortcut, while showHistogramAct sits on the tool bar. Each has its own enabled and
    // checked state and Qt does not link them, so code that changes one has to change the other as
    // well.
    m_act.showHistogramMenuAct =
        makeAction(QStringLiteral("histogramm"), tr("Histogramm"), &HDRMainWindow::showHistogramClicked);
    m_act.showHistogramMenuAct->setCheckable(true);
    m_act.showHistogramMenuAct->setEnabled(false);
    const QString themeTexts[7] = {tr("StyleSheet 1"), tr("StyleSheet 2"), tr("StyleSheet 3"), tr("StyleSheet 4"),
                                   tr("StyleSheet 5"), tr("StyleSheet 6"), tr("StyleSheet 7")};
    for (int i = 0; i < 7; ++i)
    {
        // The array counts from 0 and the icon names from 1: index 0 takes the icon "StyleSheet1"
        // and index 6 takes "StyleSheet7". These actions and styleSheetFreeAct share one slot. No
        // action group is set up here, so checking one of them does not uncheck the others by
        // itself.
        m_act.styleSheetAct[i] = makeAction(QStringLiteral("StyleSheet%1").arg(i + 1), themeTexts[i],
                                      &HDRMainWindow::styleSheetActClicked);
        m_act.styleSheetAct[i]->setCheckable(true);
    }
    m_act.styleSheetFreeAct =
        makeAction(QStringLiteral("StyleSheetFree"), tr("StyleSheet free"), &HDRMainWindow::styleSheetActClicked);
    m_act.styleSheetFreeAct->setCheckable(true);
    m_act.frameColorAct = makeAction(QStringLiteral("FrameColor"), QString(), nullptr);
    m_act.frameColorAct->setCheckable(true);
    // Set before the connection below on purpose of order: toggled fires on setChecked too, so
    // after the connect this line would run frameColorClicked while the actions are still being
    // built.
    m_act.frameColorAct->setChecked(true);
    m_act.frameColorAct->setEnabled(false);
    // Unlike the other checkable actions here, this one reacts to toggled, so its slot runs on
    // every change of state, whether it comes from the user or from a setChecked call in code.
    connect(m_act.frameColorAct, &QAction::toggled, this, &HDRMainWindow::frameColorClicked);
    m_act.importAddonAct = makeAction(QStringLiteral("AddonImport"), tr("Addon importieren"), &HDRMainWindow::importAddonClicked);
    m_act.removeAddonAct = makeAction(QStringLiteral("AddonRemove"), tr("Addon entfernen"), &HDRMainWindow::removeAddonClicked);
    m_act.infoAddonAct = makeAction(QStringLiteral("AddonInfo"), tr("Addon Informationen"), &HDRMainWindow::infoAddonClicked);

    m_act.printResultImageAct = makeAction(QString(), tr("Ergebnisbild drucken..."), &HDRMainWindow::printResultImage);
    m_act.getUndoAct = makeAction(QStringLiteral("UndoLaden"), tr("Undopunkt holen"), &HDRMainWindow::getUndo);
    m_act.sequencePlayerAct =
        makeAction(QStringLiteral("SequencePlayer"), tr("Bildsequenz Player"), &HDRMainWindow::sequencePlayer);
    m_act.updatePageAct = makeAction(QStringLiteral("Web"), tr("HDR Tessaly updatePage"), &HDRMainWindow::updatePage);
    m_act.statisticAct = makeAction(QStringLiteral("Statistic"), tr("Statistik"), &HDRMainWindow::statistic);

    // Object names as the members are named (tests and the layout find them so).
    const struct
    {
        // The table copies the pointers as they are now, so it has to stay below the creation of
        // every action listed in it. A new action needs a row here to get its object name.
        QAction* action;
        const char* name;
    } named[] = {{m_act.newProjectAct, "newProjectAct"},
                 {m_act.openProjectAct, "openProjectAct"},
                 {m_act.example1Act, "example1Act"},
                 {m_act.example2Act, "example2Act"},
                 {m_act.example3Act, "example3Act"},
                 {m_act.saveProjectAct, "saveProjectAct"},
                 {m_act.saveProjectAsAct, "saveProjectAsAct"},
                 {m_act.loadImageAct, "loadImageAct"},
                 {m_act.loadExposureLatitudeAct, "loadExposureLatitudeAct"},
                 {m_act.exposureSeriesBrowseAct, "exposureSeriesBrowseAct"},
                 {m_act.saveResultImageAct, "saveResultImageAct"},
                 {m_act.sendResultImageToTessalyAct, "sendResultImageToTessalyAct"},
                 {m_act.sendResultImageToAct, "sendResultImageToAct"},
                 {m_act.setUndoAct, "setUndoAct"},
                 {m_act.timelineWindowAct, "timelineWindowAct"},
                 {m_act.panoramaViewAct, "panoramaViewAct"},
                 {m_act.compareWindowAct, "compareWindowAct"},
                 {m_act.exitAct, "exitAct"},
                 {m_act.rawModuleAct, "rawModuleAct"},
                 {m_act.editExposureLatitudeAct, "editExposureLatitudeAct"},
                 {m_act.editWeightMapsAct, "editWeightMapsAct"},
                 {m_act.postProcessingAct, "postProcessingAct"},
                 {m_act.rawDevelopmentAct, "rawDevelopmentAct"},
                 {m_act.restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
                 {m_act.propertiesAct, "propertiesAct"},
                 {m_act.batchProcessingAct, "batchProcessingAct"},
                 {m_act.batchProcessingHDR32Act, "batchProcessingHDR32Act"},
                 {m_act.homepageAct, "homepageAct"},
                 {m_act.benchmarkAct, "benchmarkAct"},
                 {m_act.aboutAct, "aboutAct"},
                 {m_act.showInfoAct, "showInfoAct"},
                 {m_act.showExifAct, "showExifAct"},
                 {m_act.showHistogramAct, "showHistogramAct"},
                 {m_act.showFullscreenAct, "showFullscreenAct"},
                 {m_act.showHistogramMenuAct, "showHistogramMenuAct"},
                 {m_act.styleSheetFreeAct, "styleSheetFreeAct"},
                 {m_act.frameColorAct, "frameColorAct"},
                 {m_act.importAddonAct, "importAddonAct"},
                 {m_act.removeAddonAct, "removeAddonAct"},
                 {m_act.infoAddonAct, "infoAddonAct"},
                 {m_act.printResultImageAct, "printResultImageAct"},
                 {m_act.getUndoAct, "getUndoAct"},
                 {m_act.sequencePlayerAct, "sequencePlayerAct"},
                 {m_act.updatePageAct, "updatePageAct"},
                 {m_act.statisticAct, "statisticAct"}};
    // There is no null test, so each row must refer to an action that was really created.
    for (const auto& n : named)
        n.action->setObjectName(QLatin1String(n.name));
    // The style actions are named by their number, counted from 1 like their icons: index 0
    // becomes "styleSheet1Act". The free style has its own row in the table above.
    for (int i = 0; i < 7; ++i)
        m_act.styleSheetAct[i]->setObjectName(QStringLiteral("styleSheet%1Act").arg(i + 1));
}

// Works from a table: each row holds the address of an m_act member together with the icon, text
// key, check state and slot for it, and the loop creates the action and stores it through that
// address. It has to run before createToolBarPaint, which places these actions, and before
// createShortcuts, which also relies on the object names set at the end.
void HDRMainWindow::createActionsPaint()
{
    // The weight-map paint actions (their slots: hdrmainwindowpainting.cpp).
    // The texts are translation keys; the size presets and the panorama
    // action sit in no tool bar and no menu.
    const struct
    {
        // The address of the member and not its value, because the action does not exist yet when
        // the table is built.
        QAction** member;
        const char* icon;
        // The key is only marked for translation in the table; the lookup happens in the loop
        // through tr. A null key, as for the plus and minus buttons, leaves the action without
        // text.
        const char* key;
        bool checkable;
        // The initial check mark. Only the medium brush size starts checked; the colours and tools
        // all start unchecked.
        bool checked;
        void (HDRMainWindow::*slot)();
    } paint[] = {
        {&m_act.paintColorRedAct, "PaintRed", QT_TR_NOOP("paintColorRedAct"), true, false, &HDRMainWindow::paintColorSelect},
        {&m_act.paintColorGreenAct, "PaintGreen", QT_TR_NOOP("paintColorGreenAct"), true, false,
         &HDRMainWindow::paintColorSelect},
        {&m_act.paintColorBlueAct, "PaintBlue", QT_TR_NOOP("paintColorBlueAct"), true, false,
         &HDRMainWindow::paintColorSelect},
        {&m_act.paintBrushAct, "PaintBrush", QT_TR_NOOP("paintBrushAct"), true, false, &HDRMainWindow::paintBrush},
        {&m_act.paintSoftenAct, "PaintSoften", QT_TR_NOOP("paintSoftenAct"), true, false, &HDRMainWindow::paintSoften},
        {&m_act.paintFlatAct, "PaintFlat", QT_TR_NOOP("paintFlatAct"), true, false, &HDRMainWindow::paintFlat},
        {&m_act.paintStampAct, "PaintStamp", QT_TR_NOOP("paintStampAct"), true, false, &HDRMainWindow::paintStamp},
        {&m_act.paintEraseAct, "PaintErase", QT_TR_NOOP("paintEraseAct"), true, false, &HDRMainWindow::paintErase},
        {&m_act.paintSizeMinusAct, "PaintMinus", nullptr, false, false, &HDRMainWindow::paintSizePlusMinus},
        {&m_act.paintSizePlusAct, "PaintPlus", nullptr, false, false, &HDRMainWindow::paintSizePlusMinus},
        {&m_act.paintSizeSmallAct, "PaintSmall", QT_TR_NOOP("paintSizeSmallAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&m_act.paintSizeSmallMediumAct, "PaintSmallMedium", QT_TR_NOOP("paintSizeSmallMediumAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&m_act.paintSizeMediumAct, "PaintMedium", QT_TR_NOOP("paintSizeMediumAct"), true, true,
         &HDRMainWindow::paintSizeSelect},
        {&m_act.paintSizeMediumLargeAct, "PaintMediumLarge", QT_TR_NOOP("paintSizeMediumLargeAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&m_act.paintSizeLargeAct, "PaintLarge", QT_TR_NOOP("paintSizeLargeAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&m_act.paintFullDeGhostAct, "PaintDeGhostFull", QT_TR_NOOP("paintFullDeGhostAct"), true, false,
         &HDRMainWindow::paintDeGhostFull},
        {&m_act.paintPanoramaAct, "PaintPanorama", QT_TR_NOOP("painter Panorama Mode"), true, false,
         &HDRMainWindow::paintPanoramaClicked},
        {&m_act.paintFullEraseAct, "PaintEraseFull", QT_TR_NOOP("paintFullEraseAct"), true, false,
         &HDRMainWindow::paintEraseFull}};
    for (const auto& p : paint)
    {
        // The null test on the key has to stay, so that the plus and minus actions get an empty
        // text instead of a tip made of empty markup.
        auto* action = new QAction(themeIcon(QLatin1String(p.icon)), p.key ? richTip(tr(p.key)) : QString(), this);
        // Has to come before setChecked, because a check mark takes effect only on a checkable
        // action.
        action->setCheckable(p.checkable);
        action->setChecked(p.checked);
        // Several rows share a slot, for instance the three colours and the five size presets. The
        // slot gets no argument, so the connection does not tell it which of them was triggered.
        connect(action, &QAction::triggered, this, p.slot);
        *p.member = action;
    }
    // This second table holds plain pointers and can therefore be built only after the loop above
    // has set the members. For the paint actions that get a key, the name is also the one looked
    // up in the shortcuts file: renaming "paintBrushAct" here would cut that action off from its
    // configured key.
    const struct
    {
        QAction* action;
        const char* name;
    } names[] = {{m_act.paintColorRedAct, "paintColorRedAct"},
                 {m_act.paintColorGreenAct, "paintColorGreenAct"},
                 {m_act.paintColorBlueAct, "paintColorBlueAct"},
                 {m_act.paintBrushAct, "paintBrushAct"},
                 {m_act.paintSoftenAct, "paintSoftenAct"},
                 {m_act.paintFlatAct, "paintFlatAct"},
                 {m_act.paintStampAct, "paintStampAct"},
                 {m_act.paintEraseAct, "paintEraseAct"},
                 {m_act.paintSizeMinusAct, "paintSizeMinusAct"},
                 {m_act.paintSizePlusAct, "paintSizePlusAct"},
                 {m_act.paintSizeSmallAct, "paintSizeSmallAct"},
                 {m_act.paintSizeSmallMediumAct, "paintSizeSmallMediumAct"},
                 {m_act.paintSizeMediumAct, "paintSizeMediumAct"},
                 {m_act.paintSizeMediumLargeAct, "paintSizeMediumLargeAct"},
                 {m_act.paintSizeLargeAct, "paintSizeLargeAct"},
                 {m_act.paintFullDeGhostAct, "paintFullDeGhostAct"},
                 {m_act.paintPanoramaAct, "paintPanoramaAct"},
                 {m_act.paintFullEraseAct, "paintFullEraseAct"}};
    for (const auto& n : names)
        n.action->setObjectName(QLatin1String(n.name));
}

// Builds the menus from existing actions, so createActions has to come first. An action can sit in
// a menu and on a tool bar at the same time; enabling, disabling or checking it then changes both
// places at once. The window owns the menus, and the menus do not own the actions placed in them.
void HDRMainWindow::createMenus()
{
    m_act.fileMenu = new QMenu(tr("Datei"), this);
    m_act.fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_act.fileMenu->addAction(m_act.newProjectAct);
    m_act.fileMenu->addSeparator();
    m_act.fileMenu->addAction(m_act.loadImageAct);
    m_act.fileMenu->addAction(m_act.loadExposureLatitudeAct);
    m_act.fileMenu->addAction(m_act.exposureSeriesBrowseAct);
    m_act.fileMenu->addSeparator();
    m_act.fileMenu->addAction(m_act.saveResultImageAct);
    // This action carries a menu of its own, so it appears here as a submenu with the four
    // external programs.
    m_act.fileMenu->addAction(m_act.sendResultImageToAct);
    m_act.fileMenu->addSeparator();
    // addMenu creates the submenu as a child of the file menu, so it needs no cleanup of its own.
    m_act.projectMenu = m_act.fileMenu->addMenu(themeIcon(QStringLiteral("menuProject")), tr("Projekte..."));
    m_act.projectMenu->setObjectName(QStringLiteral("projectMenu"));
    m_act.projectMenu->addAction(m_act.openProjectAct);
    m_act.projectMenu->addAction(m_act.saveProjectAct);
    m_act.projectMenu->addAction(m_act.saveProjectAsAct);
    m_act.fileMenu->addSeparator();
    m_act.fileMenu->addAction(m_act.exitAct);

    m_act.editMenu = new QMenu(tr("Bearbeiten"), this);
    m_act.editMenu->setObjectName(QStringLiteral("editMenu"));
    m_act.editMenu->addAction(m_act.rawModuleAct);
    m_act.editMenu->addAction(m_act.editExposureLatitudeAct);
    m_act.editMenu->addAction(m_act.editWeightMapsAct);
    m_act.editMenu->addAction(m_act.postProcessingAct);

    m_act.viewMenu = new QMenu(tr("Ansicht"), this);
    m_act.viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_act.viewMenu->addAction(m_act.showInfoAct);
    m_act.viewMenu->addAction(m_act.showExifAct);
    // The menu's own histogram action, not the one on the tool bar.
    m_act.viewMenu->addAction(m_act.showHistogramMenuAct);
    m_act.viewMenu->addAction(m_act.showFullscreenAct);
    m_act.viewMenu->addSeparator();
    m_act.viewMenu->addSeparator();
    m_act.styleMenu = m_act.viewMenu->addMenu(themeIcon(QStringLiteral("StyleMenu")), tr("Styles..."));
    m_act.styleMenu->setObjectName(QStringLiteral("styleMenu"));
    m_act.styleMenu->addAction(m_act.styleSheetFreeAct);
    // Appends the numbered styles in array order, below the free style.
    for (QAction* a : m_act.styleSheetAct)
        m_act.styleMenu->addAction(a);
    setStyleCodeMenuActTextIcon();
    m_act.viewMenu->addSeparator();
    m_act.viewMenu->addAction(m_act.frameColorAct);
    m_act.viewMenu->addSeparator();
    m_act.viewMenu->addAction(m_act.restoreDefaultWindowStateAct);

    m_act.extrasMenu = new QMenu(tr("Extras"), this);
    m_act.extrasMenu->setObjectName(QStringLiteral("extrasMenu"));
    m_act.extrasMenu->addAction(m_act.batchProcessingAct);
    m_act.extrasMenu->addAction(m_act.batchProcessingHDR32Act);
    m_act.extrasMenu->addAction(m_act.rawDevelopmentAct);
    m_act.extrasMenu->addSeparator();
    m_act.extrasMenu->addAction(m_act.benchmarkAct);
    m_act.extrasMenu->addSeparator();
    m_act.extrasMenu->addAction(m_act.propertiesAct);
    m_act.extrasMenu->addSeparator();
    m_act.extrasMenu->addAction(m_act.setUndoAct);
    m_act.extrasMenu->addAction(m_act.timelineWindowAct);

    m_act.infoMenu = new QMenu(tr("Information"), this);
    m_act.infoMenu->setObjectName(QStringLiteral("infoMenu"));
    m_act.infoMenu->addAction(m_act.homepageAct);
    m_act.infoMenu->addSeparator();
    m_act.infoMenu->addAction(m_act.aboutAct);

    m_act.addonMenu = new QMenu(tr("Addons"), this);
    m_act.addonMenu->setObjectName(QStringLiteral("addonMenu"));
    m_act.addonMenu->addAction(m_act.importAddonAct);
    m_act.addonMenu->addAction(m_act.removeAddonAct);
    m_act.addonMenu->addAction(m_act.infoAddonAct);

    // The order of these calls is the order on the menu bar, not the order of construction above:
    // the information menu comes last although it was built before the addon menu.
    menuBar()->addMenu(m_act.fileMenu);
    menuBar()->addMenu(m_act.editMenu);
    menuBar()->addMenu(m_act.viewMenu);
    menuBar()->addMenu(m_act.extrasMenu);
    menuBar()->addMenu(m_act.addonMenu);
    menuBar()->addMenu(m_act.infoMenu);
}

// Creates the two main tool bars with the same settings and fills the first one with the start
// set. It needs the actions and both tool-bar widgets from createActions, because setupToolBar
// places them right away.
void HDRMainWindow::createToolBar()
{
    const auto setup = [this](QToolBar* bar, const char* name, const QString& title) {
        // QMainWindow recognises a tool bar by its object name when it saves and restores the
        // window layout. A changed or duplicate name would lose the stored position.
        bar->setObjectName(QLatin1String(name));
        bar->setWindowTitle(title);
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(32, 32));
        // The bars can be docked at the top and bottom only, in keeping with the horizontal
        // orientation.
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        // Disables the entry with which the user could hide the bar from the window's context
        // menu. The paint tool bar keeps this entry enabled.
        bar->toggleViewAction()->setEnabled(false);
        addToolBar(Qt::TopToolBarArea, bar);
    };
    m_act.toolBar = new QToolBar(this);
    setup(m_act.toolBar, "toolBar", tr("Werkzeugleiste"));
    m_act.toolBarImage = new QToolBar(this);
    setup(m_act.toolBarImage, "toolBarImage", tr("Bildfunktionen"));
    // The window begins with the start set; a later call with true switches to the working set.
    setupToolBar(false);
}

// Needs the paint actions from createActionsPaint. The bar is built and hidden here but, unlike
// the two bars from createToolBar, not handed to addToolBar in this method.
void HDRMainWindow::createToolBarPaint()
{
    // The paint tool bar: its entries sit at the right end; the preview, built
    // afterwards, appends its brush controls and moves the size buttons
    // beside its brush-size slider. While it is visible painting is on.
    m_act.toolBarPaint = new QToolBar(this);
    m_act.toolBarPaint->setObjectName(QStringLiteral("toolBarPaint"));
    m_act.toolBarPaint->setOrientation(Qt::Horizontal);
    m_act.toolBarPaint->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_act.toolBarPaint->setIconSize(QSize(32, 32));
    m_act.toolBarPaint->toggleViewAction()->setEnabled(true);
    m_act.toolBarPaint->setWindowTitle(tr("Zeichenutensilien"));
    m_act.toolBarPaint->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Hidden before the signal is connected, so this first hiding does not reach
    // editWeightMapsFrom.
    m_act.toolBarPaint->setVisible(false);
    // Runs on showing as well as on hiding. The lambda drops the signal's visible flag and passes
    // the bar with a constant true, so the receiver has to ask the bar itself whether it is
    // visible.
    connect(m_act.toolBarPaint, &QToolBar::visibilityChanged, this, [this] { editWeightMapsFrom(m_act.toolBarPaint, true); });
    auto* spacer = new QWidget(m_act.toolBarPaint);
    // The expanding policy lets this empty widget take all the spare width, which pushes
    // everything added after it to the right. It therefore has to be the first entry on the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    m_act.toolBarPaint->addWidget(spacer);
    for (QAction* a : {m_act.paintColorRedAct, m_act.paintColorGreenAct, m_act.paintColorBlueAct})
        m_act.toolBarPaint->addAction(a);
    m_act.toolBarPaint->addSeparator();
    for (QAction* a :
         {m_act.paintBrushAct, m_act.paintSoftenAct, m_act.paintFlatAct, m_act.paintStampAct, m_act.paintEraseAct, m_act.paintSizeMinusAct, m_act.paintSizePlusAct})
        m_act.toolBarPaint->addAction(a);
    m_act.toolBarPaint->addSeparator();
    for (QAction* a : {m_act.paintFullDeGhostAct, m_act.paintFullEraseAct})
        m_act.toolBarPaint->addAction(a);
    // Ends the group, so that anything appended to the bar later is set apart from the erase and
    // de-ghost buttons.
    m_act.toolBarPaint->addSeparator();
}

// Empties the main tool bar and fills it again: false gives the start set with logo, loading
// commands and examples, true gives the working set with saving, editing and views. It can be
// called repeatedly, since clear only takes the actions off the bar; the window still owns them.
// Going from false to true, for example, removes the logo button and puts newProjectAct first.
void HDRMainWindow::setupToolBar(bool series)
{
    m_act.toolBar->clear();
    if (!series)
    {
        m_act.toolBar->addAction(m_act.logoButtonAction);
        m_act.logoButton->setVisible(true);  // taking it off the tool bar hid it
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.exposureSeriesBrowseAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.loadImageAct);
        m_act.toolBar->addAction(m_act.loadExposureLatitudeAct);
        m_act.toolBar->addAction(m_act.openProjectAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.batchProcessingAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.example1Act);
        m_act.toolBar->addAction(m_act.example2Act);
        m_act.toolBar->addAction(m_act.example3Act);
    }
    else
    {
        m_act.toolBar->addAction(m_act.newProjectAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.saveProjectAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.rawModuleAct);
        m_act.toolBar->addAction(m_act.editExposureLatitudeAct);
        m_act.toolBar->addAction(m_act.editWeightMapsAct);
        m_act.toolBar->addAction(m_act.postProcessingAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.saveResultImageAct);
        // Without any product family to send to, both the send button and the selection box are
        // left out, rather than showing an empty list.
        if (!m_export.FamilyNames().isEmpty())
        {
            m_act.toolBar->addAction(m_act.sendResultImageToTessalyAct);
            m_act.toolBar->addAction(m_act.selectedTessalyComboBoxAction);
            // The box needs the same treatment as the logo button: being taken off the bar by an
            // earlier clear has hidden it, and adding its action alone does not bring it back.
            m_act.selectedTessalyComboBox->setVisible(true);
            m_act.selectedTessalyComboBox->adjustSize();
            // Replaces the fixed width from createActions with the size the box asks for now, so
            // entries or fonts changed in the meantime are taken into account.
            m_act.selectedTessalyComboBox->setFixedWidth(m_act.selectedTessalyComboBox->sizeHint().width());
        }
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.sendResultImageToAct);
        // The bar makes a new button each time the action is added, so the popup mode has to be
        // set again on every rebuild. With this mode a click on the button runs sendResultImageTo,
        // and only the arrow beside it opens the menu. The cast gives null if there is no tool
        // button for the action, and the mode is then left alone.
        if (auto* button = qobject_cast<QToolButton*>(m_act.toolBar->widgetForAction(m_act.sendResultImageToAct)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.setUndoAct);
        m_act.toolBar->addAction(m_act.timelineWindowAct);
        m_act.toolBar->addSeparator();
        m_act.toolBar->addAction(m_act.panoramaViewAct);
        m_act.toolBar->addAction(m_act.compareWindowAct);
        m_act.toolBar->addSeparator();
        // The tool-bar twin of the histogram entry in the view menu.
        m_act.toolBar->addAction(m_act.showHistogramAct);
    }
    // Gives the keyboard focus to the window itself after either rebuild. Before that it may have
    // been on a widget that has just left the bar, such as the selection box.
    setFocus();
}

// An override that is not empty wins; otherwise the path is built from the application's base
// folder. With a base folder of "/opt/app" the result is "/opt/app/settings/shortcuts.ini".
// Whether the file exists is not tested here.
QString HDRMainWindow::ShortcutsIniPath()
{
    if (!s_sShortcutsIniOverride.isEmpty())
        return s_sShortcutsIniOverride;
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/settings/") + QStringLiteral("shortcuts.ini");
}

// Takes effect the next time createShortcuts runs; keys already assigned stay as they are. An
// empty path brings back the standard location. The path is stored without a check.
void HDRMainWindow::SetShortcutsIniPath(const QString& path)
{
    s_sShortcutsIniOverride = path;
}

// Looks the name up through the helper and gives the key to the action. It may be called only
// while createShortcuts runs, because m_pShortcutHelper is created and deleted there, and only
// after SetCategory has chosen the group that the name belongs to.
void HDRMainWindow::setShortcut(QAction* action, const QString& name)
{
    const QKeySequence sequence = m_pShortcutHelper->GetShortcut(name, CShortcutHelper::eNONE);
    // With no key found, the action keeps the shortcut it has, instead of having it replaced by an
    // empty one.
    if (!sequence.isEmpty())
        action->setShortcut(sequence);
}

// Reads the shortcuts file once and hands out its keys: first to the menu actions, then to the
// paint actions, then to the free shortcuts of the window, and last to the parts that register
// their own. All actions have to exist by then, and so do the preview, both painters, the raw
// module and the algorithm browser, which are used without a null test. Only the post-processing
// dock may be missing.
void HDRMainWindow::createShortcuts()
{
    m_pShortcutHelper = new CShortcutHelper(ShortcutsIniPath());

    m_pShortcutHelper->SetCategory(QStringLiteral("Menu"));
    // Pairs each action with its name in the "Menu" category. Of the two histogram actions only
    // the one in the menu is listed: if both had the same key in one window, Qt would treat it as
    // ambiguous and trigger neither.
    const struct
    {
        QAction* action;
        const char* name;
    } menu[] = {{m_act.newProjectAct, "newProjectAct"},
                {m_act.openProjectAct, "openProjectAct"},
                {m_act.saveProjectAct, "saveProjectAct"},
                {m_act.saveProjectAsAct, "saveProjectAsAct"},
                {m_act.loadImageAct, "loadImageAct"},
                {m_act.loadExposureLatitudeAct, "loadExposureLatitudeAct"},
                {m_act.saveResultImageAct, "saveResultImageAct"},
                {m_act.sendResultImageToAct, "sendResultImageToAct"},
                {m_act.setUndoAct, "setUndoAct"},
                {m_act.timelineWindowAct, "timelineWindowAct"},
                {m_act.exitAct, "exitAct"},
                {m_act.rawModuleAct, "rawModuleAct"},
                {m_act.editExposureLatitudeAct, "editExposureLatitudeAct"},
                {m_act.editWeightMapsAct, "editWeightMapsAct"},
                {m_act.postProcessingAct, "postProcessingAct"},
                {m_act.rawDevelopmentAct, "rawDevelopmentAct"},
                {m_act.restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
                {m_act.propertiesAct, "propertiesAct"},
                {m_act.batchProcessingAct, "batchProcessingAct"},
                {m_act.homepageAct, "homepageAct"},
                {m_act.aboutAct, "aboutAct"},
                {m_act.showInfoAct, "showInfoAct"},
                {m_act.showExifAct, "showExifAct"},
                {m_act.showHistogramMenuAct, "showHistogramMenuAct"},
                {m_act.showFullscreenAct, "showFullscreenAct"},
                {m_act.frameColorAct, "frameColorAct"}};
    for (const auto& m : menu)
        setShortcut(m.action, QLatin1String(m.name));

    m_pShortcutHelper->SetCategory(QStringLiteral("PaintToolBar"));
    // The lookup name is the object name, so createActionsPaint must have set it before. The size
    // presets and the panorama action are not in this list and get no key here.
    for (QAction* a : {m_act.paintColorRedAct, m_act.paintColorGreenAct, m_act.paintColorBlueAct, m_act.paintBrushAct, m_act.paintStampAct,
                       m_act.paintSoftenAct, m_act.paintFlatAct, m_act.paintEraseAct, m_act.paintSizeMinusAct, m_act.paintSizePlusAct,
                       m_act.paintFullDeGhostAct, m_act.paintFullEraseAct})
        setShortcut(a, a->objectName());

    // The zoom keys reach the preview, the magnifier lock the post-processing dock.
    m_pShortcutHelper->SetCategory(QStringLiteral("Other"));
    // These four are shortcuts of the window without an action behind them. Each pointer can be
    // null, which is why every connection below is guarded; a null one simply means that the
    // command has no key. The pointers stay in m_act after the helper is gone.
    m_act.zoomInShortcut = m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomIn"), CShortcutHelper::eNONE);
    m_act.zoomOutShortcut = m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomOut"), CShortcutHelper::eNONE);
    m_act.zoomActualSizeShortcut =
        m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomActualSize"), CShortcutHelper::eNONE);
    m_act.magnifierLockShortcut =
        m_pShortcutHelper->CreateShortcut(this, QStringLiteral("magnifierLock"), CShortcutHelper::eNONE);
    if (m_act.zoomInShortcut)
        connect(m_act.zoomInShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomInClicked);
    if (m_act.zoomOutShortcut)
        connect(m_act.zoomOutShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomOutClicked);
    if (m_act.zoomActualSizeShortcut)
        connect(m_act.zoomActualSizeShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::actualSizeClicked);
    // The dock is tested as well, because it may not exist. The shortcut object then remains, but
    // pressing its key has no effect here.
    if (m_act.magnifierLockShortcut && m_pPostProcessingDockWidget)
        connect(m_act.magnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);

    // The other parts read their keys through the same helper, so these calls have to stay above
    // the delete. They may use the pointer only during the call and must not keep it.
    m_pStencilPainter->CreateShortcuts(m_pShortcutHelper);
    m_pGeometryPainter->CreateShortcuts(m_pShortcutHelper);
    m_pRawModule->CreateShortcuts(m_pShortcutHelper);
    m_pAlgorithmBrowser->CreateShortcuts(m_pShortcutHelper);

    delete m_pShortcutHelper;
    // Resetting the pointer marks the helper as gone. setShortcut dereferences it without a test,
    // so any later key assignment has to create a new helper first.
    m_pShortcutHelper = nullptr;
}

