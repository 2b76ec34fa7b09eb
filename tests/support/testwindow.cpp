#include "tests/support/testwindow.h"

#include "mainwindow/hdrmainwindow.h"
#include "model/imagepreviewstate.h"
#include "services/options.h"
#include "widgets/hdrdialogservice.h"

#include <QFile>

#include <gtest/gtest.h>

namespace hdrtest
{
std::unique_ptr<HDRMainWindow> makeTestWindow(const QTemporaryDir& dir, bool previewMode)
{
    const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
    QFile f(ini);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    HDRMainWindow::SetShortcutsIniPath(ini);
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Ok; });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    COptions::getInstance()->m_bPreviewMode = previewMode;
    COptions::getInstance()->m_bRealTimeMode = true;
    auto window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    g_sImagePreviewState = SImagePreviewState();
    g_sImagePreviewState.m_iScrollAreaRight = 299;
    g_sImagePreviewState.m_iScrollAreaBottom = 299;
    return window;
}
}  // namespace hdrtest
