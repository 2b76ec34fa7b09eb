/*
 * Runs a modal pick of one texture number and hands the result back through m_iValue. Show sizes
 * the candidate grids, takes the range and value from the slider and enters the dialog's event
 * loop; showEvent then fills the buttons, and a press on one stores its group id and ends the
 * loop. The buttons are created once and reused, so each filling first clears what the previous
 * one left. The grid table must be computed before the range is set, because the range picks its
 * grid from that table.
 */
#include "widgets/hdrtextureselector.h"

#include "engine/render/RV_sequenceviews.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrslider.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Columns x rows of the 17 grids, smallest first; every grid has a 5-pixel border.
constexpr int kGridLayouts[CTextureSelector::iGRIDS][2] = {
    {3, 1}, {4, 1}, {6, 1}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {6, 3}, {7, 3},
    {6, 4}, {7, 4}, {6, 5}, {8, 4}, {9, 4}, {8, 5}, {9, 5}, {10, 5}};
constexpr int kBorder = 5;

constexpr uint32_t kFrameRed = 0xFFFF0000u;
// Both frame colours carry full alpha, because they are written straight into ARGB32 pixels.
constexpr uint32_t kFrameDark = 0xFF2E2E2Eu;  // rgb(46, 46, 46)

QRect defaultScreenGeometry()
{
    // Without a primary screen the rectangle is empty, so each grid computed from it is empty too
    // and the dialog would show no buttons.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
}  // namespace

// ---------------------------------------------------------------------------
// SGridData
// ---------------------------------------------------------------------------

void SGridData::Set(int columns, int rows, int border, const QSize& maxSize)
{
    // Resetting first means that each early return below leaves an empty grid, not the numbers of
    // an earlier screen size.
    Reset();
    columns = std::min(columns, (int)CTextureSelector::iCOLUMNS);
    rows = std::min(rows, (int)CTextureSelector::iROWS);
    if (columns < 1 || rows < 1)
        return;
    // For a 960 x 540 area and the 10 x 5 grid with border 5, the width gives 960 / 10 - 10 = 86
    // and the height 540 / 5 - 10 = 98, so the side becomes 86.
    const int cellWidth = std::max(maxSize.width() / columns - 2 * border, 0);
    const int cellHeight = std::max(maxSize.height() / rows - 2 * border, 0);
    if (cellWidth < 1 || cellHeight < 1)
        return;
    m_iNumX = columns;
    m_iNumY = rows;
    m_iSide = std::min(cellWidth, cellHeight);
    m_iBorder = border;
}

void SGridData::Reset()
{
    m_iNumX = m_iNumY = m_iSide = m_iBorder = 0;
}

QSize SGridData::GetGridSize() const
{
    // Continuing that example, a frame is 86 + 10 = 96 pixels, which makes the grid 960 x 480; it
    // stays within the maximum size because the side was taken from the tighter direction.
    const QSize frame = GetFrameSize();
    return QSize(m_iNumX * frame.width(), m_iNumY * frame.height());
}

// ---------------------------------------------------------------------------
// CTextureSelector
// ---------------------------------------------------------------------------

CTextureSelector::CTextureSelector(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Texture Selector"));
    setWindowModality(Qt::WindowModal);
    setWindowOpacity(1.0);
    auto* layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    CreateGrid(layout);
    // Negative values make ParameterValid fail, so showing the dialog before a range is set
    // renders nothing.
    m_iMinimum = m_iMaximum = m_iValue = -1;
    m_iCount = 0;
}

CTextureSelector::~CTextureSelector() = default;

void CTextureSelector::CreateGrid(QVBoxLayout* layout)
{
    auto* grid = new QGridLayout();
    GUI::AdjustLayout(grid);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(grid);

    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(false);
    // The press, not the release, makes the choice, and the id that arrives is the texture number
    // given to addButton.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CTextureSelector::OnTextureSelected);
    for (int row = 0; row < iROWS; ++row)
    {
        for (int column = 0; column < iCOLUMNS; ++column)
        {
            // The dialog owns the buttons as their parent; m_apButtons only refers to them by grid
            // position.
            auto* button = new QPushButton(this);
            button->hide();
            button->setEnabled(false);
            grid->addWidget(button, row, column);
            m_apButtons[row][column] = button;
        }
    }
    // A button joins the group with its texture number once it shows a
    // thumbnail (SetThumbnails); until then it has no id and sends nothing.
}

void CTextureSelector::SetRange(int minimum, int maximum, int value)
{
    m_iMinimum = minimum;
    m_iMaximum = maximum;
    m_iCount = maximum - minimum + 1;
    m_iValue = value;
    // Reads m_aGrids, so SetupGrids has to run first; on an unfilled table no grid holds a
    // positive count and the last index results.
    m_iGridIdx = GetGridIdx(m_iCount);
}

int CTextureSelector::Show(const HDRSlider* slider)
{
    if (!slider)
        return -1;
    const QRect screen = defaultScreenGeometry();
    m_MaxGridSize = QSize(screen.width() / 2, screen.height() / 2);
    SetupGrids();
    SetRange(slider->minimum(), slider->maximum(), slider->GetValueInt());
    // m_iValue already holds the slider's value here, so closing the dialog without a press
    // returns it unchanged.
    if (ParameterValid())
        exec();
    return m_iValue;
}

