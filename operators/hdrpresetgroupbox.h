// HDRPresetGroupBox: one preset tile of the presets dock. It owns one
// post-processing preset read from one ini file, shows a 230 x 160 preview of
// the current image processed by it and offers the preset's commands as
// small icon buttons: favourite, copy, reset, save, rename and delete (the
// last three for user presets "…_vu_…" only). The tile asks the questions
// (names, confirmations) and sends copy, delete and favourite requests to
// the dock, which acts on the files. The preset combiner uses tiles as
// picture frames with every button hidden.
//
// Flags the dock and the main window read and set: applied (this preset is
// the one on the main result), preview done, filter visible and load failed
// (the file names an operator the catalogue does not offer; such a tile is
// never shown).
//
// The favourites file "favourites.ini" in the user data folder is plain
// text, one absolute preset path per line, each ended by "\n"; it is read on
// every use and never cached. Marking compares paths without regard to case
// (a case variant adds no line); unmarking removes exact matches only.
// GUI thread only.
#pragma once

#include "services/hdrsafefile.h"

#include "views/hdrexposurelabel.h"

#include <QGroupBox>
#include <QString>

class CPostProcessing;
class QPushButton;

class HDRPresetGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    static constexpr int iPICTURE_WIDTH = 230;
    static constexpr int iPICTURE_HEIGHT = 160;

    explicit HDRPresetGroupBox(QWidget* parent);
    ~HDRPresetGroupBox() override;

    // Binds the tile to a preset file and reads it; sets the buttons, the
    // favourite mark, the title and the load-failed flag.
    void SetSettingsPath(const QString& path);
    // Shows the shared preview buffer in the picture.
    void UpdateLabelPixmap();
    // Computes this tile's preview of the current series' merged image
    // directly; false (nothing drawn) without a merged image.
    bool UpdatePostProcessingInternal();
    void ClearLabel();
    void SetLabelHighlight(bool on);
    bool IsLabelHighlighted() const;
    void SetReloadButtonEnabledState(bool enabled);
    void HideAllButtons();

    // The favourites file. HandleFavouritesList writes it all or nothing and
    // returns the reason when it could not (the list on disk stays as it was).
    static QString FavouritesFilePath();
    static HDRSafeFile::SResult HandleFavouritesList(bool add, const QString& path);
    static bool IsInFavouritesList(const QString& path);
    void SetFavouriteIcon();

    CPostProcessing* PostProcessing() const { return m_pPostProcessing; }
    HDRExposureLabel* PictureLabel() const { return m_pPictureLabel; }
    QPushButton* FavouriteButton() const { return m_pFavouriteButton; }
    QPushButton* CopyButton() const { return m_pCopyButton; }
    QPushButton* ResetButton() const { return m_pResetButton; }
    QPushButton* SaveButton() const { return m_pSaveButton; }
    QPushButton* RenameButton() const { return m_pRenameButton; }
    QPushButton* DeleteButton() const { return m_pDeleteButton; }

    bool IsUserPreset() const { return m_bUserPreset; }
    bool IsLoadFailed() const { return m_bLoadFailed; }
    // The applied flag.
    void SetCalculated(bool applied) { m_bApplied = applied; }
    bool IsCalculated() const { return m_bApplied; }
    void SetPreviewDone(bool done) { m_bPreviewDone = done; }
    bool IsPreviewDone() const { return m_bPreviewDone; }
    void SetFilterVisible(bool visible) { m_bFilterVisible = visible; }
    bool IsFilterVisible() const { return m_bFilterVisible; }
    // How often the picture was set from the preview buffer (tests).
    int LabelUpdates() const { return m_iLabelUpdates; }

Q_SIGNALS:
    void labelClicked(HDRPresetGroupBox* pPresetGroupBox);
    void copyPresetClicked(HDRPresetGroupBox* pPresetGroupBox, QString DisplayName);
    void favouritePresetClicked(HDRPresetGroupBox* pPresetGroupBox);
    void deletePresetClicked(HDRPresetGroupBox* pPresetGroupBox);

public Q_SLOTS:
    void labelClicked();
    void renameClicked();
    void reloadButtonClicked();
    void reloadClicked(bool bForceUpdate, bool askforreload);
    // Writes the preset to its file; false (with a message) when that failed,
    // and the reset and save buttons then stay as they were.
    bool saveClicked();
    void favouriteClicked();
    void copyClicked();
    void deleteClicked();

private:
    QPushButton* makeButton(const char* icon, const char* tooltip);
    void updateTitle();

    HDRExposureLabel* m_pPictureLabel = nullptr;
    QPushButton* m_pFavouriteButton = nullptr;
    QPushButton* m_pRenameButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pCopyButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    CPostProcessing* m_pPostProcessing = nullptr;
    bool m_bUserPreset = false;
    bool m_bApplied = false;
    bool m_bPreviewDone = false;
    bool m_bFilterVisible = true;
    bool m_bLoadFailed = false;
    int m_iLabelUpdates = 0;
};

// Whether the settings window asks before destructive actions ("Sicherheits-
// abfragen immer anzeigen"); true while there is no settings window.
bool HDRPresetSafetyQuestions();
// Adds 1 to a usage counter when the main window has its statistics.
void HDRPresetCountUse(const char* key);
// A tooltip text as the docks show it.
QString HDRPresetTooltip(const QString& text);
