// The timeline dock (see hdrtimelinedockwidget.h).
#include "views/hdrtimelinedockwidget.h"

#include "views/hdrexposurelabel.h"
#include "model/projectfiles.h"
#include "services/hdrpixmapcreator.h"
#include "services/hdrprogressthread.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_system.h"
#include "engine/render/RV_display.h"

#include <QApplication>
#include <QDate>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
HDRTimelineDockWidget::FreeSpaceQuery s_freeSpaceQuery;

QString folderOf(const QString& userData, int n)
{
    return userData + QString::asprintf("temp%d", n);
}

QString buttonToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

void HDRTimelineDockWidget::SetFreeSpaceQuery(FreeSpaceQuery query)
{
    s_freeSpaceQuery = std::move(query);
}

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sBaseTitle(title)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(193);

    m_pRow = new QWidget(this);
    m_pRowLayout = new QHBoxLayout(m_pRow);
    m_pRowLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pRowLayout->setContentsMargins(10, 20, 10, 0);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidget(m_pRow);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    setWidget(m_pScrollArea);

    m_vLabels.reserve(100);
    m_vLoadButtons.reserve(100);
    m_vDeleteButtons.reserve(100);
    m_vGroupBoxes.reserve(100);
    m_vToolTips.reserve(100);
    m_iLastIndex = -1;
    SetTitle();
    m_bRestoring = false;
}

QString HDRTimelineDockWidget::userDataFolder() const
{
    return m_sHost.fnUserDataFolder ? m_sHost.fnUserDataFolder() : QString();
}

double HDRTimelineDockWidget::freeSpaceGB() const
{
    const QString folder = userDataFolder();
    if (s_freeSpaceQuery)
        return s_freeSpaceQuery(folder);
    double total = -1.0, free = -1.0;
    RV_UI_GetDiskSpaceInformationInGB(QFile::encodeName(folder).constData(), &total, &free);
    return free;
}

void HDRTimelineDockWidget::AddItem(const unsigned short* picture, int width, int height, int index,
                                    const QString& stored, bool updateTitle)
{
    const QString caption = ShownCaption(stored);
    auto* box = new QGroupBox(caption, this);
    auto* itemLayout = new QHBoxLayout(box);
    itemLayout->setContentsMargins(1, 1, 1, 1);
    itemLayout->setSpacing(4);
    m_pRowLayout->addWidget(box);
    m_vGroupBoxes.append(box);

    auto* label = new HDRExposureLabel(this);
    itemLayout->addWidget(label);
    label->SetFixedSize(160, 120);
    label->SetChecked(false);

    QString toolTip;
    if (picture && width > 0 && height > 0)
    {
        std::vector<uint32_t> argb;
        try
        {
            argb.resize((size_t)width * (size_t)height);
        }
        catch (const std::bad_alloc&)
        {
            argb.clear();
        }
        if (!argb.empty())
        {
            RV_UI_ConvertRGB48toARGB8888(width, height, picture, argb.data());
            const QImage image(reinterpret_cast<const uchar*>(argb.data()), width, height, 4 * width,
                               QImage::Format_ARGB32);
            HDRPixmapCreator creator(&image);
            label->setScaledContents(true);
            label->setPixmap(creator.m_Pixmap);
            QString path = folderOf(userDataFolder(), index) + QStringLiteral("/undo.png");
            if (!QFileInfo::exists(path))
                path = folderOf(userDataFolder(), index) + QStringLiteral("/undo.jpg");
            // The caption and the path are text, never markup.
            toolTip = QStringLiteral("<H3>") + caption.toHtmlEscaped() + QStringLiteral("<br/></H3><img src = '") +
                      path.toHtmlEscaped() + QStringLiteral("'>");
            label->setToolTip(toolTip);
        }
    }
    label->m_iBorderWidth = 2;
    label->m_bKeepChecked = true;
    label->m_bIgnoreClicks = true;
    m_vLabels.append(label);
    m_vToolTips.append(toolTip);

    auto* buttons = new QVBoxLayout();
    itemLayout->addLayout(buttons);
    auto* load = new QPushButton(this);
    auto* remove = new QPushButton(this);
    for (QPushButton* b : {load, remove})
    {
        b->setCheckable(false);
        b->setFixedSize(24, 24);
    }
    load->setIcon(QIcon::fromTheme(QStringLiteral("TimelineLoad")));
    load->setToolTip(buttonToolTip(tr("tooltip Timeline-Punkt einladen")));
    remove->setIcon(QIcon::fromTheme(QStringLiteral("TimelineDelete")));
    remove->setToolTip(buttonToolTip(tr("tooltip Timeline-Punkt löschen")));
    buttons->addWidget(load, 0, Qt::AlignTop | Qt::AlignHCenter);
    buttons->addWidget(remove, 0, Qt::AlignBottom | Qt::AlignHCenter);
    connect(load, &QPushButton::clicked, this, &HDRTimelineDockWidget::loadButtonClicked);
    connect(remove, &QPushButton::clicked, this, &HDRTimelineDockWidget::deleteButtonClicked);
    m_vLoadButtons.append(load);
    m_vDeleteButtons.append(remove);

    // Only a checked label changes: a long timeline costs one style per item.
    for (HDRExposureLabel* l : m_vLabels)
        if (l != label && l->m_bChecked)
            l->SetChecked(false);
    label->SetChecked(true);

    m_pRow->adjustSize();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_pScrollArea->horizontalScrollBar()->setValue(m_pScrollArea->horizontalScrollBar()->maximum());

    m_iLastIndex = index;
    if (updateTitle)
        SetTitle();
}

