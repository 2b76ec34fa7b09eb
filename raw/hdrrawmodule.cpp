// The RAW adjust window (see hdrrawmodule.h).
#include "raw/hdrrawmodule.h"

#include "appwindows/ShortcutHelper.h"
#include "model/exposureseries.h"
#include "raw/hdrrawmodulehost.h"
#include "raw/rawmodulecontrols.h"
#include "raw/rawmoduleimage.h"
#include "raw/rawmoduleoptions.h"
#include "raw/rawmoduleprofilecontrols.h"
#include "widgets/TW_Global.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Builds the modal RAW adjust window, runs it and hands the edited record to the host when it is
// accepted. Show() initialises the parts and blocks in exec(); the parts report edits through
// their SigUpdate signals, which all end in Update(), where m_CurrentData is passed on to the
// pictures and thumbnails. DisableControls() and EnableControls() bracket a busy phase during
// which an application-wide event filter holds back input and the window refuses to close. A busy
// phase with an abort receiver can be cancelled at once, while one without can only note that the
// window should close afterwards.
CRawModule* g_pRawModule = nullptr;

// The parent doubles as the host: if it does not implement IRawModuleHost the cast gives null,
// GetSeries() then returns null and Show() returns without opening. An empty screen size, meaning
// a width or height of zero or less, is replaced by the primary screen's size, or by 1024 x 768
// when there is no screen.
CRawModule::CRawModule(QWidget* parent, const QSize& screen) : QDialog(parent)
{
    g_pRawModule = this;
    m_pHost = dynamic_cast<IRawModuleHost*>(parent);
    QSize screenSize = screen;
    if (screenSize.isEmpty())
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screenSize = primary ? primary->geometry().size() : QSize(1024, 768);
    }
    const QSize size = CalcWindowSize(screenSize);
    m_iWindowWidth = size.width();
    m_iWindowHeight = size.height();
    setWindowTitle(tr("Raw Adjust Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iWindowWidth, m_iWindowHeight);
    setWindowOpacity(1.0);

    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle, 1);
    columns->addLayout(right);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    left->addWidget(m_pExposureSeries);
    m_pProfileControls = new CRawModuleProfileControls(this);
    middle->addWidget(m_pProfileControls);
    m_pImage = new CRawModuleImage(this);
    middle->addWidget(m_pImage, 1);
    m_pOptions = new CRawModuleOptions(this);
    m_pOptions->setObjectName(QStringLiteral("raw_options"));
    m_pTopControls = new CRawModuleTopControls(this);
    m_pTopControls->setObjectName(QStringLiteral("raw_top_controls"));
    m_pSelector = new CRawModuleSelector(this);
    m_pSelector->setObjectName(QStringLiteral("raw_selector"));
    m_pControls = new CRawModuleControls(this);
    m_pControls->setObjectName(QStringLiteral("raw_controls"));
    right->addWidget(m_pOptions);
    right->addWidget(m_pTopControls);
    right->addWidget(m_pSelector);
    right->addWidget(m_pControls, 1);
    auto* pageRow = new QHBoxLayout;
    GUI::AdjustLayout(pageRow);
    main->addLayout(pageRow);

    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this, &CRawModule::OnProfileDataSet);
    connect(m_pImage, &CRawModuleLabel::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);
    // These five connections run between the parts directly and do not pass through Update(). The
    // pipette makes a round trip: the controls start it in the picture, and the picture sends back
    // the picked colour and its own pipette signal.
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    connect(m_pControls, &CRawModuleControls::SigPipette, m_pImage, &CRawModuleImage::OnPipette);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPipette, m_pControls, &CRawModuleControls::OnPipette);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls, &CRawModuleControls::OnGroupSelected);
    CreatePageControls(pageRow);
}

// A running calculation has to end before the picture and the series are deleted. Both are deleted
// by hand so that they go while this object's members still exist; the other child widgets are
// left to the QObject parent, which deletes them only after those members are gone.
CRawModule::~CRawModule()
{
    CRawModuleLabel::WaitForCalculation();
    // The override cursor belongs to the application, not to this window, and would stay after it
    // if the busy phase were not ended here.
    if (m_bBusy)
        EnableControls();
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    if (g_pRawModule == this)
        g_pRawModule = nullptr;
}

