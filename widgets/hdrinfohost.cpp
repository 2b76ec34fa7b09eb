/*
 * Keeps the one pointer through which docks and dialogs reach the information dock, with a
 * built-in host behind it. Get reads the pointer at each call, so Install takes effect from the
 * next call on, while a host pointer kept by a caller does not change with it.
 */
#include "widgets/hdrinfohost.h"

namespace
{
// Keeps what a main window would show: text, action state, dock visibility.
class CBuiltInInfoHost : public IHDRInfoHost
{
public:
    void UpdateInfoText(const QString& html) override { m_sText = html; }
    QString InfoTextHtml() const override { return m_sText; }
    void SetInfoDockVisible(bool visible) override { m_bDockVisible = visible; }
    bool IsShowInfoActChecked() const override { return m_bChecked; }
    void SetShowInfoActChecked(bool checked) override
    {
        m_bChecked = checked;
        m_bDockVisible = checked;
    }
    void ShowInfoClickedExternal(bool checked) override { SetShowInfoActChecked(checked); }

private:
    QString m_sText;
    bool m_bChecked = false;
    bool m_bDockVisible = false;
};

CBuiltInInfoHost& builtIn()
{
    static CBuiltInInfoHost s_host;
    return s_host;
}

// Returns a reference to the pointer itself, so that Install can assign through it.
IHDRInfoHost*& installed()
{
    static IHDRInfoHost* s_host = nullptr;
    return s_host;
}
}  // namespace

IHDRInfoHost* HDRInfoHost::Get()
{
    return installed() ? installed() : &builtIn();
}

void HDRInfoHost::Install(IHDRInfoHost* host)
{
    installed() = host;
}
