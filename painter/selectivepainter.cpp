// The selective painter window (see selectivepainter.h).
#include "painter/selectivepainter.h"

#include "appwindows/ShortcutHelper.h"
#include "painter/sepacentralcontrols.h"
#include "painter/sepaimage.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepamaskcontrols.h"
#include "painter/sepamaskopacitycontrols.h"
#include "painter/sepapaintcontrols.h"
#include "painter/sepapainter.h"
#include "painter/sepaprojectfolder.h"
#include "painter/separadar.h"
#include "painter/sepathumbnail.h"
#include "widgets/hdrdialogservice.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

// Builds the painter dialog, connects its panels with the masks, images and painter behind them,
// and carries the project and transform calls to that model. A change in a component comes back as
// SigUpdate, passes through OnUpdate() and Update() and reaches the six panels with its flags
// where they take them. Show() brackets the modal run with Init() and Exit(), while the buffers
// outlive it until Clear(). Exceptions caught from the model end in ProcessException(), which in
// most cases empties the painter before the message appears.
const float CSelectivePainter::fWINDOW_SCALE = 0.85f;
const QString CSelectivePainter::STR_DIR_NAME = CSePa_ProjectFolder::STR_DIR_NAME;
const QString CSelectivePainter::ID_FILE_VERSION_MAJOR = CSePa_ProjectFolder::ID_FILE_VERSION_MAJOR;
const QString CSelectivePainter::ID_FILE_VERSION_MINOR = CSePa_ProjectFolder::ID_FILE_VERSION_MINOR;

QWidget* SePa_Widget(CSelectivePainter* window)
{
    return window;
}

bool SePa_IsImageActive(const CSelectivePainter* window)
{
    // Each link is tested before the next is used, so a missing window or missing central controls
    // count as an inactive image.
    return window && window->GetCentralControls() && window->GetCentralControls()->IsImageActive();
}