// The casts cut off the fraction, so a scaled width of 1228.8 becomes 1228.
QSize CRawModule::CalcWindowSize(const QSize& screen)
{
    return QSize((int)(fWINDOW_SCALE * (float)screen.width()), (int)(fWINDOW_SCALE * (float)screen.height()));
}

CExposureSeries* CRawModule::GetSeries() const
{
    return m_pHost ? m_pHost->RawModuleSeries() : nullptr;
}

void CRawModule::CreatePageControls(QBoxLayout* row)
{
    m_pResetButton = new QPushButton(tr("Unbearbeitet"), this);
    m_pResetButton->setObjectName(QStringLiteral("raw_reset"));
    m_pResetButton->setFixedSize(212, 34);
    m_pResetButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Reset To Defaults")));
    row->addWidget(m_pResetButton, 0, Qt::AlignLeft);
    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModule::OnResetToDefaults);
    m_pApplyButton = new QPushButton(tr("Anwenden"), this);
    m_pApplyButton->setObjectName(QStringLiteral("raw_apply"));
    m_pApplyButton->setFixedSize(212, 34);
    m_pApplyButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Anwenden")));
    // The stretch of 1 gives this cell the spare width, which keeps the reset button at the left
    // edge and the other two together at the right.
    row->addWidget(m_pApplyButton, 1, Qt::AlignRight);
    connect(m_pApplyButton, &QPushButton::clicked, this, &CRawModule::OnFinish);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setObjectName(QStringLiteral("raw_close"));
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(RawModuleToolTip(tr("tooltip Raw Adjust Window Schließen")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CRawModule::OnClose);
}

void CRawModule::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts)
        return;
    shortcuts->SetCategory(QStringLiteral("RawModule"));
    m_pImage->CreateShortcuts(shortcuts);
}

// Returns false without touching a part when there is no host, no series or no exposure.
bool CRawModule::InitParts()
{
    CExposureSeries* series = GetSeries();
    if (!series || series->m_vExposures.isEmpty())
        return false;
    m_pOptions->Init();
    m_pControls->Init();
    m_pSelector->Init();
    m_pImage->Init();
    m_pExposureSeries->Init();
    m_pTopControls->Init();
    m_pProfileControls->Init();
    // Drops a close request left from an earlier run, which would otherwise close the window after
    // its first calculation.
    m_bClosePending = false;
    return true;
}

void CRawModule::Show()
{
    if (!InitParts())
        return;
    // The result is kept before the clean-up below, so a reject() that EnableControls() may still
    // carry out cannot turn an accepted run into a cancelled one.
    const int result = exec();
    // A calculation that still runs (the window closed by Escape as it ended)
    // finishes before its pictures go.
    CRawModuleLabel::WaitForCalculation();
    if (m_bBusy)
        EnableControls();
    if (result == QDialog::Accepted && m_pHost)
        m_pHost->RawModuleApply(m_CurrentData.GetAdjustData());
    m_pImage->Exit();
    m_pExposureSeries->Exit();
}

void CRawModule::OnUpdate(bool bUpdateImage, bool bUpdateThumbnails)
{
    Update(bUpdateImage, bUpdateThumbnails);
}

// Refreshes every part from the current record. The two flags are only passed on, to the picture
// and to the thumbnails; the controls are updated on each call whatever the flags are.
void CRawModule::Update(bool bUpdateImage, bool bUpdateThumbnails)
{
    UpdateControls();
    m_pOptions->Update();
    m_pControls->Update();
    m_pImage->Update(bUpdateImage, m_pExposureSeries->GetSelectedExposureSourceIdx(), m_CurrentData);
    m_pExposureSeries->Update(bUpdateThumbnails, m_CurrentData);
    m_pTopControls->Update();
    m_pSelector->Update();
}

void CRawModule::UpdateControls()
{
    m_pProfileControls->UpdateControls();
    // Reset and apply are available only while the record differs from the default data.
    const bool changed = !m_CurrentData.IsEqual(m_pControls->GetDefaultData());
    m_pResetButton->setEnabled(changed);
    m_pApplyButton->setEnabled(changed);
}

