// HDRHistoryView and its scroll area and picture label (see HDRhistoryview.h).
#include "views/HDRhistoryview.h"

#include "engine/core/RV_system.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrdialogservice.h"

#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Wraps a translated text in the heading markup the tooltips of this dialog share; the tags make
// Qt show it as rich text.
QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// The upper bound is applied first and the lower one last, so lo wins if hi is below lo. Callers
// pass std::max(max, 0) as hi because an empty list has a maximum of -1.
float clampf(float v, float lo, float hi)
{
    return std::max(lo, std::min(v, hi));
}

// Flushes after each line so that the text appears at once even when stdout is a pipe or a file.
void printLine(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}
}  // namespace

// ---------------------------------------------------------------------------
// historyviewQScrollArea and historyviewQLabel

void historyviewQScrollArea::mousePressEvent(QMouseEvent* e)
{
    // The press point becomes the previous position, so the first move afterwards reports its
    // distance from here and not from an older place.
    const QPoint p = e->position().toPoint();
    m_PreviousPos = p;
    m_bButtonHeld = true;
    Q_EMIT mousePressed(p.x(), p.y());
    QScrollArea::mousePressEvent(e);
}

// Runs for moves without a held button too, since mouse tracking is on. calcView() reads
// m_CurrentPos in each frame to find the picture under the mouse.
void historyviewQScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    m_CurrentPos = e->position().toPoint();
    if (m_bButtonHeld)
    {
        // The difference is old minus new, so pulling to the left gives a positive value and moves
        // on to later entries. cursorDrag goes out before mousePressed: inside the position bar
        // the absolute place set by the second signal replaces the relative step of the first.
        Q_EMIT cursorDrag(m_PreviousPos.x() - m_CurrentPos.x(), m_PreviousPos.y() - m_CurrentPos.y());
        Q_EMIT mousePressed(m_CurrentPos.x(), m_CurrentPos.y());
    }
    m_PreviousPos = m_CurrentPos;
    QScrollArea::mouseMoveEvent(e);
}

void historyviewQScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    m_bButtonHeld = false;
    QScrollArea::mouseReleaseEvent(e);
}

void historyviewQScrollArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    Q_EMIT doubleClick();
    QScrollArea::mouseDoubleClickEvent(e);
}

void historyviewQScrollArea::wheelEvent(QWheelEvent* e)
{
    // The base class is not called, so the wheel can't scroll the area itself. A turn with the
    // left button held is dropped.
    if (!(e->buttons() & Qt::LeftButton))
        Q_EMIT wheelZoom(e->angleDelta().y());
}

void historyviewQScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
}

// Draws the pixmap stretched over the whole label. Source mode copies the pixels without blending
// them with what was there, and a label without a pixmap paints nothing.
void historyviewQLabel::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), shown, shown.rect());
}

// ---------------------------------------------------------------------------
// HDRHistoryView

QSize HDRHistoryView::ViewSizeForScreen(QSize screen)
{
    // Starts at 85 % of the screen width with a height of half the width, and takes off 5 % of the
    // screen width until the height is below the screen's. 1920 x 1080 fits at once with 1632 x
    // 816; 1920 x 800 needs one more round, as 816 is too high, and ends near 1536 x 768.
    float f = 0.85f;
    int w = 0, h = 0;
    for (int i = 0; i < 16; ++i)
    {
        w = (int)(f * (float)screen.width());
        h = (int)(f * (float)screen.width() * 0.5f);
        if (h < screen.height())
            break;
        f -= 0.05f;
    }
    return QSize(w, h);
}

// Rounds a measured frame time in milliseconds up to a step of the 60 Hz raster, with some room
// below each step: 20 becomes 33.33, 40 becomes 50, and 65 or more becomes 100. The result is both
// the timer interval and the time base of the motion in calcView().
float HDRHistoryView::SnapInterval(float interval)
{
    if (interval < 16.0f)
        return 16.66f;
    if (interval < 32.0f)
        return 33.33f;
    if (interval < 49.0f)
        return 50.0f;
    if (interval < 65.0f)
        return 66.66f;
    return 100.0f;
}

