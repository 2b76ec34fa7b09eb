// HDRAlgorithmBrowser with its view and canvas (see hdralgorithmbrowser.h).
#include "operators/hdralgorithmbrowser.h"

#include "appwindows/ShortcutHelper.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_system.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcursor.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
float clampF(float v, float lo, float hi)
{
    // NaN fails both comparisons and is returned unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

// ---------------------------------------------------------------------------
// View and canvas

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Both positions start at the press, so the first drag step is measured from there and not
    // from an older move.
    m_PreviousPos = p;
    m_CurrentPos = p;
    m_bDragging = true;
    Q_EMIT mousePressed(p.x(), p.y());
}

void algorithmviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    m_CurrentPos = e->position().toPoint();
    if (m_bDragging)
    {
        // Previous minus current: a pull from x = 100 to 90 reports +10, which moves the view's
        // centre right, and the pictures follow the pointer to the left.
        Q_EMIT cursorDrag(m_PreviousPos.x() - m_CurrentPos.x(), m_PreviousPos.y() - m_CurrentPos.y());
        Q_EMIT mousePressed(m_CurrentPos.x(), m_CurrentPos.y());
    }
    // Updated without a button held as well, so the step never spans more than one move event.
    m_PreviousPos = m_CurrentPos;
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    Q_UNUSED(e);
    m_bDragging = false;
}

void algorithmviewQScrollArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt delivers the second press of a double click here and not to mousePressEvent, so it starts
    // no drag.
    m_CurrentPos = e->position().toPoint();
    Q_EMIT doubleClick();
}

void algorithmviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    // The wheel is ignored while the left button is held, so a drag is not zoomed under way. The
    // base class is not called, hence nothing scrolls.
    if (!(e->buttons() & Qt::LeftButton))
        Q_EMIT wheelZoom(e->angleDelta().y());
}

void algorithmviewQLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    // Null until the first pixmap is set.
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    // Source mode replaces the widget's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRect(0, 0, width(), height()), shown, shown.rect());
}

// ---------------------------------------------------------------------------
// Sizes and tables

QSize HDRAlgorithmBrowser::GridFor(int n)
{
    // Rows run from the largest threshold down and the first match wins, so the order must be
    // kept. Each grid holds exactly as many cells as its range needs: 25 to 30 pictures get 6 x 5
    // = 30 cells, and 31 moves on to 8 x 5. The top row ends at 300 cells; pictures beyond that
    // would get no cell.
    static const struct
    {
        int from, columns, rows;
    } table[] = {{181, 25, 12}, {99, 20, 9}, {85, 14, 7}, {73, 12, 7}, {67, 12, 6}, {61, 11, 6},
                 {55, 10, 6},   {46, 9, 6},  {41, 9, 5},  {31, 8, 5},  {25, 6, 5},  {16, 6, 4},
                 {13, 5, 3},    {9, 4, 3},   {7, 4, 2}};
    for (const auto& row : table)
        if (n >= row.from)
            return QSize(row.columns, row.rows);
    return QSize(3, 2);
}

QSize HDRAlgorithmBrowser::ViewSizeForScreen(QSize screen)
{
    // The view is twice as wide as high, and both sides come from the screen's width; the height
    // only decides when to stop. A 1920 x 1080 screen takes the first step, 1632 x 816. A 5120 x
    // 1440 screen goes down to 55 %, 2816 x 1408. If no step fits, the last one, 10 %, is kept.
    int w = 0, h = 0;
    for (int i = 0; i < 16; ++i)
    {
        // 85 %, 80 %, ... 10 %, in whole percents so no step drifts.
        const double f = (double)(85 - 5 * i) / 100.0;
        w = (int)(f * (double)screen.width());
        h = (int)(0.5 * f * (double)screen.width());
        if (h < screen.height())
            break;
    }
    return QSize(std::max(1, w), std::max(1, h));
}

