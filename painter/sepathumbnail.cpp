// The selective painter's thumbnails and texture selector (see sepathumbnail.h).
#include "painter/sepathumbnail.h"

#include "engine/core/RV_zoom.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_sequenceviews.h"
#include "services/hdrpixmapcreator.h"

#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <vector>

namespace
{
constexpr int iMIN_SIDE = 20;
// The smallest icon is 20 - 10 = 10 pixels, just above iMIN_ICON_SIDE, so a button at minimum size
// still draws its content.
constexpr int iICON_INSET = 10;
constexpr int iMIN_ICON_SIDE = 9;  // icons of this side or less are not drawn
constexpr int iGRID_SPACING = 18;

void setIconFromImage(QPushButton* button, const QImage& image)
{
    HDRPixmapCreator creator(&image);
    button->setIcon(QIcon(creator.m_Pixmap));
}
}  // namespace

// m_eIcon starts as eICON_NONE, so the button stays blank until the first Set() or Clear(), even
// when a checkerboard was asked for.
CSePa_Thumbnail::CSePa_Thumbnail(bool checkerboard, QWidget* parent) : QPushButton(parent), m_bCheckerboard(checkerboard)
{
    m_IconParam.Clear();
    SetFixedSize(Helper::CSize(iMIN_SIDE, iMIN_SIDE));
}

void CSePa_Thumbnail::SetFixedSize(const Helper::CSize& size)
{
    if (size.Width() < 1 || size.Height() < 1)
        return;
    const int w = qMax(size.Width(), iMIN_SIDE);
    const int h = qMax(size.Height(), iMIN_SIDE);
    setFixedSize(w, h);
    setIconSize(QSize(w - iICON_INSET, h - iICON_INSET));
    // Forgetting what is shown forces SetIcon() to draw the unchanged content again at the new
    // size.
    m_eIconShown = eICON_NONE;
    SetIcon();
}

void CSePa_Thumbnail::Set(int textureIdx, bool selected)
{
    if (textureIdx < 0)
    {
        Clear();
        return;
    }
    // The new content starts from a cleared state, so a picture reference held before is dropped.
    // The selection is part of the comparison, so changing only that draws the icon again.
    const SIconParam wanted(textureIdx, selected);
    if (wanted == m_IconParam)
        return;
    m_IconParam = wanted;
    m_eIcon = eICON_TEXTURE;
    m_eIconShown = eICON_NONE;
    SetIcon();
}

// Only the reference is kept, and a later SetFixedSize() reads the pixels again. The buffer must
// stay alive until other content is set or Clear() is called.
void CSePa_Thumbnail::Set(const Helper::SImageMetric& image)
{
    if (!image.IsValid())
    {
        Clear();
        return;
    }
    const SIconParam wanted(image);
    if (wanted == m_IconParam)
        return;
    m_IconParam = wanted;
    m_eIcon = eICON_IMAGE;
    m_eIconShown = eICON_NONE;
    SetIcon();
}

// Emptying m_IconParam makes the next Set() count as a change even for the same buffer or slot. An
// icon that is already empty or a checkerboard is not drawn again.
void CSePa_Thumbnail::Clear()
{
    m_IconParam.Clear();
    m_eIcon = m_bCheckerboard ? eICON_CHECKERBOARD : eICON_EMPTY;
    SetIcon();
}

// Draws what m_eIcon asks for unless it is already shown. Callers whose content or size changed
// while the kind stayed the same must first set m_eIconShown to eICON_NONE.
void CSePa_Thumbnail::SetIcon()
{
    if (m_eIconShown == m_eIcon)
        return;
    switch (m_eIcon)
    {
    case eICON_EMPTY:
        if (!icon().isNull())
            setIcon(QIcon());
        break;
    case eICON_CHECKERBOARD:
        SetCheckerboard();
        break;
    case eICON_IMAGE:
        SetImage();
        break;
    case eICON_TEXTURE:
        SetTexture();
        break;
    default:
        break;
    }
    // Recorded even when the draw method returned early, so a texture slot without data is not
    // tried again until the content or the size changes.
    m_eIconShown = m_eIcon;
}

void CSePa_Thumbnail::SetCheckerboard()
{
    const QSize size = iconSize();
    if (size.width() <= iMIN_ICON_SIDE || size.height() <= iMIN_ICON_SIDE)
        return;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(88, 88, 88));
    // The longer side is split into eight, which keeps the cells square. An icon of 100 x 60 gets
    // cells of 12.5, and the rows below 60 are clipped.
    const float cell = (float)qMax(size.width(), size.height()) * 0.125f;
    {
        // The inner block ends the painter before the image is turned into an icon.
        QPainter p(&image);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
            {
                // Cells with an even sum keep the dark fill, so the top left cell is dark.
                if ((r + c) % 2 == 0)
                    continue;
                // The last column and row are one pixel larger, so that fractional cell sizes
                // leave no dark line at the far edges.
                const QRectF rect((float)c * cell, (float)r * cell, cell + (c == 7 ? 1.0f : 0.0f),
                                  cell + (r == 7 ? 1.0f : 0.0f));
                p.fillRect(rect, QColor(168, 168, 168));
            }
    }
    setIconFromImage(this, image);
}

