// The main window's actions, menus, tool bars and keyboard shortcuts. Every
// command is created once here; later code changes only enabled, checked,
// text and icon states. Keys come from "shortcuts.ini" only.
#include "mainwindow/hdrmainwindow.h"

#include "app/ShortcutHelper.h"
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
QString s_sShortcutsIniOverride;

QString richTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

QIcon themeIcon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon());
}
}  // namespace

QAction* HDRMainWindow::makeAction(const QString& icon, const QString& text, void (HDRMainWindow::*slot)())
{
    auto* action = new QAction(themeIcon(icon), text, this);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void HDRMainWindow::createActions()
{
    logoButton = new QPushButton(this);
    logoButton->setIcon(themeIcon(QStringLiteral("Veltrane")));
    logoButton->setIconSize(QSize(64, 24));
    logoButton->setCheckable(false);
    logoButton->setEnabled(true);
    logoButton->setFixedSize(68, 32);
    logoButton->setObjectName(QStringLiteral("logoButton"));
    connect(logoButton, &QPushButton::clicked, this, &HDRMainWindow::veltraneLogo);
    // Tool-bar entries of the two widgets, kept so that the tool bar can be rebuilt.
    logoButtonAction = new QWidgetAction(this);
    logoButtonAction->setDefaultWidget(logoButton);

    newProjectAct = makeAction(QStringLiteral("newProject"), tr("Startseite"), nullptr);
    connect(newProjectAct, &QAction::triggered, this, [this] { newProject(); });
    openProjectAct = makeAction(QStringLiteral("openProject"), tr("Projekt öffnen..."), &HDRMainWindow::openProject);
    example1Act = makeAction(QStringLiteral("Example1"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    example2Act = makeAction(QStringLiteral("Example2"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    example3Act = makeAction(QStringLiteral("Example3"), tr("Beispiel laden"), &HDRMainWindow::exampleProject);
    saveProjectAct = makeAction(QStringLiteral("saveProject"), tr("Projekt speichern"), &HDRMainWindow::saveProject);
    saveProjectAct->setEnabled(false);
    saveProjectAsAct =
        makeAction(QStringLiteral("saveProjectAs"), tr("Projekt speichern unter..."), &HDRMainWindow::saveProjectAs);
    saveProjectAsAct->setEnabled(false);
    loadImageAct = makeAction(QStringLiteral("loadImage"), tr("Einzelbild laden..."), &HDRMainWindow::loadImage);
    loadExposureLatitudeAct = makeAction(QStringLiteral("loadExposureLatitude"), tr("Belichtungsreihe laden..."),
                                         &HDRMainWindow::loadExposureLatitude);
    exposureSeriesBrowseAct = makeAction(QStringLiteral("batchbrowser"), tr("Belichtungsreihen-Browser..."),
                                         &HDRMainWindow::exposureSeriesBrowse);
    saveResultImageAct =
        makeAction(QStringLiteral("saveResultImage"), tr("Ergebnisbild speichern..."), &HDRMainWindow::saveResultImage);
    saveResultImageAct->setEnabled(false);

    sendResultImageToTessalyAct = makeAction(
        QStringLiteral("sendResultImageToTessaly"),
        richTip(tr("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'tessaly'-Produktfamilie.")),
        &HDRMainWindow::sendResultImageToTessaly);
    sendResultImageToTessalyAct->setEnabled(false);
    sendResultImageToTessalyAct->setVisible(true);

    selectedTessalyComboBox = new QComboBox;
    selectedTessalyComboBox->setObjectName(QStringLiteral("selectedTessalyComboBox"));
    for (const QString& name : m_vTessalyNames)
        selectedTessalyComboBox->addItem(name);
    selectedTessalyComboBox->setToolTip(
        richTip(tr("Wählen Sie eine Anwendung der 'tessaly'-Produktfamilie für die Übertragung.")));
    selectedTessalyComboBox->adjustSize();
    selectedTessalyComboBox->setFixedWidth(selectedTessalyComboBox->sizeHint().width());
    selectedTessalyComboBox->setMaxVisibleItems(30);
    LoadSelectedTessalyVersionFromIni();
    connect(selectedTessalyComboBox, &QComboBox::currentIndexChanged, this,
            &HDRMainWindow::SelectedTessalyComboBoxChanged);
    selectedTessalyComboBoxAction = new QWidgetAction(this);
    selectedTessalyComboBoxAction->setDefaultWidget(selectedTessalyComboBox);

    sendResultImageToAct = makeAction(QStringLiteral("sendResultImageTo_menu"), tr("Ergebnisbild extern öffnen"),
                                      &HDRMainWindow::sendResultImageTo);
    sendResultImageToAct->setEnabled(false);
    sendResultImageToAct->setVisible(true);
    sendResultImageToMenu = new QMenu;
    sendResultImageToMenu->setObjectName(QStringLiteral("sendResultImageToMenu"));
    void (HDRMainWindow::*const sendSlots[4])() = {
        &HDRMainWindow::sendResultImageToNo1, &HDRMainWindow::sendResultImageToNo2,
        &HDRMainWindow::sendResultImageToNo3, &HDRMainWindow::sendResultImageToNo4};
    for (int i = 0; i < 4; ++i)
    {
        auto* entry = new QAction(themeIcon(QStringLiteral("sendResultImageTo_menu")),
                                  m_pOptionsWindow ? m_pOptionsWindow->m_strExternalName[i] : QString(),
                                  sendResultImageToMenu);
        sendResultImageToMenu->addAction(entry);
        connect(entry, &QAction::triggered, this, sendSlots[i]);
    }
    sendResultImageToAct->setMenu(sendResultImageToMenu);
    SetStylesheetSendResultImageToMenu();
    // The menu has no Qt parent: the window frees it.
    connect(this, &QObject::destroyed, sendResultImageToMenu, &QObject::deleteLater);

    setUndoAct = makeAction(QStringLiteral("UndoSpeichern"), tr("Undopunkt setzen"), &HDRMainWindow::setUndo);
    setUndoAct->setEnabled(false);
    timelineWindowAct = makeAction(QStringLiteral("Timeline"), tr("Timeline"), &HDRMainWindow::OnTimelineWindowAct);
    timelineWindowAct->setCheckable(true);
    timelineWindowAct->setEnabled(false);
    panoramaViewAct = makeAction(QStringLiteral("panorama"), tr("Panorama Viewer"), &HDRMainWindow::panoramaView);
    compareWindowAct =
        makeAction(QStringLiteral("CompareWindow"), tr("Compare Window"), &HDRMainWindow::OnCompareWindowAct);
    compareWindowAct->setCheckable(true);
    exitAct = makeAction(QStringLiteral("ProgramQuit"), tr("Beenden"), &HDRMainWindow::exit);
    rawModuleAct = makeAction(QStringLiteral("RAWadjust"), tr("Raw Adjust Window"), &HDRMainWindow::rawModule);
    rawModuleAct->setEnabled(false);
    editExposureLatitudeAct = makeAction(QStringLiteral("editExposureLatitude"), tr("Belichtungsreihe bearbeiten"),
                                         &HDRMainWindow::editExposureLatitude);
    editExposureLatitudeAct->setCheckable(true);
    editExposureLatitudeAct->setEnabled(false);
    editWeightMapsAct =
        makeAction(QStringLiteral("editWeightMaps"), tr("Gewichtungsmaps bearbeiten"), &HDRMainWindow::editWeightMaps);
    editWeightMapsAct->setCheckable(true);
    editWeightMapsAct->setEnabled(false);
    postProcessingAct = makeAction(QStringLiteral("postProcessing"), tr("Tonemapping/Post-Processing"),
                                   &HDRMainWindow::postProcessing);
    postProcessingAct->setCheckable(true);
    postProcessingAct->setEnabled(false);
    rawDevelopmentAct =
        makeAction(QStringLiteral("rawdevelopment"), tr("RAW-Entwicklung..."), &HDRMainWindow::rawDevelopment);
    restoreDefaultWindowStateAct = makeAction(QStringLiteral("ResetWindowPositions"), tr("Fenster zurücksetzen"),
                                              &HDRMainWindow::resetWindowState);
    propertiesAct = makeAction(QStringLiteral("properties"), tr("Einstellungen..."), &HDRMainWindow::properties);
    batchProcessingAct = makeAction(QStringLiteral("batch"), tr("Stapelverarbeitung (HDR + Tonemapping)..."),
                                    &HDRMainWindow::batchProcessing);
    batchProcessingHDR32Act =
        makeAction(QStringLiteral("batch"), tr("Stapelverarbeitung (HDR)..."), &HDRMainWindow::batchProcessingHDR32);
    homepageAct = makeAction(QStringLiteral("Web"), tr("HDR Tessaly Homepage"), &HDRMainWindow::homepage);
    benchmarkAct = makeAction(QStringLiteral("Benchmark"), tr("Benchmark"), &HDRMainWindow::benchmark);
    aboutAct = makeAction(QStringLiteral("About"), tr("Über HDR Tessaly..."), &HDRMainWindow::about);
    showInfoAct = makeAction(QStringLiteral("help"), tr("Informationsfenster"), &HDRMainWindow::showInfoClicked);
    showInfoAct->setCheckable(true);
    showInfoAct->setEnabled(false);
    showExifAct = makeAction(QStringLiteral("showExifInfo"), tr("Exif"), &HDRMainWindow::showExifClicked);
    showExifAct->setCheckable(true);
    showExifAct->setEnabled(false);
    showHistogramAct =
        makeAction(QStringLiteral("histogramm"), tr("Histogramm"), &HDRMainWindow::showHistogramClicked);
    showHistogramAct->setCheckable(true);
    showHistogramAct->setEnabled(false);
    showFullscreenAct = makeAction(QStringLiteral("HideInterface"), tr("Interface ein/ausblenden"),
                                   &HDRMainWindow::showFullscreenClicked);
    showFullscreenAct->setCheckable(true);
    showFullscreenAct->setEnabled(false);
    showHistogramMenuAct =
        makeAction(QStringLiteral("histogramm"), tr("Histogramm"), &HDRMainWindow::showHistogramClicked);
    showHistogramMenuAct->setCheckable(true);
    showHistogramMenuAct->setEnabled(false);
    const QString themeTexts[7] = {tr("StyleSheet 1"), tr("StyleSheet 2"), tr("StyleSheet 3"), tr("StyleSheet 4"),
                                   tr("StyleSheet 5"), tr("StyleSheet 6"), tr("StyleSheet 7")};
    for (int i = 0; i < 7; ++i)
    {
        styleSheetAct[i] = makeAction(QStringLiteral("StyleSheet%1").arg(i + 1), themeTexts[i],
                                      &HDRMainWindow::styleSheetActClicked);
        styleSheetAct[i]->setCheckable(true);
    }
    styleSheetFreeAct =
        makeAction(QStringLiteral("StyleSheetFree"), tr("StyleSheet free"), &HDRMainWindow::styleSheetActClicked);
    styleSheetFreeAct->setCheckable(true);
    frameColorAct = makeAction(QStringLiteral("FrameColor"), QString(), nullptr);
    frameColorAct->setCheckable(true);
    frameColorAct->setChecked(true);
    frameColorAct->setEnabled(false);
    connect(frameColorAct, &QAction::toggled, this, &HDRMainWindow::frameColorClicked);
    importAddonAct = makeAction(QStringLiteral("AddonImport"), tr("Addon importieren"), &HDRMainWindow::importAddonClicked);
    removeAddonAct = makeAction(QStringLiteral("AddonRemove"), tr("Addon entfernen"), &HDRMainWindow::removeAddonClicked);
    infoAddonAct = makeAction(QStringLiteral("AddonInfo"), tr("Addon Informationen"), &HDRMainWindow::infoAddonClicked);

    printResultImageAct = makeAction(QString(), tr("Ergebnisbild drucken..."), &HDRMainWindow::printResultImage);
    getUndoAct = makeAction(QStringLiteral("UndoLaden"), tr("Undopunkt holen"), &HDRMainWindow::getUndo);
    sequencePlayerAct =
        makeAction(QStringLiteral("SequencePlayer"), tr("Bildsequenz Player"), &HDRMainWindow::sequencePlayer);
    updatePageAct = makeAction(QStringLiteral("Web"), tr("HDR Tessaly updatePage"), &HDRMainWindow::updatePage);
    statisticAct = makeAction(QStringLiteral("Statistic"), tr("Statistik"), &HDRMainWindow::statistic);

    // Object names as the members are named (tests and the layout find them so).
    const struct
    {
        QAction* action;
        const char* name;
    } named[] = {{newProjectAct, "newProjectAct"},
                 {openProjectAct, "openProjectAct"},
                 {example1Act, "example1Act"},
                 {example2Act, "example2Act"},
                 {example3Act, "example3Act"},
                 {saveProjectAct, "saveProjectAct"},
                 {saveProjectAsAct, "saveProjectAsAct"},
                 {loadImageAct, "loadImageAct"},
                 {loadExposureLatitudeAct, "loadExposureLatitudeAct"},
                 {exposureSeriesBrowseAct, "exposureSeriesBrowseAct"},
                 {saveResultImageAct, "saveResultImageAct"},
                 {sendResultImageToTessalyAct, "sendResultImageToTessalyAct"},
                 {sendResultImageToAct, "sendResultImageToAct"},
                 {setUndoAct, "setUndoAct"},
                 {timelineWindowAct, "timelineWindowAct"},
                 {panoramaViewAct, "panoramaViewAct"},
                 {compareWindowAct, "compareWindowAct"},
                 {exitAct, "exitAct"},
                 {rawModuleAct, "rawModuleAct"},
                 {editExposureLatitudeAct, "editExposureLatitudeAct"},
                 {editWeightMapsAct, "editWeightMapsAct"},
                 {postProcessingAct, "postProcessingAct"},
                 {rawDevelopmentAct, "rawDevelopmentAct"},
                 {restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
                 {propertiesAct, "propertiesAct"},
                 {batchProcessingAct, "batchProcessingAct"},
                 {batchProcessingHDR32Act, "batchProcessingHDR32Act"},
                 {homepageAct, "homepageAct"},
                 {benchmarkAct, "benchmarkAct"},
                 {aboutAct, "aboutAct"},
                 {showInfoAct, "showInfoAct"},
                 {showExifAct, "showExifAct"},
                 {showHistogramAct, "showHistogramAct"},
                 {showFullscreenAct, "showFullscreenAct"},
                 {showHistogramMenuAct, "showHistogramMenuAct"},
                 {styleSheetFreeAct, "styleSheetFreeAct"},
                 {frameColorAct, "frameColorAct"},
                 {importAddonAct, "importAddonAct"},
                 {removeAddonAct, "removeAddonAct"},
                 {infoAddonAct, "infoAddonAct"},
                 {printResultImageAct, "printResultImageAct"},
                 {getUndoAct, "getUndoAct"},
                 {sequencePlayerAct, "sequencePlayerAct"},
                 {updatePageAct, "updatePageAct"},
                 {statisticAct, "statisticAct"}};
    for (const auto& n : named)
        n.action->setObjectName(QLatin1String(n.name));
    for (int i = 0; i < 7; ++i)
        styleSheetAct[i]->setObjectName(QStringLiteral("styleSheet%1Act").arg(i + 1));
}

void HDRMainWindow::createActionsPaint()
{
    // The weight-map paint actions (their slots: hdrmainwindowpainting.cpp).
    // The texts are translation keys; the size presets and the panorama
    // action sit in no tool bar and no menu.
    const struct
    {
        QAction** member;
        const char* icon;
        const char* key;
        bool checkable;
        bool checked;
        void (HDRMainWindow::*slot)();
    } paint[] = {
        {&paintColorRedAct, "PaintRed", QT_TR_NOOP("paintColorRedAct"), true, false, &HDRMainWindow::paintColorSelect},
        {&paintColorGreenAct, "PaintGreen", QT_TR_NOOP("paintColorGreenAct"), true, false,
         &HDRMainWindow::paintColorSelect},
        {&paintColorBlueAct, "PaintBlue", QT_TR_NOOP("paintColorBlueAct"), true, false,
         &HDRMainWindow::paintColorSelect},
        {&paintBrushAct, "PaintBrush", QT_TR_NOOP("paintBrushAct"), true, false, &HDRMainWindow::paintBrush},
        {&paintSoftenAct, "PaintSoften", QT_TR_NOOP("paintSoftenAct"), true, false, &HDRMainWindow::paintSoften},
        {&paintFlatAct, "PaintFlat", QT_TR_NOOP("paintFlatAct"), true, false, &HDRMainWindow::paintFlat},
        {&paintStampAct, "PaintStamp", QT_TR_NOOP("paintStampAct"), true, false, &HDRMainWindow::paintStamp},
        {&paintEraseAct, "PaintErase", QT_TR_NOOP("paintEraseAct"), true, false, &HDRMainWindow::paintErase},
        {&paintSizeMinusAct, "PaintMinus", nullptr, false, false, &HDRMainWindow::paintSizePlusMinus},
        {&paintSizePlusAct, "PaintPlus", nullptr, false, false, &HDRMainWindow::paintSizePlusMinus},
        {&paintSizeSmallAct, "PaintSmall", QT_TR_NOOP("paintSizeSmallAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&paintSizeSmallMediumAct, "PaintSmallMedium", QT_TR_NOOP("paintSizeSmallMediumAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&paintSizeMediumAct, "PaintMedium", QT_TR_NOOP("paintSizeMediumAct"), true, true,
         &HDRMainWindow::paintSizeSelect},
        {&paintSizeMediumLargeAct, "PaintMediumLarge", QT_TR_NOOP("paintSizeMediumLargeAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&paintSizeLargeAct, "PaintLarge", QT_TR_NOOP("paintSizeLargeAct"), true, false,
         &HDRMainWindow::paintSizeSelect},
        {&paintFullDeGhostAct, "PaintDeGhostFull", QT_TR_NOOP("paintFullDeGhostAct"), true, false,
         &HDRMainWindow::paintDeGhostFull},
        {&paintPanoramaAct, "PaintPanorama", QT_TR_NOOP("painter Panorama Mode"), true, false,
         &HDRMainWindow::paintPanoramaClicked},
        {&paintFullEraseAct, "PaintEraseFull", QT_TR_NOOP("paintFullEraseAct"), true, false,
         &HDRMainWindow::paintEraseFull}};
    for (const auto& p : paint)
    {
        auto* action = new QAction(themeIcon(QLatin1String(p.icon)), p.key ? richTip(tr(p.key)) : QString(), this);
        action->setCheckable(p.checkable);
        action->setChecked(p.checked);
        connect(action, &QAction::triggered, this, p.slot);
        *p.member = action;
    }
    const struct
    {
        QAction* action;
        const char* name;
    } names[] = {{paintColorRedAct, "paintColorRedAct"},
                 {paintColorGreenAct, "paintColorGreenAct"},
                 {paintColorBlueAct, "paintColorBlueAct"},
                 {paintBrushAct, "paintBrushAct"},
                 {paintSoftenAct, "paintSoftenAct"},
                 {paintFlatAct, "paintFlatAct"},
                 {paintStampAct, "paintStampAct"},
                 {paintEraseAct, "paintEraseAct"},
                 {paintSizeMinusAct, "paintSizeMinusAct"},
                 {paintSizePlusAct, "paintSizePlusAct"},
                 {paintSizeSmallAct, "paintSizeSmallAct"},
                 {paintSizeSmallMediumAct, "paintSizeSmallMediumAct"},
                 {paintSizeMediumAct, "paintSizeMediumAct"},
                 {paintSizeMediumLargeAct, "paintSizeMediumLargeAct"},
                 {paintSizeLargeAct, "paintSizeLargeAct"},
                 {paintFullDeGhostAct, "paintFullDeGhostAct"},
                 {paintPanoramaAct, "paintPanoramaAct"},
                 {paintFullEraseAct, "paintFullEraseAct"}};
    for (const auto& n : names)
        n.action->setObjectName(QLatin1String(n.name));
}

void HDRMainWindow::createMenus()
{
    fileMenu = new QMenu(tr("Datei"), this);
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    fileMenu->addAction(newProjectAct);
    fileMenu->addSeparator();
    fileMenu->addAction(loadImageAct);
    fileMenu->addAction(loadExposureLatitudeAct);
    fileMenu->addAction(exposureSeriesBrowseAct);
    fileMenu->addSeparator();
    fileMenu->addAction(saveResultImageAct);
    fileMenu->addAction(sendResultImageToAct);
    fileMenu->addSeparator();
    projectMenu = fileMenu->addMenu(themeIcon(QStringLiteral("menuProject")), tr("Projekte..."));
    projectMenu->setObjectName(QStringLiteral("projectMenu"));
    projectMenu->addAction(openProjectAct);
    projectMenu->addAction(saveProjectAct);
    projectMenu->addAction(saveProjectAsAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    editMenu = new QMenu(tr("Bearbeiten"), this);
    editMenu->setObjectName(QStringLiteral("editMenu"));
    editMenu->addAction(rawModuleAct);
    editMenu->addAction(editExposureLatitudeAct);
    editMenu->addAction(editWeightMapsAct);
    editMenu->addAction(postProcessingAct);

    viewMenu = new QMenu(tr("Ansicht"), this);
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    viewMenu->addAction(showInfoAct);
    viewMenu->addAction(showExifAct);
    viewMenu->addAction(showHistogramMenuAct);
    viewMenu->addAction(showFullscreenAct);
    viewMenu->addSeparator();
    viewMenu->addSeparator();
    styleMenu = viewMenu->addMenu(themeIcon(QStringLiteral("StyleMenu")), tr("Styles..."));
    styleMenu->setObjectName(QStringLiteral("styleMenu"));
    styleMenu->addAction(styleSheetFreeAct);
    for (QAction* a : styleSheetAct)
        styleMenu->addAction(a);
    setStyleCodeMenuActTextIcon();
    viewMenu->addSeparator();
    viewMenu->addAction(frameColorAct);
    viewMenu->addSeparator();
    viewMenu->addAction(restoreDefaultWindowStateAct);

    extrasMenu = new QMenu(tr("Extras"), this);
    extrasMenu->setObjectName(QStringLiteral("extrasMenu"));
    extrasMenu->addAction(batchProcessingAct);
    extrasMenu->addAction(batchProcessingHDR32Act);
    extrasMenu->addAction(rawDevelopmentAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(benchmarkAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(propertiesAct);
    extrasMenu->addSeparator();
    extrasMenu->addAction(setUndoAct);
    extrasMenu->addAction(timelineWindowAct);

    infoMenu = new QMenu(tr("Information"), this);
    infoMenu->setObjectName(QStringLiteral("infoMenu"));
    infoMenu->addAction(homepageAct);
    infoMenu->addSeparator();
    infoMenu->addAction(aboutAct);

    addonMenu = new QMenu(tr("Addons"), this);
    addonMenu->setObjectName(QStringLiteral("addonMenu"));
    addonMenu->addAction(importAddonAct);
    addonMenu->addAction(removeAddonAct);
    addonMenu->addAction(infoAddonAct);

    menuBar()->addMenu(fileMenu);
    menuBar()->addMenu(editMenu);
    menuBar()->addMenu(viewMenu);
    menuBar()->addMenu(extrasMenu);
    menuBar()->addMenu(addonMenu);
    menuBar()->addMenu(infoMenu);
}

void HDRMainWindow::createToolBar()
{
    const auto setup = [this](QToolBar* bar, const char* name, const QString& title) {
        bar->setObjectName(QLatin1String(name));
        bar->setWindowTitle(title);
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(32, 32));
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
        bar->toggleViewAction()->setEnabled(false);
        addToolBar(Qt::TopToolBarArea, bar);
    };
    toolBar = new QToolBar(this);
    setup(toolBar, "toolBar", tr("Werkzeugleiste"));
    toolBarImage = new QToolBar(this);
    setup(toolBarImage, "toolBarImage", tr("Bildfunktionen"));
    setupToolBar(false);
}

void HDRMainWindow::createToolBarPaint()
{
    // The paint tool bar: its entries sit at the right end; the preview, built
    // afterwards, appends its brush controls and moves the size buttons
    // beside its brush-size slider. While it is visible painting is on.
    toolBarPaint = new QToolBar(this);
    toolBarPaint->setObjectName(QStringLiteral("toolBarPaint"));
    toolBarPaint->setOrientation(Qt::Horizontal);
    toolBarPaint->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBarPaint->setIconSize(QSize(32, 32));
    toolBarPaint->toggleViewAction()->setEnabled(true);
    toolBarPaint->setWindowTitle(tr("Zeichenutensilien"));
    toolBarPaint->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    toolBarPaint->setVisible(false);
    connect(toolBarPaint, &QToolBar::visibilityChanged, this, [this] { editWeightMapsFrom(toolBarPaint, true); });
    auto* spacer = new QWidget(toolBarPaint);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    toolBarPaint->addWidget(spacer);
    for (QAction* a : {paintColorRedAct, paintColorGreenAct, paintColorBlueAct})
        toolBarPaint->addAction(a);
    toolBarPaint->addSeparator();
    for (QAction* a :
         {paintBrushAct, paintSoftenAct, paintFlatAct, paintStampAct, paintEraseAct, paintSizeMinusAct, paintSizePlusAct})
        toolBarPaint->addAction(a);
    toolBarPaint->addSeparator();
    for (QAction* a : {paintFullDeGhostAct, paintFullEraseAct})
        toolBarPaint->addAction(a);
    toolBarPaint->addSeparator();
}

void HDRMainWindow::setupToolBar(bool series)
{
    toolBar->clear();
    if (!series)
    {
        toolBar->addAction(logoButtonAction);
        logoButton->setVisible(true);  // taking it off the tool bar hid it
        toolBar->addSeparator();
        toolBar->addAction(exposureSeriesBrowseAct);
        toolBar->addSeparator();
        toolBar->addAction(loadImageAct);
        toolBar->addAction(loadExposureLatitudeAct);
        toolBar->addAction(openProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(batchProcessingAct);
        toolBar->addSeparator();
        toolBar->addAction(example1Act);
        toolBar->addAction(example2Act);
        toolBar->addAction(example3Act);
    }
    else
    {
        toolBar->addAction(newProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(saveProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(rawModuleAct);
        toolBar->addAction(editExposureLatitudeAct);
        toolBar->addAction(editWeightMapsAct);
        toolBar->addAction(postProcessingAct);
        toolBar->addSeparator();
        toolBar->addAction(saveResultImageAct);
        if (!m_vTessalyNames.isEmpty())
        {
            toolBar->addAction(sendResultImageToTessalyAct);
            toolBar->addAction(selectedTessalyComboBoxAction);
            selectedTessalyComboBox->setVisible(true);
            selectedTessalyComboBox->adjustSize();
            selectedTessalyComboBox->setFixedWidth(selectedTessalyComboBox->sizeHint().width());
        }
        toolBar->addSeparator();
        toolBar->addAction(sendResultImageToAct);
        if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(sendResultImageToAct)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        toolBar->addSeparator();
        toolBar->addAction(setUndoAct);
        toolBar->addAction(timelineWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(panoramaViewAct);
        toolBar->addAction(compareWindowAct);
        toolBar->addSeparator();
        toolBar->addAction(showHistogramAct);
    }
    setFocus();
}

QString HDRMainWindow::ShortcutsIniPath()
{
    if (!s_sShortcutsIniOverride.isEmpty())
        return s_sShortcutsIniOverride;
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/settings/") + QStringLiteral("shortcuts.ini");
}

void HDRMainWindow::SetShortcutsIniPath(const QString& path)
{
    s_sShortcutsIniOverride = path;
}

void HDRMainWindow::setShortcut(QAction* action, const QString& name)
{
    const QKeySequence sequence = m_pShortcutHelper->GetShortcut(name, CShortcutHelper::eNONE);
    if (!sequence.isEmpty())
        action->setShortcut(sequence);
}

void HDRMainWindow::createShortcuts()
{
    m_pShortcutHelper = new CShortcutHelper(ShortcutsIniPath());

    m_pShortcutHelper->SetCategory(QStringLiteral("Menu"));
    const struct
    {
        QAction* action;
        const char* name;
    } menu[] = {{newProjectAct, "newProjectAct"},
                {openProjectAct, "openProjectAct"},
                {saveProjectAct, "saveProjectAct"},
                {saveProjectAsAct, "saveProjectAsAct"},
                {loadImageAct, "loadImageAct"},
                {loadExposureLatitudeAct, "loadExposureLatitudeAct"},
                {saveResultImageAct, "saveResultImageAct"},
                {sendResultImageToAct, "sendResultImageToAct"},
                {setUndoAct, "setUndoAct"},
                {timelineWindowAct, "timelineWindowAct"},
                {exitAct, "exitAct"},
                {rawModuleAct, "rawModuleAct"},
                {editExposureLatitudeAct, "editExposureLatitudeAct"},
                {editWeightMapsAct, "editWeightMapsAct"},
                {postProcessingAct, "postProcessingAct"},
                {rawDevelopmentAct, "rawDevelopmentAct"},
                {restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
                {propertiesAct, "propertiesAct"},
                {batchProcessingAct, "batchProcessingAct"},
                {homepageAct, "homepageAct"},
                {aboutAct, "aboutAct"},
                {showInfoAct, "showInfoAct"},
                {showExifAct, "showExifAct"},
                {showHistogramMenuAct, "showHistogramMenuAct"},
                {showFullscreenAct, "showFullscreenAct"},
                {frameColorAct, "frameColorAct"}};
    for (const auto& m : menu)
        setShortcut(m.action, QLatin1String(m.name));

    m_pShortcutHelper->SetCategory(QStringLiteral("PaintToolBar"));
    for (QAction* a : {paintColorRedAct, paintColorGreenAct, paintColorBlueAct, paintBrushAct, paintStampAct,
                       paintSoftenAct, paintFlatAct, paintEraseAct, paintSizeMinusAct, paintSizePlusAct,
                       paintFullDeGhostAct, paintFullEraseAct})
        setShortcut(a, a->objectName());

    // The zoom keys reach the preview, the magnifier lock the post-processing dock.
    m_pShortcutHelper->SetCategory(QStringLiteral("Other"));
    zoomInShortcut = m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomIn"), CShortcutHelper::eNONE);
    zoomOutShortcut = m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomOut"), CShortcutHelper::eNONE);
    zoomActualSizeShortcut =
        m_pShortcutHelper->CreateShortcut(this, QStringLiteral("zoomActualSize"), CShortcutHelper::eNONE);
    magnifierLockShortcut =
        m_pShortcutHelper->CreateShortcut(this, QStringLiteral("magnifierLock"), CShortcutHelper::eNONE);
    if (zoomInShortcut)
        connect(zoomInShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomInClicked);
    if (zoomOutShortcut)
        connect(zoomOutShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::zoomOutClicked);
    if (zoomActualSizeShortcut)
        connect(zoomActualSizeShortcut, &QShortcut::activated, m_pImagePreview, &HDRImagePreview::actualSizeClicked);
    if (magnifierLockShortcut && m_pPostProcessingDockWidget)
        connect(magnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);

    m_pStencilPainter->CreateShortcuts(m_pShortcutHelper);
    m_pGeometryPainter->CreateShortcuts(m_pShortcutHelper);
    m_pRawModule->CreateShortcuts(m_pShortcutHelper);
    m_pAlgorithmBrowser->CreateShortcuts(m_pShortcutHelper);

    delete m_pShortcutHelper;
    m_pShortcutHelper = nullptr;
}