float HDRAlgorithmBrowser::SnapFrameInterval(float ms)
{
    // Rounds up to the next interval in the list, so a frame has at least the time measured for
    // it, up to 100 ms: 40 becomes 50, and 65 or more becomes 100.
    if (ms < 16.0f)
        return 16.66f;
    if (ms < 32.0f)
        return 33.33f;
    if (ms < 49.0f)
        return 50.0f;
    if (ms < 65.0f)
        return 66.66f;
    return 100.0f;
}

// ---------------------------------------------------------------------------
// Construction

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget* parent, QSize screen) : HDRInfoDialog(parent)
{
    // An empty size means the caller gave none; the primary screen is asked, and a fixed size
    // serves when that yields nothing.
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen.isEmpty())
        screen = QSize(1280, 1024);
    const QSize view = ViewSizeForScreen(screen);
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    // The canvas is allocated once; a failed allocation leaves it null and
    // the frames draw nothing.
    m_Canvas = QImage(m_iViewWidth, m_iViewHeight, QImage::Format_RGB32);
    for (float& g : m_afGrow)
        g = 0.05f;

    setWindowTitle(tr("Varianten-Browser"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    MainLayout()->addLayout(column);

    m_pView = new algorithmviewQScrollArea(this);
    column->addWidget(m_pView);
    m_pView->setAlignment(Qt::AlignCenter);
    // Moving and zooming happen in what calcView draws, not by scrolling, so the bars stay off.
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pView->setCursor(HDRCursor::OpenHand);
    // The hover frame needs moves without a pressed button, and Qt sends those only to widgets
    // that track the mouse. View, viewport and label lie over each other, so all three have it
    // set.
    m_pView->setMouseTracking(true);
    m_pView->viewport()->setMouseTracking(true);
    connect(m_pView, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pView, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pView, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pView, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);

    m_pCanvas = new algorithmviewQLabel(m_pView);
    // Same size as the view, so a pointer position in the view is also a position in the canvas.
    m_pCanvas->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pCanvas->setScaledContents(true);
    m_pCanvas->setMouseTracking(true);
    m_pView->setWidget(m_pCanvas);

    auto* row = new QHBoxLayout();
    column->addLayout(row);
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    m_pCloseButton->setFixedSize(136, 34);
    m_pCloseButton->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip VariantenBrowser schließen") +
                               QStringLiteral("</p></H3><p></p>"));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);
}

HDRAlgorithmBrowser::~HDRAlgorithmBrowser() = default;

void HDRAlgorithmBrowser::CreateShortcuts(CShortcutHelper* shortcuts)
{
    if (!shortcuts)
        return;
    using Slot = void (HDRAlgorithmBrowser::*)();
    // A row's index is also its index in m_apShortcuts.
    static const struct
    {
        const char* name;
        Slot slot;
    } table[9] = {{"zoomIn", &HDRAlgorithmBrowser::shortcutZoomIn},
                  {"zoomOut", &HDRAlgorithmBrowser::shortcutZoomOut},
                  {"moveLeft", &HDRAlgorithmBrowser::shortcutMoveLeft},
                  {"moveRight", &HDRAlgorithmBrowser::shortcutMoveRight},
                  {"moveUp", &HDRAlgorithmBrowser::shortcutMoveUp},
                  {"moveDown", &HDRAlgorithmBrowser::shortcutMoveDown},
                  {"toStart", &HDRAlgorithmBrowser::shortcutToStart},
                  {"toCenter", &HDRAlgorithmBrowser::shortcutToCenter},
                  {"select", &HDRAlgorithmBrowser::shortcutSelect}};
    shortcuts->SetCategory(QStringLiteral("HDRAlgorithmBrowser"));
    for (int i = 0; i < 9; ++i)
    {
        // A second call replaces the shortcuts. If the old ones stayed, Qt would find two for the
        // same key and report it as ambiguous instead of activating one.
        delete m_apShortcuts[i];
        m_apShortcuts[i] = shortcuts->CreateShortcut(this, QLatin1String(table[i].name), CShortcutHelper::eNONE);
        if (m_apShortcuts[i])
            connect(m_apShortcuts[i], &QShortcut::activated, this, table[i].slot);
    }
}

