// Undo points of the main window: the commands forward to the undo
// controller (hdrundocontroller.h); the sizes of the timeline pictures and
// the settings' maximum number of points are computed here.
#include "mainwindow/hdrmainwindow.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cmath>

namespace
{
int s_iScreenWidthOverride = 0;
}  // namespace

// An index outside the table gives 1; RecoverUndoPoints() relies on this, passing -1 when the
// options have no combo box.
int HDRMainWindow::MaximumUndoPoints(int index)
{
    static const int maxima[] = {1, 5, 10, 20, 50, 134217727};
    return index >= 0 && index < 6 ? maxima[index] : 1;
}

void HDRMainWindow::SetScreenWidthForTimeline(int width)
{
    // Zero or a negative width hands the choice back to the primary screen.
    s_iScreenWidthOverride = width;
}

void HDRMainWindow::GetTimeLineImageSize(int* width, int* height)
{
    int screen = s_iScreenWidthOverride;
    if (screen <= 0)
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->geometry().width() : 1920;
    }
    // The height follows from the already truncated width: a 1920 screen gives 640 x 480.
    const int w = screen / 3;
    if (width)
        *width = w;
    if (height)
        *height = (w * 3) / 4;
}

QRect HDRMainWindow::FitTimelinePicture(int width, int height, int canvasWidth, int canvasHeight)
{
    float fw = (float)width, fh = (float)height;
    // Both sides shrink by the same factor, which keeps the proportions; a picture that already
    // fits is never enlarged.
    while (fw > (float)canvasWidth || fh > (float)canvasHeight)
    {
        fw *= 0.9999f;
        fh *= 0.9999f;
    }
    // Rounding absorbs the last step's overshoot: 300 x 100 on 160 x 120 becomes 160 x 53, placed
    // at (0, 33).
    const int zw = (int)std::floor(fw + 0.5f), zh = (int)std::floor(fh + 0.5f);
    return QRect((canvasWidth - zw) / 2, (canvasHeight - zh) / 2, zw, zh);
}

void HDRMainWindow::SaveUndo()
{
    m_undo.Save();
}

void HDRMainWindow::setUndo()
{
    m_undo.Set();
}

void HDRMainWindow::SetUndo()
{
    m_undo.Set();
}

void HDRMainWindow::getUndo()
{
    m_undo.Get();
}

bool HDRMainWindow::RestoreTimeline(int n)
{
    return m_undo.Restore(n);
}

// RecoverUndoPoints() calls this with false after relisting a project's points.
void HDRMainWindow::AutoDeleteTimeline(bool ask)
{
    m_undo.AutoDelete(ask);
}

void HDRMainWindow::clearUndo()
{
    m_undo.Clear();
}
