// SMainWindowActions: the main window's actions, menus, tool bars and
// shortcuts (made in hdrmainwindowactions.cpp). The window holds the record;
// other code reads it through HDRMainWindow::Actions() to trigger or inspect
// a command as the user would.
#pragma once

// Forward declarations are enough here because the record holds only pointers. Code that calls
// something through one of them must include the matching Qt header itself.
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QShortcut;
class QToolBar;
class QWidgetAction;

// The record is plain data: it has no destructor, so it deletes nothing, and a copy shares the
// same objects. The members start as null, so a reader that may run before the window has filled
// them must test the pointer first.
struct SMainWindowActions
{
    // Its icon tells whether there is news: getDownloadedVersionText() switches it between
    // "Veltrane" and "VeltraneNews".
    QPushButton* logoButton = nullptr;
    QComboBox* selectedTessalyComboBox = nullptr;
    // The tool-bar entries that carry logoButton and selectedTessalyComboBox.
    QWidgetAction* logoButtonAction = nullptr;
    QWidgetAction* selectedTessalyComboBoxAction = nullptr;
    // Carries a style sheet of its own, which SetStylesheetSendResultImageToMenu() must set again
    // after a theme change.
    QMenu* sendResultImageToMenu = nullptr;
    QAction* newProjectAct = nullptr;
    QAction* openProjectAct = nullptr;
    QAction* example1Act = nullptr;
    QAction* example2Act = nullptr;
    QAction* example3Act = nullptr;
    QAction* saveProjectAct = nullptr;
    QAction* saveProjectAsAct = nullptr;
    QAction* loadImageAct = nullptr;
    QAction* loadExposureLatitudeAct = nullptr;
    QAction* exposureSeriesBrowseAct = nullptr;
    QAction* saveResultImageAct = nullptr;
    QAction* sendResultImageToTessalyAct = nullptr;
    QAction* sendResultImageToAct = nullptr;
    QAction* setUndoAct = nullptr;
    QAction* getUndoAct = nullptr;
    QAction* timelineWindowAct = nullptr;
    QAction* panoramaViewAct = nullptr;
    QAction* compareWindowAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* rawModuleAct = nullptr;
    QAction* editExposureLatitudeAct = nullptr;
    // Its check mark is also read as a mode: while it is checked, a theme change leaves the weight
    // colours of the exposure series dock alone.
    QAction* editWeightMapsAct = nullptr;
    QAction* postProcessingAct = nullptr;
    QAction* rawDevelopmentAct = nullptr;
    QAction* restoreDefaultWindowStateAct = nullptr;
    QAction* propertiesAct = nullptr;
    QAction* batchProcessingAct = nullptr;
    QAction* batchProcessingHDR32Act = nullptr;
    QAction* homepageAct = nullptr;
    QAction* benchmarkAct = nullptr;
    QAction* aboutAct = nullptr;
    QAction* showInfoAct = nullptr;
    QAction* showExifAct = nullptr;
    QAction* showHistogramAct = nullptr;
    QAction* showFullscreenAct = nullptr;
    QAction* showHistogramMenuAct = nullptr;
    // The index is the theme code, 0 to 6, and matches the position in kThemeEntries. The loops
    // over this array use the literal 7, so a new entry needs the array, the table, the labels and
    // those loops changed together.
    QAction* styleSheetAct[7] = {};
    // Stands for HDRTheme::iFREE_THEME, which has no place in the array above, so code that walks
    // the themes handles it separately.
    QAction* styleSheetFreeAct = nullptr;
    QAction* frameColorAct = nullptr;
    QAction* importAddonAct = nullptr;
    QAction* removeAddonAct = nullptr;
    QAction* infoAddonAct = nullptr;
    QAction* printResultImageAct = nullptr;
    QAction* sequencePlayerAct = nullptr;
    QAction* updatePageAct = nullptr;
    QAction* statisticAct = nullptr;
    // Weight-map painting.
    QAction* paintColorRedAct = nullptr;
    QAction* paintColorGreenAct = nullptr;
    QAction* paintColorBlueAct = nullptr;
    QAction* paintBrushAct = nullptr;
    QAction* paintStampAct = nullptr;
    QAction* paintSoftenAct = nullptr;
    QAction* paintFlatAct = nullptr;
    QAction* paintEraseAct = nullptr;
    QAction* paintSizeMinusAct = nullptr;
    QAction* paintSizePlusAct = nullptr;
    QAction* paintFullDeGhostAct = nullptr;
    QAction* paintFullEraseAct = nullptr;
    QAction* paintSizeSmallAct = nullptr;
    QAction* paintSizeSmallMediumAct = nullptr;
    QAction* paintSizeMediumAct = nullptr;
    QAction* paintSizeMediumLargeAct = nullptr;
    QAction* paintSizeLargeAct = nullptr;
    QAction* paintPanoramaAct = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* projectMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* viewMenu = nullptr;
    // Its title and icon show the theme in use, so they change with every switch to another known
    // theme.
    QMenu* styleMenu = nullptr;
    QMenu* extrasMenu = nullptr;
    QMenu* infoMenu = nullptr;
    QMenu* addonMenu = nullptr;
    QToolBar* toolBar = nullptr;
    QToolBar* toolBarImage = nullptr;
    QToolBar* toolBarPaint = nullptr;
    QShortcut* zoomInShortcut = nullptr;
    QShortcut* zoomOutShortcut = nullptr;
    QShortcut* zoomActualSizeShortcut = nullptr;
    QShortcut* magnifierLockShortcut = nullptr;};
