// A main window under a temporary home folder for the project and undo
// tests: dialogs answered by the test, every progress message recorded, and a
// small merged series on request.
#pragma once

#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "model/exposureseries.h"
#include "services/hdrprogressthread.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace projecttest
{
// Every message posted to any progress display while a Window lives.
inline QMutex s_messageMutex;
inline std::vector<SMessage> s_messages;

class RecordingProgressWindow : public IProgressWindow
{
public:
    unsigned int HighestType() const override { return 0; }  // never waits for a click
    void EnableContinueButton() override {}
};

inline IProgressWindow* recordingWindow(HDRProgressThread* display, const QString&)
{
    QObject::connect(
        display, &HDRProgressThread::sendMessage, display,
        [](SMessage m, f32) {
            QMutexLocker lock(&s_messageMutex);
            s_messages.push_back(m);
        },
        Qt::DirectConnection);
    return new RecordingProgressWindow;
}

inline void clearRecorded()
{
    QMutexLocker lock(&s_messageMutex);
    s_messages.clear();
}

inline QString errors()
{
    QMutexLocker lock(&s_messageMutex);
    QString out;
    for (const SMessage& m : s_messages)
        if (m.uiType == 2)
            out += m.sText + QLatin1Char('\n');
    return out;
}

struct Window
{
    // With `sharedHome` the window works in that home folder instead of its
    // own (a second program started by a test, on the first one's folders).
    explicit Window(const QString& sharedHome = QString())
    {
        if (!sharedHome.isEmpty())
            qputenv("HOME", QFile::encodeName(sharedHome));
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
            messages << r.text;
            return messageAnswer;
        });
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& q) {
            messages << q.text;
            return questionAnswer;
        });
        HDRDialogService::SetFileAnswerer([this](const HDRDialogService::SFileRequest& r) {
            fileRequests << r.directory;
            return fileAnswer.isEmpty() ? QStringList() : QStringList({fileAnswer});
        });
        HDRProgressThread::SetWindowFactory(recordingWindow);
        {
            QMutexLocker lock(&s_messageMutex);
            s_messages.clear();
        }
        window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
    }
    ~Window()
    {
        if (window)
        {
            delete window->ExposureSeries();
            window->SetExposureSeries(nullptr);
        }
        window.reset();
        HDRProgressThread::SetWindowFactory(nullptr);
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
    }
    // A merged three-exposure series of 48 x 32 pixels, as if loaded.
    void loadSmallSeries()
    {
        auto* series = new hdrtest::TestSeries(48, 32);
        const hdrtest::Image base = hdrtest::makeTexture(48, 32, 11);
        CExposure* master = nullptr;
        for (float gain : {0.4f, 0.8f, 1.0f})
        {
            hdrtest::Image img = base;
            for (uint16_t& v : img.pixels)
                v = (uint16_t)(v * gain);
            CExposure* e = series->add(img);
            if (gain == 0.8f)
                master = e;
        }
        series->SetMaster(master);
        window->SetExposureSeries(series);
        window->prepareExposureSeries();
        // What loading enables.
        window->Actions().saveProjectAsAct->setEnabled(true);
        window->Actions().setUndoAct->setEnabled(true);
        window->Actions().timelineWindowAct->setEnabled(true);
    }
    QString save(const QString& name)
    {
        const QString path = dir.filePath(name);
        window->SetProjectFilePath(path);
        window->Actions().saveProjectAct->setEnabled(true);
        window->saveProjectFile();
        return path;
    }
    QString userData() const { return HDRMainWindow::UserDataPath(); }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    QStringList messages;     // texts of every message box and question
    QMessageBox::StandardButton messageAnswer = QMessageBox::Cancel;
    bool questionAnswer = false;
    QString fileAnswer;       // what the file dialog returns (empty: cancelled)
    QStringList fileRequests; // the start paths the file dialogs got
    std::unique_ptr<HDRMainWindow> window;
};

using hdrtest::writeFile;

// The bytes of the file at path; "<missing>" when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Changes every exposure's pixels and weights, so that a save writes buffers
// that differ from an earlier save's.
inline void changePixels(HDRMainWindow& window)
{
    for (CExposure* e : window.ExposureSeries()->m_vExposures)
    {
        for (size_t p = 0; p < (size_t)e->m_uiWidth * e->m_uiHeight * 3; p += 7)
            e->m_pusBuffer[p] ^= 0x0F0F;
        for (size_t p = 0; p < (size_t)e->m_uiWidth * e->m_uiHeight; p += 5)
            e->m_pusMWeight[p] ^= 0x00F0;
    }
}

// Every entry below a folder, hidden ones too: files with a hash of their
// bytes, folders, links with their target (never followed).
inline QStringList folderListing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(folder).relativeFilePath(path);
        if (info.isSymLink())
            out << name + QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            out << name + QLatin1Char('/');
        else
            out << name + QLatin1Char(' ') +
                       QString::fromLatin1(
                           QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
    }
    out.sort();
    return out;
}

// Turns the event loop until done() holds (a load asked for while the
// picture is still being calculated runs once that calculation ends);
// whether it holds, failing after a generous bound (tests/support/modal.h).
inline bool waitFor(const std::function<bool()>& done)
{
    return hdrtest::waitUntil(done, QStringLiteral("the window's calculations and loads"));
}

}  // namespace projecttest
