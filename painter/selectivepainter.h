// CSelectivePainter: the selective painter window, a fixed-size window-modal
// dialog (0.85 x the screen) in which the user paints masks over the main
// window's current result and gives them local effects, composite pictures
// and textures.
//
// Left column: the paint controls above the central controls (painting view
// or texture selector). Right column: the radar with the zoom slider, the
// mask opacity slider, the mask panel and the close button. The window owns
// the model (mask container, image container, painter) and the six panels;
// every component asks it to refresh through SigUpdate (flags of
// sepawindowinterface.h), which it dispatches to the panels.
//
// One use: Show() creates the masks and composite images at the size of the
// host's current result (keeping those that already have it), runs the
// dialog and releases afterwards what only the open dialog needs; the masks
// and pictures stay until Clear() (a new project, a loaded one, the
// destructor). Closing is refused while the texture selector is shown.
//
// While it exists the window is a project section: saving writes the folder
// "SelectivePainter" of the project's data folder ("SelectivePainter.ini",
// VersionMajor 1, VersionMinor 3, and one ".dat" file per occupied buffer;
// see sepaprojectfolder.h), loading reads it back (major version 1 only).
// Every std::exception of the model is reported in one message box
// ("Critical Error"); all but a failed save clear the painter first.
//
// Shortcuts: category "SelectivePainter" of "shortcuts.ini"
// ("toggleMaskOpacity", "zoomIn", "zoomOut", "zoomActualSize",
// "paintModeAdd", "paintModeSubtract", "brushModeFill", "brushModeRaycast",
// "brushSizePlus", "brushSizeMinus", "undo"). GUI thread only.
#pragma once

#include "model/project.h"
#include "painter/sepawindowinterface.h"

#include <QDialog>
#include <QSize>

class CSePa_CentralControls;
class CSePa_ImageContainer;
class CSePa_MainControls;
class CSePa_MaskContainer;
class CSePa_MaskControls;
class CSePa_MaskOpacityControls;
class CSePa_PageControls;
class CSePa_PaintControls;
class CSePa_Painter;
class CShortcutHelper;

// What the painter needs of the main window: its pictures, and a picture
// file chosen and loaded for a composite mask.
class ISePa_PainterHost : public ISePa_ImageHost
{
public:
    // The open dialog for one picture; the chosen path or empty.
    virtual QString ImageFileDialog() = 0;
    // Loads the file scaled to width x height into the 16-bit RGB buffer and
    // reports the file's own size: 0, or -2 null buffer, -7 size below 1,
    // -8 empty path, -1 not loadable.
    virtual int LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* buffer,
                                       int* fileWidth, int* fileHeight) = 0;
};

class CSelectivePainter : public QDialog, public IProject, public ISePa_Window
{
    Q_OBJECT

public:
    static const float fWINDOW_SCALE;             // 0.85
    static const QString STR_DIR_NAME;            // "SelectivePainter"
    static const QString ID_FILE_VERSION_MAJOR;   // "VersionMajor"
    static const QString ID_FILE_VERSION_MINOR;   // "VersionMinor"

    // `screen`: the screen size the window is measured on (empty: the
    // primary screen's geometry).
    CSelectivePainter(ISePa_PainterHost* host, QWidget* parent, QSize screen = QSize());
    ~CSelectivePainter() override;

    // Init, the modal dialog when it succeeded, Exit; the result of Init.
    bool Show();
    bool Init();
    void Exit();
    void Clear();
    void Update(unsigned int uiUpdateFlags);
    void CreateShortcuts(CShortcutHelper* helper);

    // ISePa_Window
    SSePa_Data& GetData() const override;
    Helper::SImageMetric GetSourceImage() const override;
    Helper::SImageMetric GetHDRImage() const override;
    CSePa_MaskContainer* GetMaskContainer() const override { return m_pMaskContainer; }
    CSePa_ImageContainer* GetImageContainer() const override { return m_pImageContainer; }
    CSePa_Painter* GetPainter() const override { return m_pPainter; }
    CSePa_BrushParam* GetBrushParam() const override;
    float GetMaskOpacity() const override;

    CSePa_CentralControls* GetCentralControls() const { return m_pCentralControls; }
    CSePa_PaintControls* GetPaintControls() const { return m_pPaintControls; }
    CSePa_MainControls* GetMainControls() const { return m_pMainControls; }
    CSePa_MaskOpacityControls* GetMaskOpacityControls() const { return m_pMaskOpacityControls; }
    CSePa_MaskControls* GetMaskControls() const { return m_pMaskControls; }
    CSePa_PageControls* GetPageControls() const { return m_pPageControls; }

    // The host's picture dialog and loader (empty, -2 without a host).
    QString ImageFileDialog();
    int LoadImageToRGB48Buffer(const QString& path, int width, int height, unsigned short* buffer, int* fileWidth,
                               int* fileHeight);

    // "<folder>/SelectivePainter.ini"
    QString SettingsFilepath(const QString& folder) const;
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;

    void RotateRight();
    void RotateLeft();
    void Flip();
    void Mirror();
    void Crop(const Helper::CRect& rect);
    // The message box "Critical Error"; clears the painter first when asked.
    void ProcessException(const std::exception& e, bool clear);

public slots:
    void reject() override;

private slots:
    void OnClose();
    void OnUpdate(quint32 uiUpdateFlags);

protected:
    void showEvent(QShowEvent* e) override;

private:
    template <class F>
    void Transform(F step);

    ISePa_PainterHost* m_pHost;
    int m_iWindowWidth = 0;
    int m_iWindowHeight = 0;
    CSePa_MaskContainer* m_pMaskContainer = nullptr;
    CSePa_ImageContainer* m_pImageContainer = nullptr;
    CSePa_Painter* m_pPainter = nullptr;
    CSePa_CentralControls* m_pCentralControls = nullptr;
    CSePa_PaintControls* m_pPaintControls = nullptr;
    CSePa_MainControls* m_pMainControls = nullptr;
    CSePa_MaskOpacityControls* m_pMaskOpacityControls = nullptr;
    CSePa_MaskControls* m_pMaskControls = nullptr;
    CSePa_PageControls* m_pPageControls = nullptr;
};