CSelectivePainter::CSelectivePainter(ISePa_PainterHost* host, QWidget* parent, QSize screen)
    : QDialog(parent), m_pHost(host)
{
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    // The fraction is cut off, not rounded: a 1366 x 768 screen gives a window of 1161 x 652.
    m_iWindowWidth = (int)((float)screen.width() * fWINDOW_SCALE);
    m_iWindowHeight = (int)((float)screen.height() * fWINDOW_SCALE);

    setObjectName(QStringLiteral("selective_painter_window"));
    // Qt::CustomizeWindowHint switches off the default title bar hints, so just the title and the
    // close button listed here are asked for.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWindowWidth, m_iWindowHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Selective Painter Window"));
    setWindowOpacity(1.0);

    // Registration under these names lets the types travel as arguments of queued connections.
    qRegisterMetaType<QRectF>("CRectF");
    qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription");

    // The model is made before the first panel, so a panel that asks the window for a container or
    // the painter during its own construction gets an object and not null.
    m_pMaskContainer = new CSePa_MaskContainer(this, this);
    m_pImageContainer = new CSePa_ImageContainer(this, this);
    m_pPainter = new CSePa_Painter(this);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->insertLayout(0, left, 0);
    layout->insertLayout(1, right, 0);
    m_pPaintControls = new CSePa_PaintControls(this);
    m_pCentralControls = new CSePa_CentralControls(this);
    left->addWidget(m_pPaintControls, 0);
    left->addWidget(m_pCentralControls, 0);
    m_pMainControls = new CSePa_MainControls(this);
    m_pMaskOpacityControls = new CSePa_MaskOpacityControls(this);
    m_pMaskControls = new CSePa_MaskControls(this);
    m_pPageControls = new CSePa_PageControls(this);
    right->addWidget(m_pMainControls, 0);
    right->addWidget(m_pMaskOpacityControls, 0);
    right->addWidget(m_pMaskControls, 0);
    right->addWidget(m_pPageControls, 0);

    CSePa_Image* view = m_pCentralControls->GetImage();
    CSePa_Radar* radar = m_pMainControls->GetRadar();
    // Components do not refresh one another: their SigUpdate connections all lead to the window,
    // which passes the flags on.
    connect(m_pMaskContainer, &CSePa_MaskContainer::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPainter, &CSePa_Painter::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPaintControls, &CSePa_PaintControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pCentralControls, &CSePa_CentralControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(view, &CSePa_Image::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pCentralControls, &CSePa_CentralControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    // View and radar are linked both ways: the view reports its visible area to the radar, and the
    // radar sends back a new centre and wheel steps.
    connect(view, &CSePa_Image::SigSetZoomAera, radar, &CSePa_Radar::OnSetZoomAera);
    // One half of the texture round trip. SigSelectTexture, connected below, opens the selector
    // for the mask controls, and this connection returns the chosen texture to them.
    connect(m_pCentralControls->GetSelector(), &CSePa_Selector::SigTextureSelected, m_pMaskControls,
            &CSePa_MaskControls::OnTextureSelected);
    connect(m_pMainControls, &CSePa_MainControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigSetZoomCenter, view, &CSePa_Image::OnSetZoomCenter);
    connect(radar, &CSePa_Radar::SigWheel, view, &CSePa_Image::OnWheel);
    connect(m_pMaskOpacityControls, &CSePa_MaskOpacityControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelected, m_pMaskContainer, &CSePa_MaskContainer::OnSelectMask);
    connect(m_pMaskControls, &CSePa_MaskControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelectTexture, m_pCentralControls,
            &CSePa_CentralControls::OnOpenSelector);

    // Has to stay last, because Clear() uses the panels, the painter and both containers without
    // testing for null.
    Clear();
}

CSelectivePainter::~CSelectivePainter()
{
    // Runs while every component still exists. After it the panels go before the model they work
    // on, in reverse order of creation. Deleting a child also takes it off its parent's list, so
    // QDialog does not delete it a second time, and the nulled pointers let GetBrushParam() and
    // GetMaskOpacity() fall back during the rest of the teardown.
    Clear();
    delete m_pPageControls;
    m_pPageControls = nullptr;
    delete m_pMaskControls;
    m_pMaskControls = nullptr;
    delete m_pMaskOpacityControls;
    m_pMaskOpacityControls = nullptr;
    delete m_pMainControls;
    m_pMainControls = nullptr;
    delete m_pCentralControls;
    m_pCentralControls = nullptr;
    delete m_pPaintControls;
    m_pPaintControls = nullptr;
    delete m_pPainter;
    m_pPainter = nullptr;
    delete m_pImageContainer;
    m_pImageContainer = nullptr;
    delete m_pMaskContainer;
    m_pMaskContainer = nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle

bool CSelectivePainter::Show()
{
    const bool ok = Init();
    if (ok)
        exec();
    // Reached after a failed Init() as well, so the Exit() methods must cope with components whose
    // own initialisation never ran.
    Exit();
    return ok;
}

bool CSelectivePainter::Init()
{
    try
    {
        const Helper::SImageMetric source = GetSourceImage();
        // Masks and images get the same size and come before the painter and the panels. A throw
        // from any step skips all later ones, and Show() then does not open the dialog.
        m_pMaskContainer->tCreateMasks(source.m_Size);
        m_pMaskContainer->tInit();
        m_pImageContainer->tCreateImages(GetSourceImage().m_Size);
        m_pImageContainer->tInit();
        m_pPainter->tInit();
        m_pCentralControls->Init();
        m_pMainControls->Init();
        m_pPaintControls->Init();
        return true;
    }
    catch (const std::exception& e)
    {
        // The clearing also drops masks kept from an earlier run of the dialog, not just the
        // buffers this attempt created.
        ProcessException(e, true);
        return false;
    }
}

void CSelectivePainter::Exit()
{
    // Reverse order of Init(), panels first and containers last. DestroyMasks() and
    // DestroyImages() are left to Clear().
    m_pMainControls->Exit();
    m_pCentralControls->Exit();
    m_pPainter->Exit();
    m_pImageContainer->Exit();
    m_pMaskContainer->Exit();
}

void CSelectivePainter::Clear()
{
    SePa_Print(QStringLiteral("CSelectivePainter::Clear()"));
    // Needs all of these objects to exist. It does not call Update() itself, so a caller that
    // wants the panels redrawn has to ask for that.
    m_pMaskOpacityControls->Clear();
    m_pPaintControls->Clear();
    m_pPainter->ResetData();
    m_pMaskContainer->DestroyMasks();
    m_pImageContainer->DestroyImages();
}

void CSelectivePainter::Update(unsigned int uiUpdateFlags)
{
    m_pCentralControls->Update(uiUpdateFlags);
    m_pMainControls->Update(uiUpdateFlags);
    m_pMaskOpacityControls->Update(uiUpdateFlags);
    // The last three panels take no flags and are called on every update, whatever was changed.
    m_pPaintControls->Update();
    m_pMaskControls->Update();
    m_pPageControls->Update();
}

void CSelectivePainter::OnUpdate(quint32 uiUpdateFlags)
{
    // The connections are direct within the GUI thread, so a panel that emitted SigUpdate from its
    // own Update() would re-enter here before the first pass had ended.
    Update(uiUpdateFlags);
}

void CSelectivePainter::showEvent(QShowEvent* e)
{
    // Both flags are passed so that the view and the radar are brought up to date for the picture
    // Init() has just set up.
    Update(uiUPDATE_IMAGE | uiUPDATE_RADAR);
    QDialog::showEvent(e);
}

void CSelectivePainter::reject()
{
    // Escape and the title bar's close button both arrive here through QDialog. While the selector
    // is shown nothing happens, the dialog stays visible and exec() keeps running.
    if (m_pCentralControls->IsImageActive())
        QDialog::reject();
}

void CSelectivePainter::OnClose()
{
    // Goes through reject() and not straight to QDialog, so that the selector check holds for this
    // way out too.
    reject();
}

void CSelectivePainter::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    // Set before the panels add their shortcuts, so that all four groups fall under this category.
    helper->SetCategory(QStringLiteral("SelectivePainter"));
    m_pMaskOpacityControls->CreateShortcuts(helper);
    m_pCentralControls->CreateShortcuts(helper);
    m_pPaintControls->CreateShortcuts(helper);
    m_pMaskControls->CreateShortcuts(helper);
}

// ---------------------------------------------------------------------------
// Access

SSePa_Data& CSelectivePainter::GetData() const
{
    // Hands out a writable reference from a const method: a change made by one caller is seen by
    // all others. It is valid only as long as the painter exists.
    return m_pPainter->Data();
}

Helper::SImageMetric CSelectivePainter::GetSourceImage() const
{
    return SePa_SourceImageOf(m_pHost);
}

Helper::SImageMetric CSelectivePainter::GetHDRImage() const
{
    return SePa_HDRImageOf(m_pHost);
}

CSePa_BrushParam* CSelectivePainter::GetBrushParam() const
{
    return m_pPaintControls ? m_pPaintControls->GetBrushParam() : nullptr;
}

float CSelectivePainter::GetMaskOpacity() const
{
    // Half opacity stands in while the slider panel does not exist, in construction before it is
    // made and in the destructor after it is deleted.
    return m_pMaskOpacityControls ? m_pMaskOpacityControls->GetMaskOpacity() : 0.5f;
}

QString CSelectivePainter::ImageFileDialog()
{
    return m_pHost ? m_pHost->ImageFileDialog() : QString();
}

int CSelectivePainter::LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* buffer,
                                              int* fileWidth, int* fileHeight)
{
    // The host also uses -2 for a null buffer, so this code alone does not tell a caller which of
    // the two happened.
    return m_pHost ? m_pHost->LoadImageToRGB48Buffer(path, width, height, buffer, fileWidth, fileHeight) : -2;
}

// ---------------------------------------------------------------------------
// Project section

QString CSelectivePainter::SettingsFilepath(const QString& folder) const
{
    return CSePa_ProjectFolder::SettingsFilepath(folder);
}

void CSelectivePainter::SaveProject(QSettings& settings, const QString& path) const
{
    (void)settings;
    SePa_Print(QStringLiteral("CSelectivePainter::SaveProject() -> ") + path);
    try
    {
        // Written into a fresh folder that replaces the earlier one only when
        // complete; nothing is written when it cannot be made.
        CSePa_ProjectFolder::tSave(*m_pMaskContainer, *m_pImageContainer, path);
    }
    catch (const std::exception& e)
    {
        // ProcessException() is not const but the interface's save is, hence the cast. With false
        // nothing is cleared, so the painted masks survive a failed save and can be saved again.
        const_cast<CSelectivePainter*>(this)->ProcessException(e, false);
    }
}

void CSelectivePainter::LoadProject(QSettings& settings, const QString& path)
{
    (void)settings;
    SePa_Print(QStringLiteral("CSelectivePainter::tLoadProject() -> ") + path);
    // Cleared before reading, so a project without a painter section does not inherit the masks of
    // the one open before.
    Clear();
    try
    {
        // A false result is no error: the painter simply stays empty and no message appears. Only
        // a throw leads to the message box.
        if (CSePa_ProjectFolder::tLoad(*m_pMaskContainer, *m_pImageContainer, path))
            m_pPainter->PrepareData(false);
    }
    catch (const std::exception& e)
    {
        ProcessException(e, true);
    }
}

// ---------------------------------------------------------------------------
// Transforms

template <class F>
void CSelectivePainter::Transform(F step)
{
    try
    {
        // The step is a generic lambda because the two containers have different types. If the
        // images throw after the masks were already turned, the two no longer match; the handler
        // therefore clears both instead of keeping half a transform.
        step(*m_pMaskContainer);
        step(*m_pImageContainer);
        // Comes after both steps, since the painter's data has to follow the buffers' new size and
        // content.
        m_pPainter->PrepareData(false);
    }
    catch (const std::exception& e)
    {
        ProcessException(e, true);
    }
}

void CSelectivePainter::RotateRight()
{
    Transform([](auto& c) { c.tRotateRight(); });
}

void CSelectivePainter::RotateLeft()
{
    Transform([](auto& c) { c.tRotateLeft(); });
}

void CSelectivePainter::Flip()
{
    Transform([](auto& c) { c.tFlip(); });
}

void CSelectivePainter::Mirror()
{
    Transform([](auto& c) { c.tMirror(); });
}

void CSelectivePainter::Crop(const Helper::CRect& rect)
{
    // Right and bottom are exclusive: left 10 and right 110 keep columns 10 to 109, a width of
    // 100. Capturing by reference is enough because the step runs before Transform() returns.
    Transform([&rect](auto& c) { c.tCrop(rect); });
}

void CSelectivePainter::ProcessException(const std::exception& e, bool clear)
{
    // Done before the box opens, so the buffers are already released and no half-changed state is
    // left while the message is shown.
    if (clear)
        Clear();
    HDRDialogService::SMessageRequest request;
    request.icon = QMessageBox::Critical;
    request.title = QStringLiteral("Critical Error");
    request.text = QStringLiteral("Something just went wrong: %1.").arg(QString::fromLocal8Bit(e.what()));
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::NoButton;
    HDRDialogService::ShowMessage(request);
}
