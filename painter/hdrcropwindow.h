// CCropWindow: the modal dialog in which the user chooses the part of the
// picture to keep. It shows the current result of its host (fitted into a
// view of 60 % of the screen, everything outside the selection dimmed by the
// engine), lets the user drag a selection over it (CCropSelection) and
// returns an SCropResult.
//
// Two modes: the exposure-series mode (eEXPOSURE_SERIES; "Reset",
// "Übernehmen", "Abbrechen"; apply only while a selection exists) and the
// result mode (eRESULT; a row of caption controls — text, background box,
// size, position — and "Reset", "Speichern", "Abbrechen"; the caption is
// previewed inside the selection). The main window creates one of each
// ("crop_window", "crop_window_es"), resets both whenever the picture's
// geometry changes and crops the series with the record of an accepted
// series crop.
//
// The window owns its live record (caption fields, aspect, help lines; its
// selection fields stay at their defaults); the aspect and help-line slots
// have no control of their own and are reached through the meta-object
// interface. The host is IViewWindowHost (the current result buffer), found
// by casting the parent or given with SetHost; without one the view stays
// empty and only cancelling (and, in result mode, saving) remains.
//
// CCropLabel: the view; owns the selection, routes the mouse to it (each
// event re-renders through SigUpdate), paints preview, caption and selection.
// It must be a child of its CCropWindow (it reads the window's live record).
#pragma once

#include "model/cropdata.h"
#include "services/TW_Helper.h"
#include "widgets/GUI_BaseLabel.h"

#include <QDialog>
#include <QSize>

class CCropSelection;
class CCropWindow;
class IViewWindowHost;
class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class CCropLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    // Margin between the view's edge and the picture's drawing area.
    static constexpr int iMARGIN = 6;

    explicit CCropLabel(QWidget* parent);
    ~CCropLabel() override;

    // The selection restarts and the picture's frame is cleared.
    void Reset();
    // Places the selection's handles.
    void Update();
    // The picture's rectangle in the view from its place as fractions of the
    // view, inside the 6-pixel margin; the selection takes it as its frame
    // (only after a reset).
    void SetImageFrameRel(const Helper::SRangedRectRel& rel);
    Helper::SRangedRectRel GetSelectionRel() const;
    bool HasSelection() const;
    // The parent window's live record (a default record without one).
    const SCropData& GetCropData() const;
    // The caption of the record inside the rectangle (see DrawCropCaption).
    void DrawText(QPainter& painter, const Helper::SRangedRect<int>& rect, const SCropData& crop,
                  bool bPreview) const;

    CCropSelection* Selection() const { return m_pSelection; }
    const Helper::SRangedRect<int>& GetImageFrame() const { return m_ImageFrame; }

Q_SIGNALS:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool hasPicture() const;

    CCropSelection* m_pSelection = nullptr;
    Helper::SRangedRect<int> m_ImageFrame;
};

class CCropWindow : public QDialog
{
    Q_OBJECT

public:
    enum EMode
    {
        eRESULT = 0,
        eEXPOSURE_SERIES = 1
    };

    // `screen`: the screen size the view is measured on (empty: the default
    // screen's geometry). View = trunc(0.6 x screen) + 12 in each direction.
    CCropWindow(QWidget* parent, EMode mode, QSize screen = QSize());
    ~CCropWindow() override;

    // Runs the dialog modally. Cancelled (button, close button, Escape): a
    // cancelled default result. Accepted: the selection (bSelection and
    // RectRel, only when the selection differs from the whole picture) and
    // the live record's text, background, font, size, position and aspect;
    // never the help lines.
    SCropResult Show();
    // Back to the defaults: live record, selection, caption controls.
    void Reset();
    const SCropData& GetCropData() const { return m_CropData; }
    // The record's caption over the painter's whole device, without box (what
    // saving uses).
    void DrawText(QPainter& painter, const SCropData& crop) const;

    void SetHost(IViewWindowHost* host) { m_pHost = host; }
    EMode Mode() const { return m_eMode; }
    int ViewWidth() const { return m_iWidth; }
    int ViewHeight() const { return m_iHeight; }
    CCropLabel* View() const { return m_pLabel; }
    QLineEdit* SubTitleEdit() const { return m_pSubTitle; }
    QPushButton* BackgroundButton() const { return m_pBackground; }
    QPushButton* AcceptButton() const { return m_pAccept; }
    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QPushButton* ResetButton() const { return m_pReset; }
    QPushButton* PositionButton(int i) const { return (i >= 0 && i < 2) ? m_pPosition[i] : nullptr; }
    QPushButton* SizeButton(int i) const { return (i >= 0 && i < 3) ? m_pSize[i] : nullptr; }
    QWidget* TextControls() const { return m_pTextControls; }

public Q_SLOTS:
    void OnUpdate();
    // Aspect table: 0 free, 1 1:1, 2 2:1, 3 3:2, 4 4:3, 5 16:9, 6 1:2, 7 2:3,
    // any other free; the selection restarts.
    void OnAspectChanged(int iButtonId);
    // 0 none, 1 golden section, 2 thirds, any other none.
    void OnHelpLinesChanged(int iButtonId);
    void OnBackgroundChanged(bool bChecked);
    void OnSubTitleChanged(QString strSubTitle);
    // 0 small, 1 normal, 2 large; other ids change nothing.
    void OnSizeChanged(int iButtonId);
    // 0 bottom, 1 top; other ids change nothing.
    void OnPositionChanged(int iButtonId);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreateImage(QVBoxLayout* layout);
    void CreateImageControls(QVBoxLayout* layout);
    void CreateDialogControls(QVBoxLayout* layout);
    void CreateDialogControlsA(QHBoxLayout* layout);
    void CreateDialogControlsB(QHBoxLayout* layout);
    void SetDialogTitle();
    // Renders the preview of the host's current result with the selection.
    void Update();
    void UpdateDialogControls();
    bool isSeriesMode() const { return m_eMode == eEXPOSURE_SERIES; }

    EMode m_eMode;
    int m_iWidth = 0;
    int m_iHeight = 0;
    SCropData m_CropData;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
    IViewWindowHost* m_pHost = nullptr;
    CCropLabel* m_pLabel = nullptr;
    QLineEdit* m_pSubTitle = nullptr;
    QPushButton* m_pBackground = nullptr;
    QPushButton* m_pAccept = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pReset = nullptr;
    QPushButton* m_pPosition[2] = {};
    QPushButton* m_pSize[3] = {};
    QButtonGroup* m_pPositionGroup = nullptr;
    QButtonGroup* m_pSizeGroup = nullptr;
    QWidget* m_pTextControls = nullptr;
};