void CTextureSelector::OnTextureSelected(int id)
{
    m_iValue = id;
    accept();
}

void CTextureSelector::showEvent(QShowEvent* e)
{
    // Filling before the base class handles the event gives the dialog its final size and position
    // first.
    SetThumbnails();
    setFocus();
    QDialog::showEvent(e);
}

void CTextureSelector::SetupGrids()
{
    for (int i = 0; i < iGRIDS; ++i)
        m_aGrids[i].Set(kGridLayouts[i][0], kGridLayouts[i][1], kBorder, m_MaxGridSize);
}

int CTextureSelector::GetGridIdx(int count) const
{
    for (int i = 0; i < iGRIDS; ++i)
    {
        // The table grows in capacity, so the first match is the smallest that fits: 9 textures
        // skip 3, 4, 6 and 8 and take index 4 (5 x 2). Empty grids hold 0 and are passed over for
        // any positive count.
        if (m_aGrids[i].MaxThumbnails() >= count)
            return i;
    }
    return iGRIDS - 1;
}

const SGridData& CTextureSelector::GetGridData() const
{
    return m_aGrids[std::min(std::max(m_iGridIdx, 0), iGRIDS - 1)];
}

bool CTextureSelector::ParameterValid() const
{
    // The count test rejects a maximum below the minimum. The value is not checked against the
    // range; one outside it simply leaves no thumbnail framed.
    return m_iMinimum >= 0 && m_iMaximum >= 0 && m_iCount >= 1 && m_iValue >= 0 && m_iGridIdx < iGRIDS;
}

void CTextureSelector::RemoveThumbnails()
{
    for (auto& row : m_apButtons)
    {
        for (QPushButton* button : row)
        {
            button->hide();
            button->setIcon(QIcon());
            button->setText(QString());
            button->setEnabled(false);
            // Leaving the group drops the old texture number, so a button that stays without a
            // picture in the next filling cannot report it.
            m_pButtonGroup->removeButton(button);
        }
    }
    adjustSize();
}

void CTextureSelector::PaintSelectionFrame(uint32_t* pixels, int side)
{
    const auto ring = [pixels, side](int inset, uint32_t colour) {
        // A ring runs from inset to last on both axes. With side 4 and inset 2, last is 1, so the
        // ring no longer fits and is skipped, which keeps the writes inside the buffer.
        const int last = side - 1 - inset;
        if (last < inset)
            return;
        for (int i = inset; i <= last; ++i)
        {
            pixels[(size_t)inset * side + i] = colour;
            pixels[(size_t)last * side + i] = colour;
            pixels[(size_t)i * side + inset] = colour;
            pixels[(size_t)i * side + last] = colour;
        }
    };
    ring(0, kFrameRed);
    ring(1, kFrameRed);
    ring(2, kFrameDark);
}

void CTextureSelector::SetThumbnails()
{
    if (!ParameterValid())
        return;
    RemoveThumbnails();
    const SGridData& grid = GetGridData();
    const int side = grid.GetThumbnailSize().width();
    // One buffer of side x side pixels serves all thumbnails in turn. If the side is 0 or the
    // buffer cannot grow, pixels is null and each texture falls back to its number.
    uint32_t* pixels = side > 0 && m_Thumbnail.Grow((unsigned int)(side * side)) ? m_Thumbnail.Get() : nullptr;

    int texture = m_iMinimum;
    for (int row = 0; row < grid.GetNumY(); ++row)
    {
        for (int column = 0; column < grid.GetNumX(); ++column)
        {
            QPushButton* button = m_apButtons[row][column];
            button->setFixedSize(grid.GetFrameSize());
            button->setIconSize(grid.GetThumbnailSize());
            button->show();
            // Cells past the end of the range stay visible but blank and disabled: 9 textures in a
            // 5 x 2 grid leave the tenth cell like this.
            if (texture > m_iMaximum)
                continue;
            if (!pixels || RV_UI_previewTextureView(side, side, pixels, texture) != 1)
            {
                // Not loaded or not drawable: the number alone, disabled.
                button->setText(QString::number(texture));
                // The number advances even when drawing fails, which keeps position and texture
                // number in step.
                ++texture;
                continue;
            }
            // The image wraps the buffer without copying it, at 4 bytes per pixel, so the frame
            // painted below still appears in it. The pixmap has to be made before the next pass
            // renders over the same pixels.
            QImage image(reinterpret_cast<uchar*>(pixels), side, side, side * 4, QImage::Format_ARGB32);
            if (texture == m_iValue)
                PaintSelectionFrame(pixels, side);
            HDRPixmapCreator creator(&image);
            button->setIcon(QIcon(creator.m_Pixmap));
            button->setEnabled(true);
            // Joining the group under the texture number is what makes a press reach
            // OnTextureSelected.
            m_pButtonGroup->addButton(button, texture);
            ++texture;
        }
    }

    // The size must be settled before centring, since move uses width() and height().
    adjustSize();
    const QRect screen = defaultScreenGeometry();
    // QRect::right() is left + width - 1. On a 1920-pixel-wide screen the centre is 1919 / 2 =
    // 959, and a dialog 960 wide starts at 959 - 479 = 480.
    const int centreX = (screen.left() + screen.right()) / 2;
    const int centreY = (screen.top() + screen.bottom()) / 2;
    move(centreX - (width() - 1) / 2, centreY - (height() - 1) / 2);
}
