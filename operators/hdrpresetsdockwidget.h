// HDRPresetsDockWidget: the presets dock. It shows every post-processing
// preset as a tile (HDRPresetGroupBox) with a live preview of the current
// image; a click on a tile applies its preset (updatePostProcessing, which
// the main window handles inside the emit).
//
// Library, in tile order: the shipped presets ("pp_v2_*.ini" in the
// "settings" folder of the application base folder; without one the program
// cannot work and ends), the presets of the installed add-ons (their preset
// prefix in "Addons/settings/" of the user data folder, slots 0..127) and
// the user presets ("pp_vu_*.ini" in the user data folder), each by name.
//
// Title area: nine category buttons ("Alle", "Benutzer", six content
// categories, "Favouriten") with counts, the combine, import, shop and export
// buttons, the search field and the search-tag list. Filter rule: the
// checked categories (or favourites), then the search text, compared without
// regard to case with the tile's title and the preset's search tag.
//
// Previews: a 20 ms timer computes at most two previews per tick (the next
// one of the checked category first, then the next one of all), only while
// the dock is visible; CreateAllPreviews starts over; HDRPresetTimerStopHelper
// pauses the timer around every recomputation of the main result.
//
// Project section (IProject): "PresetsDock/Selected", "PresetsDock/
// ScrollVerPos", "PresetsDock/ScrollHorPos", "Filter/Button0".."8", and a copy
// of every preset with unsaved changes in the project's data folder. As a
// preset file keeps only thousandths and no geometries, "PresetsDock/
// ExactValues/..." keeps every copied parameter at full precision; a copy
// whose operator agrees with it gets those values back on loading.
//
// Preset files (hdrpresetsdockfiles.cpp): naming new user presets (created
// exclusively, never an existing file), the import check and report, export,
// copy, delete and favourite handlers; every file operation is checked and a
// failure reported.
//
// Settings keys owned: none of its own (favourites.ini belongs to the tiles).
// GUI thread only.
#pragma once

#include "model/project.h"
#include "operators/hdrpresetgroupbox.h"
#include "widgets/hdrdockwidget.h"

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include <functional>

class CPostProcessing;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QScrollArea;

// A category button with its key and its caption without count.
class HDRCategoryButton : public QPushButton
{
    Q_OBJECT
public:
    HDRCategoryButton(const QString& caption, const QString& key, QWidget* parent)
        : QPushButton(caption, parent), m_sKey(key), m_sCaption(caption)
    {
    }
    QString m_sKey;
    QString m_sCaption;
};

class HDRPresetsDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT

public:
    // Category button positions.
    enum
    {
        iBUTTON_ALL = 0,
        iBUTTON_USER = 1,
        iBUTTON_FAVOURITES = 8,
        iBUTTON_COUNT = 9
    };
    // The newest preset version the program reads: 3.34.2375.
    static constexpr qint64 iNEWEST_PRESET_VERSION = 33402375;

    HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;

    void GetInfoText(QString& text) override;
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;

    // Library and tiles.
    static QString ShippedPresetFolder();
    HDRPresetGroupBox* CreateHDRPresetGroupBox(const QString& path);
    HDRPresetGroupBox* GetPresetGroupBox(unsigned int index) const { return m_vTiles.value((int)index); }
    HDRPresetGroupBox* GetSelectedPresetGroupBox() const;
    // Makes `tile` the only highlighted tile (null: none).
    void SetSelectedPresetGroupBox(HDRPresetGroupBox* tile);
    const QVector<HDRPresetGroupBox*>& Tiles() const { return m_vTiles; }
    void ResetAllPresets();
    void SetAllStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool locked, int c0, int c1,
                             int c2, int c3);
    void SetAllFilmTypes(int type);
    void SetAllGreyScale(float colour, float saturation);
    void SetDynamicStyleSheets();
    void ScrollToEnd();
    void ReLayout();

    // Filters.
    void SelectFilterButton(int index);
    bool IsFilterButtonChecked(int index) const;
    void EnableFilterButtons();
    void UpdateFilterButtonsTexts();
    void FillFilterTagComboBoxFromPresets();
    void ClearSearchFilter();
    void SelectFirstVisiblePreset();
    void ScrollToActivePreset();

    // Previews.
    void CreateAllPreviews(bool bDeferred);
    void StopAllPreviews();
    void ClearAllPreviews();
    void StartPreviewTimer();
    QTimer* PreviewTimer() { return &m_PreviewTimer; }

    // Preset files.
    int CheckSettingsImportable(const QString& path) const;

    // Controls (tests and the batch window read them).
    QWidget* m_pTitleWidget = nullptr;
    QVarLengthArray<HDRCategoryButton*, 256> m_vCategoryButtons;
    QStringList m_vBaseCaptions;
    QComboBox* m_pFilterTagComboBox = nullptr;
    QLineEdit* m_pSearchLineEdit = nullptr;
    QStringList m_vTagList;
    QPushButton* m_pCombineButton = nullptr;
    QPushButton* m_pImportButton = nullptr;
    QPushButton* m_pShopButton = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QScrollArea* m_pTileScrollArea = nullptr;
    QWidget* m_pTileWidget = nullptr;
    QGridLayout* m_pTileGrid = nullptr;
    int m_iPendingScrollVer = -1;
    int m_iPendingScrollHor = -1;
    QString m_sInfoText;
    bool m_bAutoSelect = true;
    QTimer* const m_pPreviewTimer = &m_PreviewTimer;
    int m_iRunningPreviews = 0;
    int m_iFavouritesIndex = -1;
    // How often StopAllPreviews and CreateAllPreviews were called and the
    // timer started (tests).
    int m_iStopCount = 0;
    int m_iCreateCount = 0;
    int m_iTimerStarts = 0;
    // The tiles whose previews the ticks computed, in order (tests; cleared
    // by CreateAllPreviews).
    QVector<HDRPresetGroupBox*> m_vPreviewOrder;

    // The dock a HDRPresetTimerStopHelper without a dock pauses (the one
    // g_pHDRPresetsDockWidget names).
    static HDRPresetsDockWidget* s_pInstance;
    // Called when no shipped preset exists, after the message; ends the
    // process with -1 unless a test replaces it.
    static std::function<void()> s_fnNoShippedPresets;