HDRHistoryView::HDRHistoryView(QWidget* parent, QSize screen, const QString& historyFolder)
    : HDRInfoDialog(parent), m_vCache(iCACHE_SLOTS), m_Store(historyFolder)
{
    // The key list must have one entry per cache slot before ClearImageCache() indexes it. An
    // empty key marks a free slot.
    for (int i = 0; i < iCACHE_SLOTS; ++i)
        m_vCacheKeys << QString();
    // A caller without a screen size gets the one of the primary screen; the view size is then
    // fixed for the life of the dialog.
    if (screen.isEmpty() && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize view = ViewSizeForScreen(screen);
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();

    setWindowTitle(tr("History Viewer"));
    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MainLayout()->insertLayout(0, layout);

    auto* top = new QHBoxLayout();
    layout->addLayout(top);
    top->addWidget(new QLabel(this), 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pImagesButton = new QPushButton(tr("Bilder"), this);
    m_pImagesButton->setFixedSize(146, 34);
    m_pImagesButton->setToolTip(richToolTip(tr("tooltip Histoyview ImageButton")));
    // The two checkable buttons work as a pair: their slots set both states, and IsImageList()
    // reads this one alone. setChecked() does not emit clicked, so setting the states in code
    // doesn't call the slots.
    m_pImagesButton->setCheckable(true);
    m_pImagesButton->setChecked(true);
    top->addWidget(m_pImagesButton, 0, Qt::AlignRight);
    m_pProjectsButton = new QPushButton(tr("Projekte"), this);
    m_pProjectsButton->setFixedSize(146, 34);
    m_pProjectsButton->setToolTip(richToolTip(tr("tooltip Histoyview ProjectButton")));
    m_pProjectsButton->setCheckable(true);
    m_pProjectsButton->setChecked(false);
    top->addWidget(m_pProjectsButton, 0, Qt::AlignLeft);
    m_pDaysBack = new QComboBox(this);
    m_pDaysBack->setToolTip(richToolTip(tr("Tooltip History Daysback")));
    m_pDaysBack->setFixedSize(130, 34);
    m_pDaysBack->setMaxVisibleItems(20);
    const char* labels[6] = {QT_TR_NOOP("heute"),    QT_TR_NOOP("1 Woche"), QT_TR_NOOP("1 Monat"),
                             QT_TR_NOOP("3 Monate"), QT_TR_NOOP("1 Jahr"),  QT_TR_NOOP("alle")};
    const char* icons[6] = {"HistoryDays_1",  "HistoryDays_7",   "HistoryDays_30",
                            "HistoryDays_90", "HistoryDays_365", "HistoryDays_all"};
    // The order of the items must match the day table in daysBackIndexChanged(), which is
    // addressed by the index.
    for (int i = 0; i < 6; ++i)
        m_pDaysBack->addItem(QIcon::fromTheme(QLatin1String(icons[i]), QIcon()),
                             QStringLiteral("  ") + tr(labels[i]));
    // Starts with all entries. The signal is connected further down, so neither filling the box
    // nor this call runs the filter during construction.
    m_pDaysBack->setCurrentIndex(5);
    top->addWidget(m_pDaysBack, 0, Qt::AlignRight);
    connect(m_pImagesButton, &QPushButton::clicked, this, &HDRHistoryView::imageButtonClicked);
    connect(m_pProjectsButton, &QPushButton::clicked, this, &HDRHistoryView::projectButtonClicked);
    connect(m_pDaysBack, &QComboBox::currentIndexChanged, this, &HDRHistoryView::daysBackIndexChanged);

    m_pScrollArea = new historyviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    m_pScrollArea->setCursor(HDRCursor::OpenHand);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Area and label have the same fixed size, and there is no frame and no scroll bar. Mouse
    // positions in the area are therefore also pixel positions in the canvas of calcView(), which
    // the hit tests rely on.
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setMouseTracking(true);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_pScrollArea);
    connect(m_pScrollArea, &historyviewQScrollArea::doubleClick, this, &HDRHistoryView::doubleClick);
    connect(m_pScrollArea, &historyviewQScrollArea::wheelZoom, this, &HDRHistoryView::wheelZoom);
    connect(m_pScrollArea, &historyviewQScrollArea::cursorDrag, this, &HDRHistoryView::cursorDrag);
    connect(m_pScrollArea, &historyviewQScrollArea::mousePressed, this, &HDRHistoryView::mousePressed);
    m_pLabel = new historyviewQLabel(m_pScrollArea);
    m_pLabel->setMouseTracking(true);
    m_pLabel->setScaledContents(true);
    m_pLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    // The scroll area takes ownership of the label here.
    m_pScrollArea->setWidget(m_pLabel);

    auto* bottom = new QHBoxLayout();
    layout->addLayout(bottom);
    m_pDeleteButton = new QPushButton(tr("History löschen"), this);
    m_pDeleteButton->setFixedSize(136, 34);
    m_pDeleteButton->setToolTip(richToolTip(tr("tooltip History löschen")));
    bottom->addWidget(m_pDeleteButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pAutoButton = new QPushButton(tr("Automatisch"), this);
    m_pAutoButton->setFixedSize(136, 34);
    m_pAutoButton->setToolTip(richToolTip(tr("tooltip History automatisch")));
    m_pAutoButton->setCheckable(true);
    bottom->addWidget(m_pAutoButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    m_pExitButton = new QPushButton(tr("History Exit"), this);
    m_pExitButton->setFixedSize(136, 34);
    m_pExitButton->setToolTip(richToolTip(tr("tooltip Historyview verlassen")));
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRHistoryView::exitClicked);

    ClearImageCache();
}

void HDRHistoryView::CloseControlled()
{
    reject();
}

void HDRHistoryView::SetPixmap(const QPixmap& pixmap)
{
    m_pLabel->setPixmap(pixmap);
}

// A negative position means "not placed yet". The next filterEntryLists() then puts that list at
// its last entry, while a list that was not reset keeps its place.
void HDRHistoryView::ResetPosition(bool project)
{
    if (project)
        m_fProjectPos = -1.0f;
    else
        m_fImagePos = -1.0f;
}

void HDRHistoryView::CreateShortcuts(const std::function<QShortcut*(QWidget*, const QString&)>& create)
{
    // Without a factory no shortcut is made. The factory may also return null for a single name;
    // that action then stays without a key.
    if (!create)
        return;
    using Slot = void (HDRHistoryView::*)();
    const struct
    {
        const char* name;
        Slot slot;
    } table[6] = {{"previousPage", &HDRHistoryView::previousPage}, {"nextPage", &HDRHistoryView::nextPage},
                  {"toStart", &HDRHistoryView::toStart},           {"toEnd", &HDRHistoryView::toEnd},
                  {"toPrev", &HDRHistoryView::toPrev},             {"toNext", &HDRHistoryView::toNext}};
    for (int i = 0; i < 6; ++i)
    {
        m_pShortcuts[i] = create(this, QLatin1String(table[i].name));
        if (m_pShortcuts[i])
            connect(m_pShortcuts[i], &QShortcut::activated, this, table[i].slot);
    }
}

int HDRHistoryView::GetImageCacheIndex(const QString& path) const
{
    // An empty path must not be looked up, as it would match the first free slot.
    return path.isEmpty() ? -1 : (int)m_vCacheKeys.indexOf(path);
}

// Returns the slot of the picture and loads it if needed. Free slots are filled first; when none
// is left, m_iNextSlot goes round the slots and overwrites them in turn, however recently they
// were used.
int HDRHistoryView::AddImageToCache(const QString& path)
{
    int slot = GetImageCacheIndex(path);
    if (slot >= 0)
        return slot;
    slot = (int)m_vCacheKeys.indexOf(QString());
    if (slot < 0)
    {
        slot = m_iNextSlot;
        m_iNextSlot = (m_iNextSlot + 1) % iCACHE_SLOTS;
    }
    m_vCache[(size_t)slot] = QImage();
    m_vCache[(size_t)slot].load(path);
    // The key is stored even when loading failed. The slot then holds a null image, which
    // calcView() skips, and the file is not read again in every frame.
    m_vCacheKeys[slot] = path;
    return slot;
}

void HDRHistoryView::ClearImageCache()
{
    for (int i = 0; i < iCACHE_SLOTS; ++i)
    {
        m_vCacheKeys[i].clear();
        m_vCache[(size_t)i] = QImage();
    }
    m_iNextSlot = 0;
}

// This state decides which list is shown: target(), position(), maximum() and currentList() all
// choose by it. Each list has its own position and target, so switching back returns to the place
// left before.
bool HDRHistoryView::IsImageList() const
{
    return m_pImagesButton->isChecked();
}

float& HDRHistoryView::target()
{
    return IsImageList() ? m_fImageTarget : m_fProjectTarget;
}

float& HDRHistoryView::position()
{
    return IsImageList() ? m_fImagePos : m_fProjectPos;
}

float HDRHistoryView::maximum() const
{
    return IsImageList() ? m_fImageMax : m_fProjectMax;
}

const QStringList& HDRHistoryView::currentList() const
{
    return IsImageList() ? m_vImages : m_vProjects;
}

// Stores the value unchecked; the position that follows it is limited in calcView().
void HDRHistoryView::SetTarget(float t)
{
    target() = t;
}

void HDRHistoryView::SetPosition(float p)
{
    position() = p;
}

// Limits both targets, not just that of the visible list. For an empty list the maximum is -1, and
// the inner std::max turns the range into 0 to 0.
void HDRHistoryView::clampTargets()
{
    m_fImageTarget = clampf(m_fImageTarget, 0.0f, std::max(m_fImageMax, 0.0f));
    m_fProjectTarget = clampf(m_fProjectTarget, 0.0f, std::max(m_fProjectMax, 0.0f));
}

void HDRHistoryView::resetData()
{
    m_sLastTitle.clear();
    m_fTitleFade = 0.0f;
    // An empty bar rectangle: with its top at the largest int, mousePressed() rejects every click
    // until calcView() has set the real one.
    m_iBarLeft = m_iBarTop = 2147483647;
    m_iBarRight = m_iBarBottom = 0;
    m_sHovered.clear();
    m_sPicked.clear();
    // The full lists must be read before daysBackIndexChanged(), which fills the visible lists
    // from them.
    m_Store.CreateHistoryLists(&m_vAllProjects, &m_vAllImages, true, true, true);
    daysBackIndexChanged();
    m_pAutoButton->setChecked(false);
    // The automatic run starts near the top of its cosine, so it sets out from the end of the
    // list.
    m_fAutoPhase = 0.01f;
    printLine(QStringLiteral("History Viewer initialized... "));
    printLine(QStringLiteral("Image Entries found: %1").arg(m_vImages.size()));
    printLine(QStringLiteral("Project Entries found: %1").arg(m_vProjects.size()));
}

// Builds the visible lists from the full ones without reading the history again. An entry stays if
// its age in whole days is at most daysBack, so 0 keeps today's entries.
void HDRHistoryView::filterEntryLists(int daysBack)
{
    m_vImages.clear();
    m_vProjects.clear();
    const qint64 today = QDate::currentDate().toJulianDay();
    for (const QString& e : m_vAllImages)
        if (today - m_Store.GetHistoryEntryJulianDay(e) <= daysBack)
            m_vImages << e;
    for (const QString& e : m_vAllProjects)
        if (today - m_Store.GetHistoryEntryJulianDay(e) <= daysBack)
            m_vProjects << e;
    // The maximum is the last index, so -1 stands for an empty list.
    m_fImageMax = (float)m_vImages.size() - 1.0f;
    m_fProjectMax = (float)m_vProjects.size() - 1.0f;
    if (m_fImagePos < 0.0f)
    {
        // The position starts a quarter entry before the end while the target is the end itself,
        // which gives a short glide on opening. With 20 entries the position is 18.75 and the
        // target 19.
        m_fImagePos = m_fImageMax - 0.25f;
        m_fImageTarget = clampf(m_fImageMax, 0.0f, std::max(m_fImageMax, 0.0f));
    }
    if (m_fProjectPos < 0.0f)
    {
        m_fProjectPos = m_fProjectMax - 0.25f;
        m_fProjectTarget = clampf(m_fProjectMax, 0.0f, std::max(m_fProjectMax, 0.0f));
    }
    // A shorter list after a change of the filter may end before the old position, so positions
    // and targets are limited again. This also lifts the -0.25 of a single entry to 0.
    m_fImagePos = clampf(m_fImagePos, 0.0f, std::max(m_fImageMax, 0.0f));
    m_fProjectPos = clampf(m_fProjectPos, 0.0f, std::max(m_fProjectMax, 0.0f));
    clampTargets();
    m_pImagesButton->setText(tr("Bilder") + QString::asprintf(" (%d)", (int)m_vImages.size()));
    m_pProjectsButton->setText(tr("Projekte") + QString::asprintf(" (%d)", (int)m_vProjects.size()));
}

void HDRHistoryView::imageButtonClicked()
{
    // Sets the state explicitly because a click on a checked button would switch it off; one of
    // the two lists must stay selected.
    m_pImagesButton->setChecked(true);
    m_pProjectsButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::projectButtonClicked()
{
    m_pProjectsButton->setChecked(true);
    m_pImagesButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::daysBackIndexChanged()
{
    static const int days[5] = {0, 7, 30, 90, 365};
    const int i = m_pDaysBack->currentIndex();
    // The last item, and the index -1 of an empty selection, fall through to a number of days so
    // large that age excludes nothing.
    filterEntryLists(i >= 0 && i < 5 ? days[i] : 134217727);
}

void HDRHistoryView::clearClicked()
{
    // The question is skipped only if a callback is set and returns false; without a callback it
    // is asked. Answering no leaves both the history and the dialog as they are.
    if (!m_fnSafetyPrompts || m_fnSafetyPrompts())
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Question;
        q.title = tr("History löschen?");
        q.text = tr("Wollen Sie alle History Einträge endgültig löschen?");
        q.yesText = tr("Ja");
        q.noText = tr("Nein");
        q.yesIsDefault = true;
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        if (!HDRDialogService::Ask(q))
            return;
    }
    m_Store.HistoryClearAll();
    close();
}

void HDRHistoryView::exitClicked()
{
    close();
}

void HDRHistoryView::toNext()
{
    // Cuts off the fraction a drag may have left, so the target is a whole entry again: 3.4
    // becomes 4, and 4 becomes 5.
    target() = std::trunc(target() + 1.0f);
    clampTargets();
}

void HDRHistoryView::toPrev()
{
    // Just over a half is taken off before cutting, so a whole number goes back exactly one (4 to
    // 3.49 to 3), while 3.6 goes to the 3 it has just passed. At 0 clampTargets() holds the result
    // at 0.
    target() = std::trunc(target() - 0.51f);
    clampTargets();
}

void HDRHistoryView::nextPage()
{
    target() = std::trunc(target() + 3.0f);
    clampTargets();
}

void HDRHistoryView::previousPage()
{
    // The same rule for three entries: 7 becomes 4.49 and then 4.
    target() = std::trunc(target() - 2.51f);
    clampTargets();
}

void HDRHistoryView::toStart()
{
    target() = 0.0f;
}

void HDRHistoryView::toEnd()
{
    // This is -1 for an empty list; the position stays at 0 because calcView() limits it.
    target() = maximum();
}

void HDRHistoryView::cursorDrag(qint32 iDeltaX, qint32 iDeltaY)
{
    Q_UNUSED(iDeltaY);
    m_pAutoButton->setChecked(false);
    // 350 pixels of dragging move the target by 1.5 entries. Dragging by hand also ends the
    // automatic run, which would otherwise overwrite the target in the next frame.
    target() += (float)iDeltaX / 350.0f * 1.5f;
    clampTargets();
}

void HDRHistoryView::mousePressed(qint32 iPosX, qint32 iPosY)
{
    // Only the height is tested, against the bar calcView() stored; places left or right of it are
    // limited to its ends below.
    if (iPosY < m_iBarTop || iPosY > m_iBarBottom)
        return;
    m_pAutoButton->setChecked(false);
    const float span = (float)(m_iBarRight - m_iBarLeft);
    const float f = span > 0.0f ? clampf((float)(iPosX - m_iBarLeft) / span, 0.0f, 1.0f) : 0.0f;
    // Maps the place on the bar to an index. With 101 entries and a bar 1632 wide, a click at 408
    // gives 0.25 and thus the target 25. The picture row then glides there.
    target() = (float)(currentList().size() - 1) * f;
}

void HDRHistoryView::doubleClick()
{
    // Takes the entry the last frame found under the mouse. It is kept after closing, until
    // resetData() clears it on the next show. A double click on empty ground clears the choice and
    // leaves the dialog open.
    m_sPicked = m_sHovered;
    if (m_sPicked.isEmpty())
        return;
    m_pAutoButton->setChecked(false);
    close();
}

void HDRHistoryView::wheelZoom(qint32 iDelta)
{
    Q_UNUSED(iDelta);
}

// Deletes the timer so that no further frames are drawn once the dialog is finished. The null
// pointer lets showEvent() create a new one.
void HDRHistoryView::done(int r)
{
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(r);
}

// Computes one frame: moves the position, paints the pictures and texts into m_Canvas, hands the
// result to the label and records what lies under the mouse and how long the work took.
void HDRHistoryView::calcView()
{
    const double start = RV_UI_GetActualTime();
    const int W = m_iViewWidth, H = m_iViewHeight;
    // Scales all motion to steps of 30 ms, so the speed is about the same at every timer interval.
    const float k = m_fInterval / 30.0f;
    const float maxPos = std::max(maximum(), 0.0f);
    if (m_pAutoButton->isChecked())
    {
        // The cosine swings the target between the end of the list (phase 0) and its start (phase
        // 0.5). The phase step is divided by the length, so longer lists take longer: with a
        // maximum of 10 a full cycle lasts about 43 seconds.
        target() = (std::cos(2.0f * 3.1415927f * m_fAutoPhase) + 1.0f) * 0.5f * maxPos;
        m_fAutoPhase += (k * 0.007f) / std::max(1.0f, maxPos);
        if (m_fAutoPhase > 1.0f)
            m_fAutoPhase -= 1.0f;
    }
    // Each frame closes a tenth of the gap per 30 ms, which slows down towards the target. At
    // 33.33 ms and a gap of 10 the first step is about 1.1. Even at 100 ms it is a third of the
    // gap, so the position can't overshoot.
    position() += (position() - target()) * k * -0.1f;
    position() = clampf(position(), 0.0f, maxPos);

    QString hovered;
    if (W < 1 || H < 1)
    {
        m_sHovered.clear();
        m_pLabel->m_fFrameDuration = (float)RV_UI_CalcTimeDifference(start);
        return;
    }
    m_Canvas.resize((size_t)W * H);
    const int half = H / 2;
    for (int y = 0; y < H; ++y)
    {
        // The upper half is an even dark grey; below it the grey rises from 23 to nearly 127 at
        // the lower edge. std::max avoids a division by zero for a height of 1.
        const unsigned int g = y < half ? 23u : (unsigned int)(23 + 104 * (y - half) / std::max(half, 1));
        const unsigned int word = 0xFF000000u | (g << 16) | (g << 8) | g;
        std::fill(m_Canvas.begin() + (ptrdiff_t)y * W, m_Canvas.begin() + (ptrdiff_t)(y + 1) * W, word);
    }
    // The image uses the memory of m_Canvas without copying it, so the vector must not be resized
    // while canvas or its painter is in use.
    QImage canvas(reinterpret_cast<uchar*>(m_Canvas.data()), W, H, W * 4, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QStringList& list = currentList();
    const float p = position();
    const float fr = std::fmod(p, 1.0f);
    int infoIndex = -1;
    // The last known mouse place is tested anew in each frame, because the pictures also move
    // under a resting mouse.
    const QPoint mouse = m_pScrollArea->m_CurrentPos;
    // Goes through up to five entries on either side of the position. The outermost ones are
    // practically invisible but are loaded into the cache before they slide into view.
    for (int kk = -5; kk <= 5; ++kk)
    {
        const int i = (int)p + kk;
        if (i < 0 || i >= list.size())
            continue;
        const int slot = AddImageToCache(PicturePath(list[i]));
        if (slot < 0)
            continue;
        const float d = ((float)kk - fr) * (float)W / 6.0f;
        // w is 1 in the middle and falls to 0 three entries away; size, height, opacity and
        // spacing all depend on it. One entry to the right gives d = W/6, w = 0.89 and x = 0.74 W.
        const float w = 1.0f - (2.0f * d / (float)W) * (2.0f * d / (float)W);
        const float x = (float)W / 2.0f + d + d * w * 0.5f;
        const float y = (float)H * 0.5f + (float)H * w * 0.15f;
        const QImage& image = m_vCache[(size_t)slot];
        if (image.isNull())
            continue;
        const float iw = (float)image.width(), ih = (float)image.height();
        // Evens out the sizes of different formats: 4:3 gives 1, 16:9 about 0.93 and an upright
        // 3:4 about 1.15.
        const float a = clampf(std::pow(1.3333334f / (iw / ih), 0.25f), 0.5f, 1.5f);
        // The lower limit is needed because w turns negative beyond three entries. The scaled
        // sides are held at one pixel or more for the same reason.
        const float s = clampf((float)W / 3000.0f * a * 2.59f * w, 0.001f, 999.0f);
        float opacity = 0.75f - 0.7f * (1.0f - w);
        const QImage scaled = image.scaled(std::max(1, (int)(iw * s)), std::max(1, (int)(ih * s)),
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const int sw = scaled.width(), sh = scaled.height();
        const int left = (int)(x - (float)sw / 2.0f), topY = (int)(y - (float)sh);
        // Pictures are painted from left to right, so where two overlap the later one lies on top.
        // It also overwrites the hit here, and the entry found is the one visible under the mouse.
        if ((int)(x - (float)sw / 2.0f) <= mouse.x() && mouse.x() < (int)(x + (float)sw / 2.0f) &&
            (int)(y - (float)sh) <= mouse.y() && mouse.y() < (int)y)
        {
            hovered = list[i];
            infoIndex = i;
            opacity = 1.0f;
        }
        painter.setOpacity(clampf(opacity, 0.0f, 1.0f));
        painter.drawImage(left, topY, scaled);
        painter.setOpacity(clampf(0.09f - 0.085f * (1.0f - w), 0.0f, 1.0f));
        // A faint reflection: the scaled picture at half height, turned upside down and drawn
        // below its base line with at most 9 % opacity.
        const QImage mirror =
            scaled.scaled(sw, std::max(1, (int)(sh * 0.5f)), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .mirrored(false, true);
        painter.drawImage(left, (int)(y + 40.0f * w), mirror);
    }
    painter.setOpacity(1.0f);

    QFont font(QStringLiteral("Arial"));
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const QPen textPen(QColor(255, 255, 255, 240));
    // Writes a centred line over the full width; top is its upper edge as a share of the height.
    auto band = [&](float top, const QString& text) {
        painter.drawText(QRect(0, (int)(H * top), W, (int)(H * 0.05f)), Qt::AlignHCenter | Qt::AlignVCenter, text);
    };
    if (infoIndex >= 0 && infoIndex < list.size())
    {
        const QString& entry = list[infoIndex];
        font.setPointSize(W / 240 + 12);
        painter.setFont(font);
        painter.setPen(textPen);
        QString title = m_Store.GetHistoryEntryProjectPath(entry);
        if (title.isEmpty())
        {
            // Entries without a project show their first file, and the number of further images: 5
            // images add "(+4)".
            const QStringList files = m_Store.GetHistoryEntryFilePaths(entry);
            title = files.isEmpty() ? QString() : files.first();
            const int images = m_Store.GetHistoryEntryImages(entry);
            if (images > 1)
                title += QString::asprintf(" (+%d)", images - 1);
        }
        // Shortens a long title in the middle, so that the start of the path and the file name
        // both stay readable. At a width of 1632 the limit is 116 characters, and the first and
        // last 56 are kept.
        if (title.size() > W / 14)
        {
            const int n = std::max(3, W / 28 - 2);
            title = title.left(n) + QStringLiteral(" ... ") + title.right(n);
        }
        // A new title starts invisible and fades in while it stays the same, by the duration of
        // the previous frame times 0.005. The other lines of the entry share this opacity.
        if (title != m_sLastTitle)
        {
            m_sLastTitle = title;
            m_fTitleFade = 0.0f;
        }
        else
            m_fTitleFade = clampf(m_fTitleFade + m_pLabel->m_fFrameDuration * 0.005f, 0.0f, 1.0f);
        painter.setOpacity(m_fTitleFade);
        band(0.08f, title);
        band(0.03f, tr("Eintrag") + QString::asprintf(" %d / %d", infoIndex + 1, (int)list.size()));
        const int ew = m_Store.GetHistoryEntryWidth(entry), eh = m_Store.GetHistoryEntryHeight(entry);
        if (ew > 0 && eh > 0)
            band(0.13f, tr("Auflösung") + QString::asprintf(": %d x %d ", ew, eh) +
                            QString::asprintf(" - %.2f ", (double)ew * eh / 1000000.0) + tr("Megapixel"));
        const QString camera = m_Store.GetHistoryEntryCameraData(entry);
        if (!camera.isEmpty() && !camera.contains(QStringLiteral("unknown"), Qt::CaseInsensitive))
            band(0.85f, tr("Kameradaten") + QStringLiteral(": ") + camera);
        band(0.9f, tr("Hinzugefügt") + QStringLiteral(": ") + m_Store.GetHistoryEntryTimeDate(entry));
        painter.setOpacity(1.0f);
    }
    else
    {
        m_sLastTitle.clear();
        m_fTitleFade = 0.0f;
    }
    if (list.isEmpty())
    {
        font.setPointSize(24);
        painter.setFont(font);
        painter.setPen(textPen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawText(QRect(0, (int)(H * 0.45f), W, (int)(H * 0.1f)), Qt::AlignHCenter | Qt::AlignVCenter,
                         tr("keine Einträge gefunden"));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setPen(textPen);
    painter.setBrush(QColor(255, 255, 255, 240));
    const int L = (int)(H * 0.98f);
    painter.setOpacity(0.5);
    painter.drawLine(0, L, W, L);
    painter.setOpacity(1.0);
    if (list.size() > 1)
    {
        // Places the marker between 0 and W - 11 in proportion to the position. A single entry has
        // no marker, which also avoids dividing by zero.
        const int t = (int)((float)(W - 11) * p / (float)(list.size() - 1));
        painter.drawEllipse(QRect(QPoint(t + 1, L - 3), QPoint(t + 6, L + 2)));
    }
    // The painter must be finished before the canvas is read for the pixmap.
    painter.end();
    m_iBarLeft = 0;
    // The area that reacts to the mouse is higher than the thin line, so that it is easier to hit:
    // at a height of 816 the line is at 799 and the area starts at 773.
    m_iBarTop = (int)(H * 0.96f) - 10;
    m_iBarRight = W;
    m_iBarBottom = H + 10;
    HDRPixmapCreator creator(&canvas);
    m_pLabel->setPixmap(creator.m_Pixmap);
    m_sHovered = hovered;
    m_pLabel->m_fFrameDuration = (float)RV_UI_CalcTimeDifference(start);
}

void HDRHistoryView::showEvent(QShowEvent* e)
{
    resetData();
    // The first frame loads the pictures into the cache and would spoil the measurement; its
    // duration is overwritten by the second call before the sum begins.
    calcView();
    calcView();
    float sum = m_pLabel->m_fFrameDuration;
    for (int i = 0; i < 5; ++i)
    {
        calcView();
        sum += m_pLabel->m_fFrameDuration;
    }
    const float measured = sum / 5.0f * 1.5f;
    // Set before the timer starts, as it gives both the timer's period and the step size
    // calcView() uses.
    m_fInterval = SnapInterval(measured);
    printLine(QStringLiteral("Synctime %1 to %2").arg(measured).arg(m_fInterval));
    // done() removes the timer, so each new opening gets one with the interval measured now. The
    // test keeps a second timer from running beside the first if the event comes again while the
    // dialog is open.
    if (!m_pTimer)
    {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &HDRHistoryView::calcView);
        m_pTimer->start((int)m_fInterval);
    }
    QDialog::showEvent(e);
}
