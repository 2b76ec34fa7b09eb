/*
 * Builds the dialog's frame and its optional help column, and keeps that column in step with the
 * info host. Showing the dialog reads the host's state and text, a click on the help button
 * travels through showInfo to the host, and done writes the last state back. The help button
 * pointer doubles as the sign that the column exists. Resize does the geometry, either for a
 * layout that pins the dialog to its size hint or for a resizable one limited by the screen.
 */
#include "widgets/hdrinfodialog.h"

#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Asks for the whole size of its content (and the room of a vertical bar).
class CContentScrollArea : public QScrollArea
{
public:
    QSize sizeHint() const override
    {
        const QWidget* content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        // Takes the largest of hint, current size and minimum in each direction. A content of 400
        // x 900 with no frame and a 16-pixel bar asks for 416 x 900. The bar's width is always
        // included, so a vertical bar that appears later does not cover content and call up a
        // horizontal one.
        return content->sizeHint().expandedTo(content->size()).expandedTo(content->minimumSize()) +
               QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
    QSize minimumSizeHint() const override
    {
        const QWidget* content = widget();
        const int frame = 2 * frameWidth();
        // As wide as the content (the windows are laid out for the width),
        // as high as a few rows.
        const int width = content ? std::max(content->minimumWidth(), content->minimumSizeHint().width()) : 0;
        return QSize(width + frame + verticalScrollBar()->sizeHint().width(), 120);
    }
};
}  // namespace

HDRInfoTextBrowser::HDRInfoTextBrowser(QWidget* parent) : QTextBrowser(parent) {}

void HDRInfoTextBrowser::contextMenuEvent(QContextMenuEvent* e)
{
    Q_UNUSED(e);
}

HDRInfoDialog::HDRInfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowOpacity(1.0);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

HDRInfoDialog::~HDRInfoDialog() = default;

void HDRInfoDialog::CreateInfoArea()
{
    if (m_pHelpButton)
        return;
    auto* separator = new QWidget(this);
    separator->setFixedWidth(2);
    separator->setStyleSheet(QStringLiteral("border: 2px solid black;"));
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout();
    m_pInfoLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->addLayout(m_pInfoLayout);

    m_pHelpButton = new QPushButton(this);
    m_pHelpButton->setCheckable(true);
    m_pHelpButton->setFixedSize(34, 34);
    m_pHelpButton->setIcon(QIcon::fromTheme(QStringLiteral("help"), QIcon()));
    m_pHelpButton->setToolTip(QStringLiteral("<H3><p>") + tr("Informationen") + QStringLiteral("</p></H3><p></p>"));
    m_pInfoLayout->addWidget(m_pHelpButton);
    connect(m_pHelpButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);

    m_pHelpBrowser = new HDRInfoTextBrowser(this);
    m_pHelpBrowser->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pHelpBrowser->setFixedWidth(300);
    // Links open in the system's browser, through the dialog service.
    m_pHelpBrowser->setOpenLinks(false);
    connect(m_pHelpBrowser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { HDRDialogService::OpenUrl(url); });
    m_pInfoLayout->addWidget(m_pHelpBrowser);

    // The host is looked up at each click, so one installed after the column was built still
    // receives it.
    connect(this, &HDRInfoDialog::showInfo, this,
            [](bool checked) { HDRInfoHost::Get()->ShowInfoClickedExternal(checked); });
}

void HDRInfoDialog::showEvent(QShowEvent* e)
{
    if (m_pHelpButton)
    {
        IHDRInfoHost* host = HDRInfoHost::Get();
        const bool show = host->IsShowInfoActChecked();
        // setChecked does not emit clicked, so taking over the state does not run
        // infoButtonClicked and report it back to the host.
        m_pHelpButton->setChecked(show);
        m_pHelpBrowser->setHtml(host->InfoTextHtml());
        m_pHelpBrowser->setVisible(show);
        host->SetInfoDockVisible(false);
    }
    // Comes after the browser is shown or hidden, because the layout gives a hidden widget no
    // room.
    Resize(true);
    QDialog::showEvent(e);
}

void HDRInfoDialog::infoButtonClicked()
{
    if (!m_pHelpButton)
        return;
    const bool checked = m_pHelpButton->isChecked();
    m_pHelpBrowser->setVisible(checked);
    Q_EMIT showInfo(checked);
    Resize(false);
}

void HDRInfoDialog::done(int result)
{
    // By the host's contract this also runs the action's handler, so a checked button brings back
    // the information dock that showEvent hid.
    if (m_pHelpButton)
        HDRInfoHost::Get()->SetShowInfoActChecked(m_pHelpButton->isChecked());
    QDialog::done(result);
}

void HDRInfoDialog::SetResizable()
{
    m_bResizable = true;
    // With the fixed-size constraint the layout would hold the dialog at its size hint and undo
    // the resize in Resize.
    m_pMainLayout->setSizeConstraint(QLayout::SetMinimumSize);
}

QScrollArea* HDRInfoDialog::Scrolling(QWidget* content)
{
    auto* area = new CContentScrollArea();
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the content. The area itself has no parent until the
    // caller puts it into a layout.
    area->setWidget(content);
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return area;
}

void HDRInfoDialog::Resize(bool centre)
{
    // Applies pending layout changes, such as a help browser just shown or hidden, so that the
    // size hints below are current.
    m_pMainLayout->activate();
    adjustSize();
    if (centre)
        adjustSize();
    if (m_bResizable)
    {
        // The content's size, within the screen (less its frame and a title
        // bar); Qt's own fitting stops at two thirds of the screen.
        const QScreen* shown = screen();
        const QSize room = shown ? shown->availableGeometry().size() - QSize(8, 40) : sizeHint();
        // With 1920 x 1040 available the room is 1912 x 1000, so a hint of 1000 x 1200 opens at
        // 1000 x 1000. The minimum hint is applied last and wins over the screen.
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
    if (!centre)
        return;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QPoint ownerCentre((ownerFrame.left() + ownerFrame.right()) / 2,
                             (ownerFrame.top() + ownerFrame.bottom()) / 2);
    QRect frame = frameGeometry();
    frame.moveCenter(ownerCentre);
    move(frame.topLeft());
}
