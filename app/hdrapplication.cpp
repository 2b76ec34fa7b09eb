#include "app/hdrapplication.h"

#include "engine/core/RV_settings.h"
#include "mainwindow/hdrmainwindow.h"
#include "platform/filehandover.h"
#include "platform/osversion.h"
#include "services/hdrqueuedcall.h"
#include "widgets/hdrdialogservice.h"

#include <QFileOpenEvent>
#include <QKeyEvent>
#include <QThread>

#include <cstdio>
#include <new>
#include <typeinfo>

namespace
{
const char* const kVersion = "V3.34.02375";
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

HDRApplication::HDRApplication(int& argc, char** argv, const QString& programId)
    : QApplication(argc, argv)
{
    Q_UNUSED(programId);
    // The name the window system shows for a window without a title of its
    // own (a message box with an empty title): the program's name, the
    // translation of "VERSION_NAME" in "Program" in every language, not the
    // executable's file name. Nothing of the program derives a path from it.
    setApplicationName(QStringLiteral("HDR Tessaly 3"));
    installEventFilter(this);
    m_sOperatingSystem = tr("Betriebssystem") + QStringLiteral(": ") + Platform::OperatingSystemName();
}

HDRApplication::~HDRApplication() = default;

HDRApplication* HDRApplication::Instance()
{
    return qobject_cast<HDRApplication*>(QCoreApplication::instance());
}

bool HDRApplication::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen)
    {
        // One path, never split at its blanks.
        const QString path = static_cast<QFileOpenEvent*>(e)->file();
        if (m_pMainWindow)
            m_pMainWindow->InterpretReceivedPaths(QStringList{path});
        else
        {
            m_vPendingPaths << path;
            m_vPendingGroup = QStringList{path};
        }
        return true;
    }
    if (e->type() == CFileHandOverEvent::EventType())
    {
        const auto* handOver = static_cast<CFileHandOverEvent*>(e);
        if (m_pMainWindow)
        {
            if (handOver->m_bMessage)
                m_pMainWindow->InterpretReceivedMessage(handOver->m_vPaths.value(0));
            else
                m_pMainWindow->InterpretReceivedPaths(handOver->m_vPaths);
        }
        else
        {
            m_vPendingPaths << handOver->m_vPaths;
            m_vPendingGroup = handOver->m_vPaths;
        }
        return true;
    }
    return QApplication::event(e);
}

bool HDRApplication::eventFilter(QObject* watched, QEvent* e)
{
    const bool base = QApplication::eventFilter(watched, e);
    if (RV_UI_GetAnimMode() != 1)
        return base;
    switch (e->type())
    {
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Close:
    case QEvent::Leave:
    case QEvent::HoverLeave:
        return base;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        {
            RV_UI_SetKeyPressedMode(1);
            return true;
        }
        return base;
    default:
        return true;
    }
}

QString HDRApplication::ComposeCrashText(bool memoryError, bool projectSaved, const QString& detail) const
{
    QString text = tr("Client Version") + QStringLiteral(": ") + QLatin1String(kVersion) +
                   QStringLiteral(" (64-Bit)");
    text += kCrLf + m_sOperatingSystem;
    text += kCrLf + kCrLf;
    text += memoryError ? tr("Ein schwerwiegender Speicherfehler ist aufgetreten")
                        : tr("Ein schwerwiegender Fehler ist aufgetreten");
    text += kCrLf + kCrLf;
    if (projectSaved)
        text += tr("Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten "
                          "regulären Programmstart automatisch geladen.") +
                kCrLf + kCrLf;
    if (memoryError)
        text += detail;
    return text;
}

void HDRApplication::HandleFatalError(bool memoryError, const QString& detail)
{
    if (QThread::currentThread() != thread())
    {
        // A worker thread cannot show a message box: report on the console and
        // let the GUI thread run the guard.
        std::fprintf(stderr, "Fatal error in a worker thread: %s\n", qPrintable(detail));
        HDRQueueCall(this, [this, memoryError, detail] { HandleFatalError(memoryError, detail); });
        return;
    }
    bool saved = false;
    if (m_pMainWindow)
        saved = m_pMainWindow->SaveProjectFromFilePath(HDRMainWindow::UserDataPath() +
                                                       QStringLiteral("Recover.hdrTessaly"));
    HDRDialogService::SMessageRequest request;
    request.icon = QMessageBox::Critical;
    request.text = ComposeCrashText(memoryError, saved, detail);
    HDRDialogService::ShowMessage(request);
    // A run ended by a fatal error must not look like a clean exit. Before the
    // event loop runs there is nothing to leave, and start-up goes on.
    if (thread()->loopLevel() > 0)
        QCoreApplication::exit(iCRASH_EXIT_CODE);
}

bool HDRApplication::notify(QObject* receiver, QEvent* e)
{
    try
    {
        return QApplication::notify(receiver, e);
    }
    catch (const std::bad_alloc& error)
    {
        const QString detail = QString::asprintf("Error %s sending event %s to object %s (%s)", error.what(),
                                                 typeid(*e).name(),
                                                 receiver ? receiver->objectName().toLocal8Bit().constData() : "",
                                                 receiver ? typeid(*receiver).name() : "");
        HandleFatalError(true, detail);
    }
    catch (...)
    {
        HandleFatalError(false, QString());
    }
    return false;
}
