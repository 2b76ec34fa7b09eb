#include "services/hdrprogressthread.h"

#include "engine/core/RV_progress.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// Guards the current display and its category list against posts from
// several threads while the GUI thread opens, posts and destroys displays.
// The displays' own flags (quit, wait for continue) are guarded by
// s_DisplayMutex, and their threads wait on s_DisplayWake; each display checks
// only its own flags, so displays open at the same time do not disturb each
// other. These are the C++ library's mutexes rather than Qt's: Qt's libraries
// are not built with ThreadSanitizer, which would not see their ordering.
std::recursive_mutex s_InstanceMutex;
using InstanceLock = std::lock_guard<std::recursive_mutex>;
std::mutex s_DisplayMutex;
std::condition_variable s_DisplayWake;
HDRProgressThread::WindowFactory s_windowFactory = nullptr;

void EngineMessageSink(int category, float progress)
{
    HDRProgressThread::AddMessage((unsigned int)category, progress);
}
}  // namespace

HDRProgressThread* HDRProgressThread::s_pInstance = nullptr;

void RegisterMessageMetaTypes()
{
    qRegisterMetaType<SMessage>("SMessage");
    qRegisterMetaType<f32>("f32");
}

void HDRProgressThread::SetWindowFactory(WindowFactory factory)
{
    s_windowFactory = factory;
}

HDRProgressThread::HDRProgressThread(unsigned int categories, unsigned int delay)
{
    Init(categories, QCoreApplication::translate("HDRProgressThread", "Fortschritt"), delay);
}

HDRProgressThread::HDRProgressThread(unsigned int categories, const QString& title, unsigned int delay)
{
    Init(categories, title, delay);
}