void HDRAlgorithmBrowser::SetImageBufferPointer(unsigned char* buffer, int n, int width, int height)
{
    // A null buffer or an index out of range changes nothing, so a slot cannot be emptied this
    // way.
    if (!buffer || n < 0 || n >= iMAX_IMAGES)
        return;
    // Only the pointer is kept. The buffer must hold RGB rows of width x 3 bytes without padding
    // and stay alive until done() clears the slots, because each frame reads it again.
    m_apImages[n] = buffer;
    m_aiWidths[n] = width;
    m_aiHeights[n] = height;
    // A new picture starts at 5 % of its size and grows in calcView.
    m_afGrow[n] = 0.05f;
}

void HDRAlgorithmBrowser::clearSlots()
{
    // The number of images and their names stay; a frame drawn afterwards would show placeholders.
    for (int i = 0; i < iMAX_IMAGES; ++i)
    {
        m_apImages[i] = nullptr;
        m_aiWidths[i] = 0;
        m_aiHeights[i] = 0;
        m_aDrawn[i] = QRect();
    }
}

void HDRAlgorithmBrowser::CloseControlled()
{
    // Set before reject() so that the opener can tell this from the -1 of a browser closed without
    // a choice; done() leaves the value alone.
    m_iSelectedImage = -2;
    reject();
}

void HDRAlgorithmBrowser::SetPixmap(const QPixmap& pixmap)
{
    // Lasts until the next frame puts its own pixmap in place.
    m_pCanvas->setPixmap(pixmap);
}

// ---------------------------------------------------------------------------
// Frames