void CRawModule::OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages)
{
    // The whole record of the chosen profile: values, name, hash, version.
    m_CurrentData = m_pProfileControls->GetCurrentProfileData();
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(bOpenModifiedGroups);
    Update(bUpdateImages, bUpdateImages);
}

void CRawModule::OnResetToDefaults()
{
    // Has to come before the copy, which overwrites the values the question is about.
    m_pProfileControls->SaveProfileQuestion();
    m_CurrentData.Copy(m_pControls->GetDefaultData());
    m_pControls->SetResetValues();
    m_pControls->SetOpenModifiedGroups(true);
    Update(true, true);
}

void CRawModule::OnFinish()
{
    accept();
}

void CRawModule::OnClose()
{
    reject();
}

// Ignored while busy, so the window cannot be accepted in the middle of a calculation or a pipette
// pick.
void CRawModule::accept()
{
    if (m_bBusy)
        return;
    m_pProfileControls->SaveProfileQuestion();
    QDialog::accept();
}

// QDialog also sends Escape and the close box here. Returning early while busy leaves the dialog
// visible, and QDialog then ignores the close event.
void CRawModule::reject()
{
    if (m_bBusy)
        return;
    m_pProfileControls->SaveProfileQuestion();
    QDialog::reject();
}

void CRawModule::showEvent(QShowEvent* e)
{
    // The profile bar's Init left nothing selected, so selecting the camera's
    // profile applies it: the record is filled, the modified groups open and
    // the first previews start. Without such a profile nothing is selected
    // and nothing is calculated until the user asks.
    m_pProfileControls->OnSetAutoProfile();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}

// Starts a busy phase. False means that one is already running or the window is hidden; nothing
// was changed then, and the caller has no phase of its own to end. A receiver makes the phase
// cancellable, null makes it run to its end.
bool CRawModule::DisableControls(QObject* receiver)
{
    if (m_bBusy || !isVisible())
        return false;
    m_pAbortReceiver = receiver;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    // The string-based connection is resolved at run time, so the receiver needs a slot named
    // exactly OnAbort(); a renamed slot would still compile.
    if (receiver)
        connect(this, SIGNAL(SigAbort()), receiver, SLOT(OnAbort()));
    m_bBusy = true;
    return true;
}

// Undoes each step of DisableControls(). Override cursors form a stack, so the busy check matters:
// a second call would take off a cursor set by someone else.
void CRawModule::EnableControls()
{
    if (!m_bBusy)
        return;
    if (m_pAbortReceiver)
        disconnect(this, SIGNAL(SigAbort()), nullptr, nullptr);
    m_pAbortReceiver = nullptr;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // Must be cleared before the reject() below, which returns at once while the flag is set.
    m_bBusy = false;
    if (m_bClosePending)
    {
        m_bClosePending = false;
        reject();
    }
}

// Returning true swallows the event for whichever object of the application it was meant for.
// Types not listed, such as paint and timer events, pass through, so the window keeps drawing
// while busy.
bool CRawModule::eventFilter(QObject* object, QEvent* event)
{
    if (!m_bBusy)
        return QDialog::eventFilter(object, event);
    switch (event->type())
    {
        case QEvent::KeyPress:
            // Escape cancels: the pipette at once, a calculation by closing
            // the window when it has ended.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            {
                // With a receiver, Escape emits SigAbort at once. Without one it only sets the
                // flag, and EnableControls() calls reject() when the calculation is over.
                // Auto-repeats of a held key are swallowed without effect.
                if (m_pAbortReceiver)
                    Q_EMIT SigAbort();
                else
                    m_bClosePending = true;
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ToolTip:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // Without a receiver all of these mouse events are dropped. With one, its own events
            // get through; a press on any other object aborts, while moves and releases there are
            // just swallowed.
            if (!m_pAbortReceiver)
                return true;
            if (object == m_pAbortReceiver)
                return QDialog::eventFilter(object, event);
            if (event->type() == QEvent::MouseButtonPress)
                Q_EMIT SigAbort();
            return true;
        default:
            return QDialog::eventFilter(object, event);
    }
}
