// Stands in for the main window where the operator docks ask for the settings
// window: while it lives, the docks' host answers the safety queries, the
// presets folder and the luminance switches from the given options window.
#pragma once

#include "operators/hdroperatordockshost.h"
#include "settings/hdroptionswindow.h"

#include <QCheckBox>

namespace hdrtest
{
class OptionsWindowDocksHost : public IOperatorDocksHost
{
public:
    explicit OptionsWindowDocksHost(HDROptionsWindow& options)
        : m_rOptions(options), m_pPreviousHost(HDROperatorDocksHost::Installed())
    {
        HDROperatorDocksHost::Install(this);
    }
    ~OptionsWindowDocksHost() override { HDROperatorDocksHost::Install(m_pPreviousHost); }
    OptionsWindowDocksHost(const OptionsWindowDocksHost&) = delete;
    OptionsWindowDocksHost& operator=(const OptionsWindowDocksHost&) = delete;

    bool SafetyQueriesOn() const override { return m_rOptions.m_pSafetyQueriesCheckBox->isChecked(); }
    QString PresetsFolder() const override { return m_rOptions.GetPath(HDROptionsWindow::PATH_PRESETS); }
    void SetLuminanceAutoMode(bool sca, bool superSampling) override
    {
        m_rOptions.SetLuminanceAutoMode(sca, superSampling);
    }

private:
    HDROptionsWindow& m_rOptions;
    IOperatorDocksHost* m_pPreviousHost;
};
}  // namespace hdrtest
