// CRawModuleProfileControls: the profile bar of the RAW adjust window, above
// the image view: the number of camera profiles, the list of profiles by
// name, and buttons to return to the selected profile's values, to save the
// window's values into it and to return to the profile of the series' camera.
//
// Each showing of the window (Init) reads every "*.prf" file of the profile
// folder (CRawModuleProfile::GetDirName) with the slider panel's default
// record as fallback, skips the files that are not valid (console line
// "Profile isn't valid: <file>"), creates the profile of the current camera
// (CExposureSeries::GetProfileName) with the default values when none has its
// name, and lists the names sorted, nothing selected. The window's show
// handling then selects the camera's profile (OnSetAutoProfile), which sends
// SigProfileDataSet(true, true): the window takes GetCurrentProfileData() as
// its record.
//
// The current profile keeps the values it had when it was selected or last
// saved; the buttons follow whether the window's record differs from them
// (UpdateControls). SaveProfileQuestion asks through the dialog service
// whether a changed profile is to be saved; the window calls it before it is
// accepted, closed or reset to its defaults. Writing failures are not
// reported. GUI thread only; everything is reached through g_pRawModule.
#pragma once

#include "raw/rawmoduleprofile.h"
#include "widgets/GUI_SectionFrame.h"

#include <QString>
#include <QVector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

class CRawModuleProfileControls : public GUI::CSectionFrame
{
    Q_OBJECT

public:
    static constexpr const char* pcPROFILE_EXTENSION = ".prf";
    // Appended to a file name before hashing; the same when profiles are
    // written and when they are tested.
    static constexpr const char* pcFILENAME_SALT = "5a3c9e71";

    explicit CRawModuleProfileControls(QWidget* parent = nullptr);
    ~CRawModuleProfileControls() override;

    // 32 lower-case hexadecimal digits: the MD5 digest of the UTF-8 file name
    // (with extension, without folder) followed by the salt.
    static QString HashFilename(const QString& fileName);

    // Reloads the profiles and rebuilds the list with nothing selected.
    void Init();
    void UpdateControls();
    const SRawModuleData& GetCurrentProfileData() const { return m_CurrentProfile.m_Data; }
    const CRawModuleProfile& GetCurrentProfile() const { return m_CurrentProfile; }
    // The first profile named `name`, -1 when none.
    int FindProfile(const QString& name) const;
    int GetNumProfiles() const { return (int)m_Profiles.size(); }
    const CRawModuleProfile& GetProfile(int i) const { return m_Profiles[i]; }
    int GetAutoProfileRow() const { return m_iAutoProfileRow; }

    // The window's record becomes the current profile's values and is
    // written to its file.
    void SaveProfile();
    // Asks whether the changed current profile is to be saved ("Ja" saves);
    // nothing when no profile is set or nothing changed.
    void SaveProfileQuestion();

    QLabel* GetCountLabel() const { return m_pCountLabel; }
    QComboBox* GetProfileList() const { return m_pProfileList; }
    QPushButton* GetResetButton() const { return m_pResetButton; }
    QPushButton* GetSaveButton() const { return m_pSaveButton; }
    QPushButton* GetAutoProfileButton() const { return m_pAutoProfileButton; }

Q_SIGNALS:
    void SigProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);

public Q_SLOTS:
    void OnProfileSelected(int iRow);
    void OnResetToProfile();
    void OnSaveProfile();
    void OnSetAutoProfile();

private:
    bool IsValidRow(int row) const;
    // Tells the user, through the dialog service, why a profile file was
    // not written (a full disk, a link under its name, ...).
    void ReportStore(const CRawModuleProfile& profile, const HDRSafeFile::SResult& result);

    int m_iAutoProfileRow = -1;
    QHBoxLayout* m_pLayout = nullptr;
    QLabel* m_pCountLabel = nullptr;
    QPushButton* m_pAutoProfileButton = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QComboBox* m_pProfileList = nullptr;
    CRawModuleProfile m_CurrentProfile;
    QVector<CRawModuleProfile> m_Profiles;
};