bool HDRTimelineDockWidget::DeleteItem(int n)
{
    if (n < 0 || n >= m_vLabels.size())
        return false;
    const QString userData = userDataFolder();
    if (userData.isEmpty())
        return false;
    // The point's folder moves aside first and the later folders move down
    // one number; a failed rename undoes the renames done so far, so the
    // folders always match the items.
    const QString aside = userData + HDRProjectFiles::UndoDeletingFolderName(n);
    if (QFileInfo::exists(aside) && m_sHost.fnRemoveDir && !m_sHost.fnRemoveDir(aside))
        return false;
    const bool hadFolder = QFileInfo::exists(folderOf(userData, n));
    if (hadFolder && !QDir().rename(folderOf(userData, n), aside))
        return false;
    for (int j = n; j < m_iLastIndex; ++j)
        if (!QDir().rename(folderOf(userData, j + 1), folderOf(userData, j)))
        {
            for (int k = j - 1; k >= n; --k)
                QDir().rename(folderOf(userData, k), folderOf(userData, k + 1));
            if (hadFolder)
                QDir().rename(aside, folderOf(userData, n));
            return false;
        }
    if (hadFolder && m_sHost.fnRemoveDir)
        m_sHost.fnRemoveDir(aside);
    delete m_vLabels.takeAt(n);
    delete m_vLoadButtons.takeAt(n);
    delete m_vDeleteButtons.takeAt(n);
    delete m_vGroupBoxes.takeAt(n);
    if (m_sHost.fnSetUndoLevel && m_sHost.fnUndoLevel)
        m_sHost.fnSetUndoLevel(m_sHost.fnUndoLevel() - 1);
    --m_iLastIndex;
    SetTitle();
    return true;
}

void HDRTimelineDockWidget::Reset()
{
    if (!m_bRestoring)
    {
        qDeleteAll(m_vLabels);
        qDeleteAll(m_vLoadButtons);
        qDeleteAll(m_vDeleteButtons);
        qDeleteAll(m_vGroupBoxes);
        m_vLabels.clear();
        m_vLoadButtons.clear();
        m_vDeleteButtons.clear();
        m_vGroupBoxes.clear();
        m_vToolTips.clear();
    }
    m_iLastIndex = -1;
    m_bRestoring = false;
    SetTitle();
}

