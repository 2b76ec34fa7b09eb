// The main window as the window tests build it: an empty shortcuts file in
// `dir`, message boxes answered "OK" and questions "no" (a test may install
// its own answerers afterwards), real-time mode on, preview mode as asked,
// and a 300 x 300 display area for the preview's fitting.
#pragma once

#include <QTemporaryDir>

#include <memory>

class HDRMainWindow;

namespace hdrtest
{
class TestSeries;

std::unique_ptr<HDRMainWindow> makeTestWindow(const QTemporaryDir& dir, bool previewMode);

// The main window in the tone-mapping stage over a generated two-exposure
// series (one texture at gains 0.4 and 0.8) with a 0.1-megapixel preview,
// merged and post-processed once; its shortcuts come from `shortcutsIni`,
// message boxes are answered "OK" and questions "no". The destructor closes
// the window and puts back what it changed.
struct ToneMappingWindow
{
    ToneMappingWindow(int width, int height, const QString& shortcutsIni);
    ~ToneMappingWindow();
    ToneMappingWindow(const ToneMappingWindow&) = delete;
    ToneMappingWindow& operator=(const ToneMappingWindow&) = delete;

    std::unique_ptr<HDRMainWindow> window;
    std::unique_ptr<TestSeries> series;

private:
    float m_fPreviewMegapixels;
};
}  // namespace hdrtest
