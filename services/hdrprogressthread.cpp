#include "services/hdrprogressthread.h"

#include "engine/core/RV_progress.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>

#include <algorithm>

namespace
{
// Guards the current display and its category list against posts from
// several threads while the GUI thread opens, posts and destroys displays.
QRecursiveMutex s_InstanceMutex;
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
        QMutexLocker lock(&s_InstanceMutex);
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
        QMutexLocker lock(&s_InstanceMutex);
        s_pInstance = nullptr;
    }
    delete m_pWindow;
    m_pWindow = nullptr;
}

HDRProgressThread* HDRProgressThread::Instance()
{
    QMutexLocker lock(&s_InstanceMutex);
    return s_pInstance;
}

void HDRProgressThread::run()
{
    m_Mutex.lock();
    if (!m_bQuit)
        m_WaitCondition.wait(&m_Mutex, m_uiDelay);
    const bool ended = m_bQuit && !m_bWaitForContinue;
    m_Mutex.unlock();
    if (ended)
        return;
    Q_EMIT showWindow();
    for (;;)
    {
        QMutexLocker lock(&m_Mutex);
        if (m_bQuit)
            break;
        m_WaitCondition.wait(&m_Mutex, 250);
    }
    for (;;)
    {
        QMutexLocker lock(&m_Mutex);
        if (!m_bWaitForContinue)
            break;
        m_WaitCondition.wait(&m_Mutex, 250);
    }
}

void HDRProgressThread::Quit()
{
    // Both flags change in one step, so a display thread that starts late
    // cannot mistake an error's end for a plain one.
    const bool waitForContinue = m_pWindow && m_pWindow->HighestType() > 1;
    m_Mutex.lock();
    m_bQuit = true;
    if (waitForContinue)
        m_bWaitForContinue = true;
    m_WaitCondition.wakeAll();
    m_Mutex.unlock();
    if (waitForContinue)
        m_pWindow->EnableContinueButton();

    if (waitForContinue)
    {
        while (isRunning())
        {
            m_Mutex.lock();
            m_WaitCondition.wait(&m_Mutex, 50);
            m_Mutex.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    wait();
}

void HDRProgressThread::continueClicked()
{
    QMutexLocker lock(&m_Mutex);
    m_bWaitForContinue = false;
    m_WaitCondition.wakeAll();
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
    QMutexLocker lock(&s_InstanceMutex);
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
    QMutexLocker lock(&s_InstanceMutex);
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
    QMutexLocker lock(&s_InstanceMutex);
    return OverallProgressLocked();
}

QList<HDRProgressThread::SCategory> HDRProgressThread::Categories() const
{
    QMutexLocker lock(&s_InstanceMutex);
    return m_vCategories;
}

void HDRProgressThread::AddMessage(const SMessage& message)
{
    {
        QMutexLocker lock(&s_InstanceMutex);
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
