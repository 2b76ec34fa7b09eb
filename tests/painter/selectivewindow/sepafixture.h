// The selective painter window over a small picture of a fake main window,
// with message boxes answered and counted.
#pragma once

#include "painter/selectivepainter.h"
#include "widgets/hdrdialogservice.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace sepatest
{
// The main window as the painter sees it: a result picture (none while
// empty), a picture dialog answer and a loader result.
class CFakeHost : public ISePa_PainterHost
{
public:
    void SetPicture(int width, int height, unsigned short value)
    {
        m_iWidth = width;
        m_iHeight = height;
        m_Pixels.assign((size_t)width * (size_t)height * 3u, value);
    }
    unsigned short* GetActualPPBuffer(int* width, int* height) override
    {
        if (m_Pixels.empty())
            return nullptr;
        *width = m_iWidth;
        *height = m_iHeight;
        return m_Pixels.data();
    }
    unsigned short* GetActualHDRBuffer(int* width, int* height) override { return GetActualPPBuffer(width, height); }
    QString ImageFileDialog() override
    {
        ++m_iDialogs;
        return m_sDialogAnswer;
    }
    int LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* buffer, int* fileWidth,
                               int* fileHeight) override
    {
        (void)path;
        ++m_iLoads;
        if (m_iLoadResult == 0)
        {
            std::fill(buffer, buffer + (size_t)width * (size_t)height * 3u, (unsigned short)40000);
            *fileWidth = 640;
            *fileHeight = 480;
        }
        return m_iLoadResult;
    }

    std::vector<unsigned short> m_Pixels;
    int m_iWidth = 0, m_iHeight = 0;
    QString m_sDialogAnswer;
    int m_iLoadResult = 0;
    int m_iDialogs = 0, m_iLoads = 0;
};

// Answers every message box with OK and keeps its text.
class CMessageScope
{
public:
    CMessageScope()
    {
        HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
            m_Texts << r.title + QStringLiteral(": ") + r.text;
            return QMessageBox::Ok;
        });
    }
    ~CMessageScope() { HDRDialogService::SetMessageAnswerer(nullptr); }
    QStringList m_Texts;
};

// A window on a 1440 x 900 screen over a 64 x 48 picture, initialised.
struct SWindow
{
    explicit SWindow(bool init = true, int width = 64, int height = 48)
    {
        host.SetPicture(width, height, 30000);
        window = std::make_unique<CSelectivePainter>(&host, nullptr, QSize(1440, 900));
        if (init)
            initialised = window->Init();
    }
    ~SWindow()
    {
        if (window)
            window->Exit();
    }
    CMessageScope messages;
    CFakeHost host;
    std::unique_ptr<CSelectivePainter> window;
    bool initialised = false;
};
}  // namespace sepatest
