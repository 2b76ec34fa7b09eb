// CTextureSelector: the modal chooser of a texture number. The
// post-processing dock opens it for a slider whose value is a texture
// number; it shows one engine-rendered thumbnail per texture of the slider's
// range in a grid sized to half the screen, frames the current texture and
// returns the texture whose thumbnail the user presses.
//
// The grid is the first of 17 fixed layouts (3 x 1 up to 10 x 5) that holds
// the range; a range of more than 50 textures offers its first 50. A texture
// slot the engine cannot draw (not loaded yet, unknown format) leaves its
// button disabled, without a picture, showing only its number; the following
// buttons still show the following texture numbers.
//
// The main window creates one selector with itself as parent and keeps it;
// each Show recomputes the grids for the screen, the range and the value, and
// each showing renders every thumbnail again into one reused buffer.
#pragma once

#include "services/TW_Helper.h"

#include <QDialog>
#include <QSize>

#include <cstdint>

class HDRSlider;
class QButtonGroup;
class QPushButton;
class QVBoxLayout;

// One candidate grid: columns (at most 10) by rows (at most 5) of square
// thumbnails of `side` pixels, each inside its button with `border` pixels
// around it. An empty grid has all four 0 and holds no thumbnail.
struct SGridData
{
    int m_iNumX = 0;
    int m_iNumY = 0;
    int m_iSide = 0;
    int m_iBorder = 0;

    // Columns and rows are cut to 10 and 5; the side is the smaller of the
    // cell width (maxSize width / columns - 2 x border) and the cell height
    // (likewise), in integer division. A cell below one pixel, or fewer than
    // one column or row, leaves the grid empty.
    void Set(int columns, int rows, int border, const QSize& maxSize);
    void Reset();

    int GetNumX() const { return m_iNumX; }
    int GetNumY() const { return m_iNumY; }
    int MaxThumbnails() const { return m_iNumX * m_iNumY; }
    QSize GetThumbnailSize() const { return QSize(m_iSide, m_iSide); }
    // The thumbnail with its border: the size of a button.
    QSize GetFrameSize() const { return QSize(m_iSide + 2 * m_iBorder, m_iSide + 2 * m_iBorder); }
    QSize GetGridSize() const;
};

class CTextureSelector : public QDialog
{
    Q_OBJECT

public:
    static constexpr int iGRIDS = 17;
    static constexpr int iCOLUMNS = 10;
    static constexpr int iROWS = 5;

    explicit CTextureSelector(QWidget* parent);
    ~CTextureSelector() override;

    // Runs the chooser for the slider's range and value; returns the chosen
    // texture, or the slider's value when the dialog was closed without a
    // choice or did not run (negative range or value).
    int Show(const HDRSlider* slider);

    // The grid table for the current maximum grid size.
    void SetupGrids();
    // The first grid holding at least `count` thumbnails; the last (16) when
    // none does.
    int GetGridIdx(int count) const;
    // The chosen grid; the last one for an index above 16.
    const SGridData& GetGridData() const;
    bool ParameterValid() const;
    // Every button hidden, without icon or text, disabled and out of the
    // group (id -1); the dialog shrinks to its content.
    void RemoveThumbnails();
    // Renders the thumbnails into the buttons, then centres the dialog on the
    // screen. Nothing when the parameters are not valid.
    void SetThumbnails();

    // For the window that shows the chooser and for tests.
    void SetMaxGridSize(const QSize& size) { m_MaxGridSize = size; }
    QSize GetMaxGridSize() const { return m_MaxGridSize; }
    // The range and value Show takes from its slider.
    void SetRange(int minimum, int maximum, int value);
    int GetValue() const { return m_iValue; }
    int GetGridIndex() const { return m_iGridIdx; }
    const SGridData& GetGrid(int index) const { return m_aGrids[index]; }
    QPushButton* GetButton(int row, int column) const { return m_apButtons[row][column]; }

public Q_SLOTS:
    void OnTextureSelected(int id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateGrid(QVBoxLayout* layout);
    // Frames the current texture's thumbnail: red outlines on the two
    // outermost rings, a dark one on the third.
    static void PaintSelectionFrame(uint32_t* pixels, int side);

    int m_iGridIdx = 0;
    QSize m_MaxGridSize;
    int m_iValue = -1;
    int m_iMinimum = -1;
    int m_iMaximum = -1;
    int m_iCount = 0;
    Helper::CGrowingBuffer<uint32_t> m_Thumbnail;
    SGridData m_aGrids[iGRIDS];
    QPushButton* m_apButtons[iROWS][iCOLUMNS] = {};
    QButtonGroup* m_pButtonGroup = nullptr;
};