QString HDRTimelineDockWidget::ShownCaption(const QString& stored)
{
    // "Fri Dec 18 2026 - 14:03:22": Qt's text date, language-neutral, as
    // "datetime.ini" keeps it; shown in the program's language.
    const QString date = stored.section(QStringLiteral(" - "), 0, 0);
    const QString time = stored.section(QStringLiteral(" - "), 1);
    const QDate d = QDate::fromString(date, Qt::TextDate);
    const QTime t = QTime::fromString(time, Qt::TextDate);
    if (!d.isValid() || !t.isValid())
        return stored;
    const QLocale locale;
    return locale.toString(d, QLocale::ShortFormat) + QStringLiteral(" - ") + t.toString(QStringLiteral("HH:mm:ss"));
}

void HDRTimelineDockWidget::SetTitle()
{
    QString title = m_sBaseTitle;
    if (!m_vLabels.isEmpty())
    {
        title += QString::asprintf(" - %d ", (int)m_vLabels.size()) +
                 (m_vLabels.size() == 1 ? tr("Undo-Eintrag") : tr("Undo-Einträge"));
        const double used = GetUsedHDDMemoryInGB();
        if (used > 0.0)
            title += QString::asprintf(" - %.2f GB ", (float)used);
        const double free = freeSpaceGB();
        if (free >= 0.0)
            title += QString::asprintf("(%.2f GB ", (float)free) + tr("verfügbar") + QStringLiteral(")");
    }
    setWindowTitle(title);
}

void HDRTimelineDockWidget::SetAllUnselected()
{
    for (HDRExposureLabel* l : m_vLabels)
        l->SetChecked(false);
}

void HDRTimelineDockWidget::SetSelectedByIndex(int index)
{
    if (index >= 0 && index < m_vLabels.size())
        m_vLabels[index]->SetChecked(true);
}

double HDRTimelineDockWidget::GetUsedHDDMemoryInGB() const
{
    if (m_iLastIndex < 0)
        return -1.0 / (1024.0 * 1048576.0);
    const QString userData = userDataFolder();
    if (userData.isEmpty())
        return 0.0;
    qint64 bytes = 0;
    for (int i = 0; i <= m_iLastIndex; ++i)
    {
        QDirIterator it(folderOf(userData, i), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            it.next();
            const QFileInfo info = it.fileInfo();
            if (!info.isSymLink())
                bytes += info.size();
        }
    }
    return (double)bytes / (1024.0 * 1048576.0);
}

int HDRTimelineDockWidget::GetAutoDeleteAmount(int maxCount, double minFreeGB) const
{
    const double used = GetUsedHDDMemoryInGB();
    const double free = freeSpaceGB();
    if (used <= 0.0 || free <= 0.0)
        return -1;
    if (free >= minFreeGB && m_iLastIndex < maxCount)
        return -1;
    if (m_iLastIndex <= 0)
        return -1;
    const int byCount = m_iLastIndex >= maxCount ? m_iLastIndex - maxCount + 1 : 0;
    int bySpace = 0;
    if (free < minFreeGB)
    {
        const double perPoint = used / (double)(m_iLastIndex + 1);
        const double n = std::trunc((minFreeGB - free) / perPoint);
        bySpace = n > 1e9 ? 1000000000 : (int)n;
    }
    return std::max(byCount, bySpace);
}

void HDRTimelineDockWidget::AutoDeleteCheck(int maxCount, double minFreeGB, int expected)
{
    if (expected < 1)
        return;
    int count = 0;
    for (;;)
    {
        const double used = GetUsedHDDMemoryInGB();
        const double free = freeSpaceGB();
        if (used <= 0.0 || free <= 0.0 || (free >= minFreeGB && m_iLastIndex < maxCount) || m_iLastIndex <= 0)
            break;
        if (!DeleteItem(0))
            break;  // the folders no longer follow the items: stop here
        ++count;
        HDRProgressThread::AddMessage(17, std::min(1.0f, (float)count / (float)expected));
    }
    HDRProgressThread::AddMessage(17, 1.0f);
}

