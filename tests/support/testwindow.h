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
std::unique_ptr<HDRMainWindow> makeTestWindow(const QTemporaryDir& dir, bool previewMode);
}  // namespace hdrtest