void HDRAlgorithmBrowser::calcView()
{
    // Each frame covers a share of the remaining way, scaled by the frame time so that the speed
    // looks alike at every interval. At 50 ms the zoom covers a quarter and the centre 0.4. At 100
    // ms, the longest interval, the shares are 0.5 and 0.8, still below 1, so nothing overshoots.
    m_fZoom += (m_fZoomTarget - m_fZoom) * m_fSyncTime * 0.005f;
    m_fCenterX += (m_fCenterTargetX - m_fCenterX) * m_fSyncTime * 0.008f;
    m_fCenterY += (m_fCenterTargetY - m_fCenterY) * m_fSyncTime * 0.008f;
    if (m_Canvas.isNull())
        return;

    const int W = m_iViewWidth, H = m_iViewHeight;
    bool backgroundOk = false, borderOk = false;
    const QColor background = GUI::ThemeColor(QStringLiteral("STYLE_BACKGROUND+1"), QColor(46, 46, 46), &backgroundOk);
    const QColor border = GUI::ThemeColor(QStringLiteral("STYLE_BORDERCOLOR"), QColor(46, 46, 46), &borderOk);
    m_Canvas.fill(borderOk ? background : QColor(46, 46, 46));

    const QSize grid = GridFor(m_iNumImages);
    m_iColumns = grid.width();
    m_iRows = grid.height();
    // clampTargets uses these half cells as its limits, so they follow the grid of the last frame.
    m_fHalfCellWidth = 0.5f / (float)std::max(1, m_iColumns);
    m_fHalfCellHeight = 0.5f / (float)std::max(1, m_iRows);
    const int captionLeft = (int)(0.4f * (float)W);
    const int captionUp = (int)(0.05f * (float)H);
    const QSize captionBox((int)(0.8f * (float)W), (int)(0.1f * (float)H));
    const int cellWidth = W / m_iColumns;
    const int cellHeight = H / m_iRows;
    const QPoint pointer = m_pView->PointerPos();
    int hovered = -1;
    // Placeholders take the size of the thumbnail drawn last; before the
    // first one, that of a full-grown thumbnail filling its cell.
    int lastW = (int)(0.95f * (float)cellWidth * clampF(m_fZoom, 0.0f, 1.0f));
    int lastH = (int)(0.95f * (float)cellHeight * clampF(m_fZoom, 0.0f, 1.0f));

    QPainter painter(&m_Canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const int cells = m_iColumns * m_iRows;
    for (int i = 0; i < cells; ++i)
    {
        // Emptied first, so only pictures really drawn in this frame keep a rectangle. The grid
        // may have more cells than there are slots.
        if (i < iMAX_IMAGES)
            m_aDrawn[i] = QRect();
        const int column = i % m_iColumns, row = i / m_iColumns;
        // The cell's centre as a fraction of the whole sheet, taken relative to the view's centre,
        // zoomed, and put back around the middle of the view. With W = 1600, four columns, zoom 2
        // and centre 0.5, column 0 gives 0.5 + 2 x (0.125 - 0.5) = -0.25, so x = -400, left of the
        // view.
        const float x = (float)W * (0.5f + m_fZoom * (((float)column + 0.5f) / (float)m_iColumns - m_fCenterX));
        const float y = (float)H * (0.5f + m_fZoom * (((float)row + 0.5f) / (float)m_iRows - m_fCenterY));

        const bool hasPicture = i < m_iNumImages && i < iMAX_IMAGES && m_apImages[i] && m_aiWidths[i] > 0 &&
                                m_aiHeights[i] > 0;
        if (hasPicture)
        {
            // This QImage wraps the caller's buffer without copying. The row length is passed
            // because QImage would otherwise expect rows padded to four bytes.
            const QImage picture(m_apImages[i], m_aiWidths[i], m_aiHeights[i], m_aiWidths[i] * 3,
                                 QImage::Format_RGB888);
            if (!picture.isNull())
            {
                const float s = std::min((float)cellWidth / (float)picture.width(),
                                         (float)cellHeight / (float)picture.height());
                // The zoom at which fit reaches 1 and the picture shows at its own pixel size. An
                // 800 x 400 picture in a 400 x 200 cell has s = 0.5, so the limit is about 2.1.
                // The last picture in slot order sets it for the whole browser.
                if (s > 0.0f)
                    m_fMaxZoom = 1.0f / (0.95f * s);
                const float fit = clampF(0.95f * s * m_fZoom, 0.0f, 1.0f);
                const float n = (float)m_iNumImages;
                float& g = m_afGrow[i];
                // Later slots grow more slowly, so the sheet fills from the start. At 50 ms slot 0
                // gains 0.1 per frame and is full-grown after ten frames; the last of 16 gains
                // about 0.057. Since i is below n here, the base of the power stays positive.
                g = clampF(g + 0.002f * m_fSyncTime * std::pow((n - (float)i) / n, 0.2f), 0.05f, 1.0f);
                const int w = (int)((float)picture.width() * g * fit);
                const int h = (int)((float)picture.height() * g * fit);
                lastW = w;
                lastH = h;
                const int left = (int)(x - 0.5f * (float)w), right = (int)(x + 0.5f * (float)w);
                const int top = (int)(y - 0.5f * (float)h), bottom = (int)(y + 0.5f * (float)h);
                // The right and bottom edges do not count, so two thumbnails that touch are never
                // both under the pointer.
                const bool hover =
                    pointer.x() >= left && pointer.x() < right && pointer.y() >= top && pointer.y() < bottom;
                if (hover)
                    hovered = i;
                // Outside the view nothing is drawn and m_aDrawn stays empty, but the size is
                // already noted for the placeholders.
                if (right < 0 || left > W || bottom < 0 || top > H)
                    continue;
                const QRect target(left, top, w, h);
                m_aDrawn[i] = target;
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setOpacity(1.0);
                painter.drawImage(target, picture);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                // The cap limits the width's share of the caption size. Hovering therefore
                // enlarges the text only for thumbnails at least 910 pixels wide, where w / 70
                // exceeds 12.
                int cap = 12;
                qreal captionOpacity = 0.5;
                if (hover)
                {
                    painter.setOpacity(0.5);
                    painter.setPen(QColor(255, 255, 255));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(target);
                    cap = 14;
                    captionOpacity = 1.0;
                }
                const QString caption = i < m_ImageNames.size() ? m_ImageNames[i] : QString();
                if (!caption.isEmpty())
                {
                    QFont font(QStringLiteral("Arial"));
                    font.setStyleStrategy(QFont::NoAntialias);
                    // With W = 1632 and a thumbnail 300 wide: 6.8 + 4, cut to 10 points.
                    font.setPointSize(std::max(1, (int)((float)W / 240.0f + (float)std::min(cap, w / 70))));
                    painter.setFont(font);
                    painter.setOpacity(captionOpacity);
                    const QRect box(QPoint((int)x - captionLeft, (int)(y - 0.45f * (float)h) - captionUp),
                                    captionBox);
                    // The dark copy, shifted by two pixels, goes first and forms a shadow that
                    // keeps the white text readable on bright pictures.
                    painter.setPen(QColor(16, 16, 16));
                    painter.drawText(box.translated(2, 2), Qt::AlignCenter, caption);
                    painter.setPen(QColor(255, 255, 255));
                    painter.drawText(box, Qt::AlignCenter, caption);
                }
                continue;
            }
        }
        // A placeholder.
        const QRect box((int)(x - 0.5f * (float)lastW), (int)(y - 0.5f * (float)lastH), lastW, lastH);
        // Also reached when QImage rejects the buffer, so such a slot looks like an empty one.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(0.1);
        painter.fillRect(box, QColor(0, 0, 0));
        painter.setOpacity(1.0);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    // The painter must let go of the canvas before the pixmap is made from it.
    painter.end();
    // Becomes -1 when the pointer is over no picture; shortcutSelect relies on that.
    m_iHoverImage = hovered;

    HDRPixmapCreator creator(&m_Canvas);
    // If no pixmap could be made, the previous frame stays on screen.
    if (!creator.m_Pixmap.isNull())
        m_pCanvas->setPixmap(creator.m_Pixmap);
}

void HDRAlgorithmBrowser::showEvent(QShowEvent* e)
{
    // The window system showing the open browser again starts nothing afresh.
    if (e->spontaneous() && m_pTimer)
    {
        HDRInfoDialog::showEvent(e);
        return;
    }
    m_iHoverImage = -1;
    m_iSelectedImage = -1;
    // Stands in until the first frame with a picture works out the real limit.
    m_fMaxZoom = 2.2f;
    m_fZoomTarget = m_fZoom = 1.0f;
    m_fCenterTargetX = m_fCenterX = 0.5f;
    m_fCenterTargetY = m_fCenterY = 0.5f;

    // One frame goes untimed ahead of the five measured ones, which keeps first-time costs out of
    // the average.
    calcView();
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
    {
        const double start = RV_UI_GetActualTime();
        calcView();
        sum += RV_UI_CalcTimeDifference(start);
    }
    // The mean plus half as much again, as room for other work: five frames taking 100 ms in all
    // give 30, which snaps to 33.33.
    const float measured = (float)(sum / 5.0 * 1.5);
    m_fSyncTime = SnapFrameInterval(measured);
    RV_Diag(RV_DIAG_INFO, "Synctime %f to %f\n", (double)measured, (double)m_fSyncTime);

    // A second show event while open (the application hidden and shown
    // again) keeps the running timer.
    if (!m_pTimer)
    {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &HDRAlgorithmBrowser::calcView);
        // The timer takes whole milliseconds (33 for 33.33), while the easing goes on using the
        // unrounded value.
        m_pTimer->start((int)m_fSyncTime);
    }
    HDRInfoDialog::showEvent(e);
}

void HDRAlgorithmBrowser::done(int r)
{
    // The timer goes first, so no frame can run on the emptied slots. The next opening then
    // creates a new one with a freshly measured interval.
    delete m_pTimer;
    m_pTimer = nullptr;
    // The opener releases its pictures after exec(): no slot may keep them.
    clearSlots();
    m_iHoverImage = -1;
    HDRInfoDialog::done(r);
}

// ---------------------------------------------------------------------------
// Navigation and choosing

void HDRAlgorithmBrowser::clampTargets()
{
    // A picture smaller than its cell gives a limit below 1; the inner max keeps the range valid
    // then.
    m_fZoomTarget = clampF(m_fZoomTarget, 1.0f, std::max(1.0f, m_fMaxZoom));
    // The view's centre can go no further than the middle of the outermost cells: 0.125 to 0.875
    // with four columns.
    m_fCenterTargetX = clampF(m_fCenterTargetX, m_fHalfCellWidth, 1.0f - m_fHalfCellWidth);
    m_fCenterTargetY = clampF(m_fCenterTargetY, m_fHalfCellHeight, 1.0f - m_fHalfCellHeight);
}

void HDRAlgorithmBrowser::exitClicked()
{
    close();
}

void HDRAlgorithmBrowser::doubleClick()
{
    shortcutSelect();
}

void HDRAlgorithmBrowser::shortcutSelect()
{
    // With nothing under the pointer this stores -1 and the browser stays open. Otherwise the slot
    // index outlives done(), which resets only the hover.
    m_iSelectedImage = m_iHoverImage;
    if (m_iSelectedImage >= 0)
        accept();
}

void HDRAlgorithmBrowser::wheelZoom(qint32 iDelta)
{
    // A usual wheel notch of 120 adds 0.6 at 50 ms per frame and about 0.2 at 16.66 ms.
    m_fZoomTarget += (float)iDelta * m_fSyncTime * 0.0001f;
    clampTargets();
}

void HDRAlgorithmBrowser::cursorDrag(qint32 iDeltaX, qint32 iDeltaY)
{
    // View width times zoom is the sheet's width in pixels, so the sheet moves as far as the
    // pointer did: 160 pixels in a view 1600 wide at zoom 2 shift the centre by 0.05.
    const float zoom = m_fZoom > 0.0f ? m_fZoom : 1.0f;
    m_fCenterTargetX += (float)iDeltaX / ((float)m_iViewWidth * zoom);
    m_fCenterTargetY += (float)iDeltaY / ((float)m_iViewHeight * zoom);
    clampTargets();
}

void HDRAlgorithmBrowser::mousePressed(qint32 x, qint32 y)
{
    // A press alone has no effect; choosing takes a double click or the shortcut.
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void HDRAlgorithmBrowser::shortcutZoomIn()
{
    // Half the zoom range per step, so two steps lead from 1 to the limit: 1, 2, 3 when the limit
    // is 3.
    m_fZoomTarget += 0.5f * (m_fMaxZoom - 1.0f);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutZoomOut()
{
    m_fZoomTarget -= 0.5f * (m_fMaxZoom - 1.0f);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveLeft()
{
    // One column per step. With four columns, two steps from the middle would reach 0, and the
    // clamp holds the centre at 0.125.
    m_fCenterTargetX -= 1.0f / (float)std::max(1, m_iColumns);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveRight()
{
    m_fCenterTargetX += 1.0f / (float)std::max(1, m_iColumns);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveUp()
{
    m_fCenterTargetY -= 1.0f / (float)std::max(1, m_iRows);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutMoveDown()
{
    m_fCenterTargetY += 1.0f / (float)std::max(1, m_iRows);
    clampTargets();
}

void HDRAlgorithmBrowser::shortcutToStart()
{
    // These values lie within every range clampTargets allows, so no clamping is needed. Only the
    // targets are set; the frames glide there.
    m_fZoomTarget = 1.0f;
    m_fCenterTargetX = m_fCenterTargetY = 0.5f;
}

void HDRAlgorithmBrowser::shortcutToCenter()
{
    // The zoom is kept, unlike in shortcutToStart.
    m_fCenterTargetX = m_fCenterTargetY = 0.5f;
}