void HDRTimelineDockWidget::SetDefaultSizing(bool on)
{
    if (on && isFloating())
        adjustSize();
}

QString HDRTimelineDockWidget::ItemCaption(int i) const
{
    return i >= 0 && i < m_vGroupBoxes.size() ? m_vGroupBoxes[i]->title() : QString();
}

bool HDRTimelineDockWidget::IsItemChecked(int i) const
{
    return i >= 0 && i < m_vLabels.size() && m_vLabels[i]->m_bChecked;
}

QString HDRTimelineDockWidget::ItemToolTip(int i) const
{
    return i >= 0 && i < m_vLabels.size() ? m_vLabels[i]->toolTip() : QString();
}

void HDRTimelineDockWidget::restore(int i)
{
    m_bRestoring = true;
    if (m_sHost.fnRestoreTimeline)
        m_sHost.fnRestoreTimeline(i);
    m_bRestoring = false;
    SetAllUnselected();
    SetSelectedByIndex(i);
}

void HDRTimelineDockWidget::loadButtonClicked()
{
    const int i = (int)m_vLoadButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (m_sHost.fnChangeCount && m_sHost.fnSaveUndo && m_sHost.fnChangeCount() > 3)
        m_sHost.fnSaveUndo();
    if (i < 0)
        return;
    restore(i);
}

void HDRTimelineDockWidget::labelDoubleClicked()
{
    auto* label = qobject_cast<HDRExposureLabel*>(sender());
    const int i = (int)m_vLabels.indexOf(label);
    if (label && i >= 0)
        label->SetChecked(true);
    if (m_sHost.fnChangeCount && m_sHost.fnSaveUndo && m_sHost.fnChangeCount() > 2)
        m_sHost.fnSaveUndo();
    if (i < 0)
        return;
    restore(i);
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int i = (int)m_vDeleteButtons.indexOf(qobject_cast<QPushButton*>(sender()));
    if (i < 0)
        return;
    if (m_sHost.fnSafetyPrompts && m_sHost.fnSafetyPrompts())
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Question;
        q.title = tr("Löschen eines Undo-Punktes");
        q.text = tr("Soll dieser Undo-Punkt wirklich gelöscht werden?");
        q.yesText = tr("Ja");
        q.noText = tr("Nein");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        if (!HDRDialogService::Ask(q))
            return;
    }
    // The timeline belongs to the project: a deleted point is a change.
    if (DeleteItem(i) && m_sHost.fnWorkChanged)
        m_sHost.fnWorkChanged();
}

void HDRTimelineDockWidget::labelClicked()
{
    for (HDRExposureLabel* l : m_vLabels)
        l->SetChecked(l == sender());
}

void HDRTimelineDockWidget::labelEntered()
{
    const int i = (int)m_vLabels.indexOf(qobject_cast<HDRExposureLabel*>(sender()));
    if (i < 0 || i >= m_vToolTips.size() || !m_sHost.fnMainWindowGeometry || !m_sHost.fnTimeLineImageSize)
        return;
    const QRect g = m_sHost.fnMainWindowGeometry();
    const QSize s = m_sHost.fnTimeLineImageSize();
    const QPoint at(g.left() + g.width() / 2 - (s.width() + 20) / 2, g.top() + g.height() / 2 - (s.height() + 30) / 2);
    QToolTip::showText(at, m_vToolTips[i]);
}

void HDRTimelineDockWidget::labelLeft() {}

void HDRTimelineDockWidget::closeEvent(QCloseEvent* e)
{
    Q_EMIT SigClosed();
    QDockWidget::closeEvent(e);
}

void HDRTimelineDockWidget::showEvent(QShowEvent* e)
{
    QDockWidget::showEvent(e);
}