Q_SIGNALS:
    void updatePostProcessing(CPostProcessing* pPostProcessing, HDRPresetGroupBox* pPresetGroupBox);
    void updatePostProcessing(CPostProcessing* pPostProcessing, HDRPresetGroupBox* pPresetGroupBox, bool bPreview);
    void combineClicked();

public Q_SLOTS:
    void resetLabelHighlights();
    void resetCalculatedStates();
    void labelClicked(HDRPresetGroupBox* pPresetGroupBox);
    void copyPresetClicked(HDRPresetGroupBox* pPresetGroupBox, QString DisplayName);
    void favouritePresetClicked(HDRPresetGroupBox* pPresetGroupBox);
    void deletePresetClicked(HDRPresetGroupBox* pPresetGroupBox);
    QString createNewPresetFilePath();
    void createNewPresetFromFilePath(QString FilePath);
    void combineButtonClicked();
    void setAllVisibleStates();
    void filterButtonClicked();
    void importButtonClicked();
    void exportButtonClicked();
    void shopButtonClicked();
    void updateSearchFilterList();
    void filterTagComboBoxIndexChanged(int index);
    void createOnePreview();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateTitleWidget();
    HDRCategoryButton* CreateCategoryButton(QWidget* parent, const QString& caption, const QString& key, int height);
    void LoadLibrary();
    void addFolder(const QString& folder, const QString& filter);
    void filterButtonClickedBy(QObject* sender);
    // Stops the timer; a tick still running does not start it again.
    void stopTimer();
    bool tileInFilter(const HDRPresetGroupBox* tile, const QStringList& favourites) const;
    QString searchStyleSheet() const;
    void reportFileError(const QString& title, const QString& text);
    static QString presetStartFolder();

    QVector<HDRPresetGroupBox*> m_vTiles;
    QTimer m_PreviewTimer;
    bool m_bStopRequested = false;
};

extern HDRPresetsDockWidget* g_pHDRPresetsDockWidget;

// Keeps the presets dock's preview timer stopped while it lives; nested
// guards stop it at the first construction and start it again (20 ms) only
// at the last destruction.
class HDRPresetTimerStopHelper
{
public:
    explicit HDRPresetTimerStopHelper(HDRPresetsDockWidget* dock = HDRPresetsDockWidget::s_pInstance);
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper&) = delete;
    HDRPresetTimerStopHelper& operator=(const HDRPresetTimerStopHelper&) = delete;
    static unsigned int RefCount() { return m_uiRefCnt; }
    static int Depth() { return (int)m_uiRefCnt; }

private:
    HDRPresetsDockWidget* m_pDock;
    static unsigned int m_uiRefCnt;
};
