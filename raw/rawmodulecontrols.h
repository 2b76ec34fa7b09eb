// CRawModuleControls: the scrolling slider panel at the bottom of the right
// column of the RAW adjust window. It shows every value of the window's
// current record (SRawModuleData, reached through g_pRawModule) as a labelled
// slider, the white-balance colour as three spin boxes with a pipette and a
// reset button, and the two flags as check boxes, sorted into nine folding
// groups.
//
// - A user change (a slider let go, a spin box or check box changed) writes
//   every control into the current record; when anything changed the panel
//   sends SigUpdate(true, true) once, else nothing.
// - Update reflects the current record into the controls without signals,
//   marks each group holding a control away from its default (the neutral
//   values come from the panel's default record), opens the modified groups
//   when asked and applies the group the selector chose (one group shown,
//   open and not foldable, or all of them).
// - SetResetValues makes the current record every control's double-click
//   reset value, so a reset returns to an applied profile.
//
// The panel keeps the default record (every description's default, auto-fit
// on, panorama off); the window compares with it and copies it to reset.
// GUI thread only; it changes the record only while the window is not busy.
#pragma once

#include "raw/rawmoduledata.h"
#include "raw/rawmoduledesc.h"

#include <QColor>
#include <QScrollArea>
#include <QVarLengthArray>

class HDRCollapsible;
class QBoxLayout;
class QPushButton;

namespace GUI
{
class CCheckBox;
class CSlider;
class CSpinBox;
}  // namespace GUI

class CRawModuleControls : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int iNUM_GROUPS = 9;

    explicit CRawModuleControls(QWidget* parent);
    ~CRawModuleControls() override;

    void Init();
    void Update();
    bool SetValue(SRawModuleData::EValueFloat value, float v);
    bool SetValue(SRawModuleData::EValueBool value, bool v);
    bool IsGroupModified(int group) const;
    void SetOpenModifiedGroups(bool open) { m_bOpenModifiedGroups = open; }
    void SetResetValues();
    void SetUpDefaultData();
    static QString GetGroupName(unsigned int group);

    const SRawModuleData& GetDefaultData() const { return m_DefaultData; }
    int GetSelectedGroup() const { return m_iSelectedGroup; }
    HDRCollapsible* GetGroup(int i) const { return i >= 0 && i < m_Groups.size() ? m_Groups[i] : nullptr; }
    QWidget* GetGroupSpacer(int i) const { return i >= 0 && i < m_GroupSpacers.size() ? m_GroupSpacers[i] : nullptr; }
    int GetSliderCount() const { return (int)m_Sliders.size(); }
    GUI::CSlider* GetSlider(int i) const { return i >= 0 && i < m_Sliders.size() ? m_Sliders[i] : nullptr; }
    const CRawModuleSliderDescContainer& GetSliderDescs() const { return m_SliderDescs; }
    GUI::CSpinBox* GetSpinBox(int i) const { return i >= 0 && i < m_SpinBoxes.size() ? m_SpinBoxes[i] : nullptr; }
    QPushButton* GetPipetteButton() const { return m_pPipetteButton; }
    QPushButton* GetResetColorButton() const { return m_pResetColorButton; }
    GUI::CCheckBox* GetAutoFitCheckBox() const { return m_pAutoFitCheckBox; }
    GUI::CCheckBox* GetPanoramaCheckBox() const { return m_pPanoramaCheckBox; }

Q_SIGNALS:
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);
    void SigPipette(bool bState);

public Q_SLOTS:
    void OnControlUpdated();
    void OnPipette(bool bState);
    void OnSetColor(QColor Color);
    void OnResetColor();
    void OnGroupSelected(int iSelectedGroup);

private:
    void CreateGroups(QBoxLayout* layout);
    void CreateSlider();
    void CreateCheckBoxes();
    void CreateColorPicker();
    void CreateCommon();
    void EnableGroup();
    void MarkModifiedGroups();
    void OpenModifiedGroups();
    // The record the panel edits: the window's current one.
    SRawModuleData* CurrentData() const;

    bool m_bOpenModifiedGroups = false;
    bool m_bGroupChangePending = true;
    int m_iSelectedGroup = -1;
    CRawModuleSpinBoxDescContainer m_SpinBoxDescs;
    CRawModuleSliderDescContainer m_SliderDescs;
    SRawModuleData m_DefaultData;
    QPushButton* m_pPipetteButton = nullptr;
    QPushButton* m_pResetColorButton = nullptr;
    GUI::CCheckBox* m_pAutoFitCheckBox = nullptr;
    GUI::CCheckBox* m_pPanoramaCheckBox = nullptr;
    QVarLengthArray<GUI::CSlider*, 256> m_Sliders;
    QVarLengthArray<GUI::CSpinBox*, 256> m_SpinBoxes;
    QVarLengthArray<HDRCollapsible*, 256> m_Groups;
    QVarLengthArray<QWidget*, 256> m_GroupSpacers;
};