void HDRProgressThread::Init(unsigned int categories, const QString& title, unsigned int delay)
{
    RegisterMessageMetaTypes();
    C_SetMessageSink(EngineMessageSink);
    {
        const InstanceLock lock(s_InstanceMutex);
        s_pInstance = this;
        // A declared count of 0 would divide by zero; it counts as one.
        m_uiCategoryCount = std::max(1u, categories);
        m_bClosed = false;
        m_bQuit = false;
        m_bWaitForContinue = false;
        m_uiDelay = delay;
    }
    if (s_windowFactory)
        m_pWindow = s_windowFactory(this, title);
    if (delay == 0)
    {
        Q_EMIT showWindow();
        // A display shown at once gets one repaint after half a second.
        QTimer::singleShot(500, this, [this] { Q_EMIT repaintWindow(); });
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    start(QThread::InheritPriority);
}

HDRProgressThread::~HDRProgressThread()
{
    Quit();
    {
        const InstanceLock lock(s_InstanceMutex);
        s_pInstance = nullptr;
    }
    delete m_pWindow;
    m_pWindow = nullptr;
}

HDRProgressThread* HDRProgressThread::Instance()
{
    const InstanceLock lock(s_InstanceMutex);
    return s_pInstance;
}

void HDRProgressThread::run()
{
    using std::chrono::milliseconds;
    std::unique_lock<std::mutex> lock(s_DisplayMutex);
    if (!m_bQuit)
        s_DisplayWake.wait_for(lock, milliseconds(m_uiDelay));
    const bool ended = m_bQuit && !m_bWaitForContinue;
    lock.unlock();
    if (ended)
        return;
    Q_EMIT showWindow();
    lock.lock();
    while (!m_bQuit)
        s_DisplayWake.wait_for(lock, milliseconds(250));
    while (m_bWaitForContinue)
        s_DisplayWake.wait_for(lock, milliseconds(250));
}

void HDRProgressThread::Quit()
{
    // Both flags change in one step, so a display thread that starts late
    // cannot mistake an error's end for a plain one.
    const bool waitForContinue = m_pWindow && m_pWindow->HighestType() > 1;
    {
        const std::lock_guard<std::mutex> lock(s_DisplayMutex);
        m_bQuit = true;
        if (waitForContinue)
            m_bWaitForContinue = true;
        s_DisplayWake.notify_all();
    }
    if (waitForContinue)
        m_pWindow->EnableContinueButton();

    if (waitForContinue)
    {
        while (isRunning())
        {
            {
                std::unique_lock<std::mutex> lock(s_DisplayMutex);
                s_DisplayWake.wait_for(lock, std::chrono::milliseconds(50));
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    wait();
    // Taking the mutex once more orders the display thread's last step before
    // what follows here (QThread::wait orders it too, but inside Qt).
    const std::lock_guard<std::mutex> lock(s_DisplayMutex);
}

void HDRProgressThread::continueClicked()
{
    const std::lock_guard<std::mutex> lock(s_DisplayMutex);
    m_bWaitForContinue = false;
    s_DisplayWake.notify_all();
}

void HDRProgressThread::ForcedQuit()
{
    // Only the GUI thread destroys displays, and it is the one calling here,
    // so the display outlives the unlocked Quit.
    HDRProgressThread* display = Instance();
    if (display)
        display->Quit();
}

void HDRProgressThread::OpenCategory(unsigned int category, bool close)
{
    const InstanceLock lock(s_InstanceMutex);
    HDRProgressThread* display = s_pInstance;
    if (!display || display->m_bClosed)
        return;
    const bool present = std::any_of(display->m_vCategories.cbegin(), display->m_vCategories.cend(),
                                     [category](const SCategory& c) { return c.uiCategory == category; });
    if (!present)
        display->m_vCategories.append(SCategory{category, 0.0f});
    display->m_bClosed = close;
}

void HDRProgressThread::SetTitle(const QString& title)
{
    const InstanceLock lock(s_InstanceMutex);
    if (!s_pInstance)
        return;
    Q_EMIT s_pInstance->updateWindowTitle(title);
    Q_EMIT s_pInstance->repaintWindow();
}

float HDRProgressThread::OverallProgressLocked() const
{
    float sum = 0.0f;
    for (const SCategory& c : m_vCategories)
        sum += c.fProgress / (float)m_uiCategoryCount;
    return std::clamp(sum, 0.0f, 1.0f);
}

float HDRProgressThread::OverallProgress() const
{
    const InstanceLock lock(s_InstanceMutex);
    return OverallProgressLocked();
}

QList<HDRProgressThread::SCategory> HDRProgressThread::Categories() const
{
    const InstanceLock lock(s_InstanceMutex);
    return m_vCategories;
}

void HDRProgressThread::AddMessage(const SMessage& message)
{
    {
        const InstanceLock lock(s_InstanceMutex);
        HDRProgressThread* display = s_pInstance;
        if (!display)
            return;
        auto it = std::find_if(display->m_vCategories.begin(), display->m_vCategories.end(),
                               [&](const SCategory& c) { return c.uiCategory == message.uiCategory; });
        if (it != display->m_vCategories.end())
        {
            if (message.fProgress >= 0.0f && message.fProgress >= it->fProgress)
                it->fProgress = message.fProgress;
        }
        else if (display->m_bClosed)
        {
            return;
        }
        const float overall = display->OverallProgressLocked();
        Q_EMIT display->sendMessage(message, overall);
        Q_EMIT display->repaintWindow();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HDRProgressThread::AddMessage(unsigned int category, const QString& text, unsigned int type, float progress)
{
    SMessage m;
    m.uiCategory = category;
    m.sText = text;
    m.uiType = type;
    m.fProgress = progress;
    AddMessage(m);
}

void HDRProgressThread::AddMessage(unsigned int category, const QString& text, unsigned int type)
{
    AddMessage(category, text, type, -1.0f);
}

void HDRProgressThread::AddMessage(unsigned int category, float progress)
{
    AddMessage(category, QString(), 0, progress);
}
