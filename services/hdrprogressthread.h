// Progress displays of long operations.
//
// An operation constructs an HDRProgressThread at its start (usually as a
// local object), opens its categories, posts messages from any thread and
// destroys the display at its end. The display's own thread only waits: after
// the delay it asks the GUI thread to show the window; after an error it keeps
// the display open until the user presses "Fortfahren".
//
// The window itself is a widget of the GUI layer; it is created through a
// factory that the GUI installs (SetWindowFactory). Without one (the model's
// tests, command-line tools) a display keeps its categories and signals but
// shows nothing and never waits.
#pragma once

#include "services/SMessage.h"

#include <QList>
#include <QThread>

class HDRProgressThread;

// What a display needs of its window.
class IProgressWindow
{
public:
    virtual ~IProgressWindow() = default;
    // Highest message type the window has received.
    virtual unsigned int HighestType() const = 0;
    // Shows the log and the continue button and posts the closing error line.
    virtual void EnableContinueButton() = 0;
};

class HDRProgressThread : public QThread
{
    Q_OBJECT

public:
    struct SCategory
    {
        unsigned int uiCategory;
        float fProgress;
    };

    // Creates the window of a display: connects the display's signals to the
    // window (queued) and the window's continue button to continueClicked().
    using WindowFactory = IProgressWindow* (*)(HDRProgressThread* display, const QString& title);
    static void SetWindowFactory(WindowFactory factory);

    HDRProgressThread(unsigned int categories, unsigned int delay);
    HDRProgressThread(unsigned int categories, const QString& title, unsigned int delay);
    ~HDRProgressThread() override;

    static void OpenCategory(unsigned int category, bool close);
    static void SetTitle(const QString& title);
    static void AddMessage(const SMessage& message);
    static void AddMessage(unsigned int category, const QString& text, unsigned int type, float progress);
    static void AddMessage(unsigned int category, const QString& text, unsigned int type);
    static void AddMessage(unsigned int category, float progress);
    static void ForcedQuit();

    // The current display, or null.
    static HDRProgressThread* Instance();
    IProgressWindow* Window() const { return m_pWindow; }

    // Overall progress of the display (sum of category progress / declared count, 0..1).
    float OverallProgress() const;
    QList<SCategory> Categories() const;

Q_SIGNALS:
    void showWindow();
    void repaintWindow();
    void sendMessage(SMessage message, f32 overallProgress);
    void updateWindowTitle(QString Title);

public Q_SLOTS:
    void continueClicked();

protected:
    void run() override;

private:
    void Init(unsigned int categories, const QString& title, unsigned int delay);
    void Quit();
    float OverallProgressLocked() const;

    QList<SCategory> m_vCategories;
    unsigned int m_uiCategoryCount = 1;
    bool m_bClosed = false;
    bool m_bQuit = false;
    bool m_bWaitForContinue = false;
    unsigned int m_uiDelay = 0;
    IProgressWindow* m_pWindow = nullptr;

    static HDRProgressThread* s_pInstance;
};
