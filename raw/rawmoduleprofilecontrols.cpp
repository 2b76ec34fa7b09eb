// The profile bar of the RAW adjust window (see rawmoduleprofilecontrols.h).
#include "raw/rawmoduleprofilecontrols.h"

#include "engine/core/RV_diagnostics.h"
#include "model/exposureseries.h"
#include "raw/hdrrawmodule.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmodulelabel.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <algorithm>

namespace
{
// The parent widget owns the button; the icon is looked up by name in the current icon theme.
QPushButton* squareButton(QWidget* parent, const char* icon, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(26, 26);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolTip(RawModuleToolTip(toolTip));
    return button;
}

// The window's default record (the slider panel's), cleared without a window.
SRawModuleData defaultData()
{
    // Both pointers are tested because the bar can be asked for defaults while there is no window
    // or no slider panel.
    if (g_pRawModule && g_pRawModule->GetControls())
        return g_pRawModule->GetControls()->GetDefaultData();
    return SRawModuleData();
}
}  // namespace

CRawModuleProfileControls::CRawModuleProfileControls(QWidget* parent) : GUI::CSectionFrame(parent)
{
    setObjectName(QStringLiteral("raw_profile_controls"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(8, 6, 8, 6);
    m_pLayout->addStretch(1);
    m_pCountLabel = new QLabel(this);
    m_pCountLabel->setObjectName(QStringLiteral("raw_profile_count"));
    m_pLayout->addWidget(m_pCountLabel);
    m_pLayout->addSpacing(GUI::AdjustWidth(13));
    m_pResetButton = squareButton(this, "Reset", tr("tooltip Raw Adjust Window Reset To Profile"));
    m_pResetButton->setObjectName(QStringLiteral("raw_profile_reset"));
    m_pLayout->addWidget(m_pResetButton);
    m_pProfileList = new QComboBox(this);
    m_pProfileList->setObjectName(QStringLiteral("raw_profile_list"));
    m_pProfileList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pProfileList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pProfileList->setMaxVisibleItems(30);
    m_pProfileList->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window List Of Profiles")));
    m_pLayout->addWidget(m_pProfileList);
    m_pSaveButton = squareButton(this, "Save", tr("tooltip Raw Adjust Window Save Profile"));
    m_pSaveButton->setObjectName(QStringLiteral("raw_profile_save"));
    m_pLayout->addWidget(m_pSaveButton);
    m_pLayout->addSpacing(GUI::AdjustWidth(52));
    m_pAutoProfileButton = squareButton(this, "AutoProfile", tr("tooltip Raw Adjust Window Set Auto Profile"));
    m_pAutoProfileButton->setObjectName(QStringLiteral("raw_profile_auto"));
    m_pLayout->addWidget(m_pAutoProfileButton);
    m_pLayout->addStretch(1);
    // The height is fixed only after the last widget is in the layout, since sizeHint is computed
    // from the layout's contents.
    setFixedHeight(sizeHint().height());

    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnResetToProfile);
    connect(m_pProfileList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRawModuleProfileControls::OnProfileSelected);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    connect(m_pAutoProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSetAutoProfile);
    m_pCountLabel->setText(tr("Profile (%1):").arg(0));
    // The list is still empty, so its current index is -1 and all three buttons start disabled.
    UpdateControls();
}

CRawModuleProfileControls::~CRawModuleProfileControls() = default;

// Linear search by the name in the record, not by file name. The result is an index into
// m_Profiles, which differs from the list row because the list is sorted.
int CRawModuleProfileControls::FindProfile(const QString& name) const
{
    for (int i = 0; i < m_Profiles.size(); ++i)
        if (m_Profiles[i].m_Data.strName == name)
            return i;
    return -1;
}

bool CRawModuleProfileControls::IsValidRow(int row) const
{
    // Also rejects -1, which stands for no selection in the list and for no camera row in
    // m_iAutoProfileRow.
    return row >= 0 && row < m_pProfileList->count();
}

void CRawModuleProfileControls::Init()
{
    m_CurrentProfile.Clr();
    m_iAutoProfileRow = -1;
    // This one record serves twice below: as the fallback when files are read and as the values of
    // a new camera profile.
    const SRawModuleData defaults = defaultData();
    const CExposureSeries* series = g_pRawModule ? g_pRawModule->GetSeries() : nullptr;
    const QString profileName = series ? series->GetProfileName(true) : QStringLiteral("Unknown");

    // Every valid profile file of the folder, in directory order.
    m_Profiles.clear();
    const QString folder = CRawModuleProfile::GetDirName();
    const QStringList files =
        QDir(folder).entryList(QStringList{QStringLiteral("*") + QLatin1String(pcPROFILE_EXTENSION)},
                               QDir::Files, QDir::Unsorted);
    for (const QString& fileName : files)
    {
        // The size is tested before reading because Restore replaces an oversized file by the
        // defaults; this way the log names the reason.
        if (QFileInfo(folder + fileName).size() > CRawModuleProfile::iMAX_FILE_BYTES)
        {
            RV_Diag(RV_DIAG_WARNING, "Profile isn't valid: %s (larger than %lld bytes)\n",
                    fileName.toUtf8().constData(), (long long)CRawModuleProfile::iMAX_FILE_BYTES);
            continue;
        }
        CRawModuleProfile profile;
        profile.m_strFileName = fileName;
        profile.Restore(folder + fileName, defaults);
        // The record's hash is tested against the name the file has on disk now, which is how a
        // renamed file is found out.
        if (!profile.m_Data.IsValid(HashFilename(fileName)))
        {
            RV_Diag(RV_DIAG_WARNING, "Profile isn't valid: %s\n", fileName.toUtf8().constData());
            continue;
        }
        m_Profiles.append(profile);
    }

    // The camera's own profile, with the default values, when it is new.
    if (FindProfile(profileName) < 0)
    {
        CRawModuleProfile profile;
        profile.m_Data = defaults;
        // The record keeps the camera's full name, which the list shows and FindProfile compares;
        // only the file name goes through the character replacement.
        profile.m_Data.strName = profileName;
        profile.m_strFileName = CRawModuleProfile::FileNameFor(profileName);
        // The hash covers the final file name, not the profile name, because the next Init tests
        // it against the directory entry.
        profile.m_Data.strHash = HashFilename(profile.m_strFileName);
        ReportStore(profile, profile.Store());
        // Appended whatever Store returned, so the camera has a list entry for this showing even
        // when its file could not be written.
        m_Profiles.append(profile);
    }

    m_pCountLabel->setText(tr("Profile (%1):").arg(m_Profiles.size()));

    // Clearing and filling a combo box changes its current index; the first item added to an empty
    // one becomes current. Unblocked, that would run OnProfileSelected and send SigProfileDataSet
    // in the middle of the rebuild.
    const bool blocked = m_pProfileList->blockSignals(true);
    m_pProfileList->clear();
    QStringList names;
    for (const CRawModuleProfile& profile : m_Profiles)
        names.append(profile.m_Data.strName);
    std::sort(names.begin(), names.end());
    for (const QString& name : names)
    {
        const int index = FindProfile(name);
        if (index < 0)
            continue;
        // Each row carries its index in m_Profiles as item data, because sorting moves the rows:
        // with m_Profiles holding B, A the rows are A (data 1) and B (data 0).
        m_pProfileList->addItem(name, index);
        // The first row with the camera's name is kept.
        if (name == profileName && m_iAutoProfileRow < 0)
            m_iAutoProfileRow = m_pProfileList->count() - 1;
    }
    // With nothing selected, the later setCurrentIndex in OnSetAutoProfile is a real change and
    // sends its signal, even for row 0.
    m_pProfileList->setCurrentIndex(-1);
    // Puts back the earlier blocking state instead of simply unblocking, so a caller's own block
    // survives.
    m_pProfileList->blockSignals(blocked);
    UpdateControls();
}

void CRawModuleProfileControls::UpdateControls()
{
    const int row = m_pProfileList->currentIndex();
    if (!IsValidRow(row) || !g_pRawModule)
    {
        m_pResetButton->setEnabled(false);
        m_pSaveButton->setEnabled(false);
        m_pAutoProfileButton->setEnabled(false);
        return;
    }
    // Reset and save depend on the same comparison: with equal records there is nothing to return
    // to and nothing to write.
    const bool changed = !g_pRawModule->GetCurrentData().IsEqual(m_CurrentProfile.m_Data);
    m_pResetButton->setEnabled(changed);
    m_pSaveButton->setEnabled(changed);
    // Disabled while the camera's row is already selected, since choosing it again would change
    // nothing.
    m_pAutoProfileButton->setEnabled(IsValidRow(m_iAutoProfileRow) && m_iAutoProfileRow != row);
}

void CRawModuleProfileControls::OnProfileSelected(int iRow)
{
    // Cleared first, so that a row of -1 or unusable item data leaves an unset profile with
    // default values; SaveProfileQuestion then does not ask.
    m_CurrentProfile.Clr();
    m_CurrentProfile.m_Data = defaultData();
    if (IsValidRow(iRow))
    {
        bool ok = false;
        const int index = m_pProfileList->itemData(iRow).toInt(&ok);
        // This is a copy: later edits reach m_Profiles only through SaveProfile.
        if (ok && index >= 0 && index < m_Profiles.size())
            m_CurrentProfile = m_Profiles[index];
    }
    // Sent for an invalid row too; the receiver then finds the defaults in GetCurrentProfileData.
    Q_EMIT SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnResetToProfile()
{
    // The current profile still holds the values from its selection or last save, so sending the
    // signal again is enough to bring them back.
    Q_EMIT SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::SaveProfile()
{
    if (!g_pRawModule)
        return;
    // Only the record is replaced; m_strFileName stays, so the values go to the file of the
    // selected profile.
    m_CurrentProfile.m_Data = g_pRawModule->GetCurrentData();
    ReportStore(m_CurrentProfile, m_CurrentProfile.Store());
    const int index = FindProfile(m_CurrentProfile.m_Data.strName);
    // Without this copy, selecting another row and coming back would load the values from before
    // the save.
    if (index >= 0)
        m_Profiles[index] = m_CurrentProfile;
}

void CRawModuleProfileControls::ReportStore(const CRawModuleProfile& profile, const HDRSafeFile::SResult& result)
{
    // A successful result is silent, so callers pass every result here without testing it.
    if (result)
        return;
    HDRDialogService::SQuestionRequest request;
    request.parent = g_pRawModule;
    request.icon = QMessageBox::Warning;
    request.title = tr("Profil speichern");
    // The path is rebuilt from the folder and the file name, the same way Store builds it.
    request.text = HDRSafeFile::FileErrorText(CRawModuleProfile::GetDirName() + profile.m_strFileName, result.iError);
    request.noText = tr("Ok");
    HDRDialogService::Ask(request);
}

void CRawModuleProfileControls::OnSaveProfile()
{
    SaveProfile();
    // Both flags are false because the window already shows these values; only the profile's side
    // has changed.
    Q_EMIT SigProfileDataSet(false, false);
}

void CRawModuleProfileControls::SaveProfileQuestion()
{
    // The unset test comes before the comparison, so a cleared profile never leads to a question,
    // however much the window's values differ from it.
    if (!g_pRawModule || !m_CurrentProfile.IsSet() || g_pRawModule->GetCurrentData().IsEqual(m_CurrentProfile.m_Data))
        return;
    HDRDialogService::SQuestionRequest request;
    request.parent = g_pRawModule;
    request.icon = QMessageBox::Question;
    request.title = tr("Profil speichern");
    request.text = tr("Soll das Profil gespeichert werden?");
    request.yesText = tr("Ja");
    request.noText = tr("Nein");
    // Saves without sending SigProfileDataSet, unlike OnSaveProfile.
    if (HDRDialogService::Ask(request))
        SaveProfile();
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    if (IsValidRow(m_iAutoProfileRow))
        m_pProfileList->setCurrentIndex(m_iAutoProfileRow);
}