void CSePa_Thumbnail::SetTexture()
{
    const QSize size = iconSize();
    if (size.width() <= iMIN_ICON_SIDE || size.height() <= iMIN_ICON_SIDE || m_IconParam.iTextureIdx < 0)
        return;
    // ARGB32 rows are 4 * width bytes without padding, so the engine can write the image as one
    // continuous array.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A result other than 1 leaves the button's icon as it was.
    if (RV_UI_previewTextureView(size.width(), size.height(), reinterpret_cast<uint32_t*>(image.bits()),
                                 m_IconParam.iTextureIdx) != 1)
        return;
    if (m_IconParam.bSelected)
    {
        QPainter p(&image);
        // Three nested outlines: two red, then a dark one that sets the red off from the texture.
        // Each starts one pixel further in and is two pixels smaller. At 100 pixels they cover 0
        // to 99, 1 to 98 and 2 to 97.
        p.setPen(QColor(Qt::red));
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        p.drawRect(1, 1, size.width() - 3, size.height() - 3);
        p.setPen(QColor(46, 46, 46));
        p.drawRect(2, 2, size.width() - 5, size.height() - 5);
    }
    setIconFromImage(this, image);
}

void CSePa_Thumbnail::SetImage()
{
    const QSize size = iconSize();
    const Helper::SImageMetric& source = m_IconParam.Image;
    if (size.width() <= iMIN_ICON_SIDE || size.height() <= iMIN_ICON_SIDE || !source.IsValid())
        return;
    const QSize fitted =
        Helper::MathAdjustAspect(size, QSize(source.m_Size.Width(), source.m_Size.Height()));
    // A picture so thin that one side of its icon rounds to nothing keeps
    // the previous icon.
    if (fitted.width() < 1 || fitted.height() < 1)
        return;
    const int w = fitted.width(), h = fitted.height();
    // The engine scales in 16 bits per channel, so a temporary buffer takes the result before it
    // is reduced to 8 bits for the icon.
    std::vector<uint16_t> scaled((size_t)w * (size_t)h * 3u);
    RV_MT_zoomPreviewPicture(source.m_pBuffer, scaled.data(), (float)w, (float)h, (float)w,
                             (float)source.m_Size.Width(), (float)source.m_Size.Height(), 0.0f, 0.0f,
                             (float)source.m_Size.Width(), (float)source.m_Size.Height());
    QImage image(w, h, QImage::Format_ARGB32);
    RV_UI_ConvertRGB48toARGB8888(w, h, scaled.data(), reinterpret_cast<uint32_t*>(image.bits()));
    setIconFromImage(this, image);
}

// ---------------------------------------------------------------------------

CSePa_Selector::CSePa_Selector(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The layout must exist before CreateGrid(), which adds the grid through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(iGRID_SPACING, iGRID_SPACING, iGRID_SPACING, iGRID_SPACING);
    CreateGrid();
}

void CSePa_Selector::CreateGrid()
{
    if (m_iRows < 1 || m_iColumns < 1)
        return;
    // Created without a parent; adding it to the layout makes the selector its owner.
    auto* inner = new QWidget;
    // The maximum policy stops the grid from growing beyond its size hint, so spare room goes
    // around it.
    inner->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout()->addWidget(inner);
    layout()->setAlignment(inner, Qt::AlignCenter);
    auto* grid = new QGridLayout(inner);
    grid->setSpacing(iGRID_SPACING);

    // Owned by the selector so that it goes with it.
    auto* mapper = new QSignalMapper(this);
    connect(mapper, &QSignalMapper::mappedInt, this, &CSePa_Selector::OnThumbnailSelected);
    m_Thumbnails.clear();
    for (int r = 0; r < m_iRows; ++r)
        for (int c = 0; c < m_iColumns; ++c)
        {
            auto* thumbnail = new CSePa_Thumbnail(false, nullptr);
            // Indices run row by row. Row 2, column 3 is index 2 * 8 + 3 = 19, which Init() gives
            // slot 819.
            const int index = (int)m_Thumbnails.size();
            m_Thumbnails.append(thumbnail);
            mapper->setMapping(thumbnail, index);
            // The overload without arguments finds the button through sender() and looks up its
            // index in the mapping above.
            connect(thumbnail, &QPushButton::released, mapper, qOverload<>(&QSignalMapper::map));
            grid->addWidget(thumbnail, r, c);
        }
}

void CSePa_Selector::ResizeGrid()
{
    const QRect k = contentsRect();
    if (k.isEmpty() || m_iRows < 1 || m_iColumns < 1)
        return;
    // For contents of 800 x 640 the side is min(100, 80) - 18 = 62. SetFixedSize() raises sides
    // below 20.
    const int side = qMin(k.width() / m_iColumns, k.height() / m_iRows) - iGRID_SPACING;
    if (side < 1)
        return;
    for (CSePa_Thumbnail* thumbnail : m_Thumbnails)
        thumbnail->SetFixedSize(Helper::CSize(side, side));
}

// Must be called before the thumbnails show anything. A selected slot outside the range simply
// leaves all of them without a frame.
void CSePa_Selector::Init(int selectedTextureIdx)
{
    for (int i = 0; i < (int)m_Thumbnails.size(); ++i)
    {
        const int slot = iFIRST_SLOT + i;
        CSePa_Thumbnail* thumbnail = m_Thumbnails[i];
        // The 64 thumbnails use up the slots exactly, index 63 being slot 863. A larger grid would
        // leave the extra ones empty and disabled.
        if (slot < iSLOT_END)
        {
            thumbnail->Set(slot, slot == selectedTextureIdx);
            thumbnail->setEnabled(true);
        }
        else
        {
            thumbnail->Clear();
            thumbnail->setEnabled(false);
        }
    }
}

// The slot is emitted before SigClose, so a directly connected receiver has the choice before the
// selector closes.
void CSePa_Selector::OnThumbnailSelected(int iIdx)
{
    if (iIdx >= 0 && iIdx < (int)m_Thumbnails.size())
        emit SigTextureSelected(m_Thumbnails[iIdx]->Content().iTextureIdx);
    emit SigClose();
}

void CSePa_Selector::resizeEvent(QResizeEvent* e)
{
    ResizeGrid();
    QWidget::resizeEvent(e);
}
