/*
 * Builds a group box whose content folds away under a clickable title row. A press on the header
 * emits clicked(), which leads through collapseClicked() to Collapse(), where the registered
 * widgets, the inner margins, the arrow and the box's own margins change together. The open flag
 * drives the arrow and the bottom margin, so it has to be updated before they are refreshed.
 * Widgets and layouts take part in folding only if they were registered for it when added or
 * later.
 */
#include "widgets/hdrcollapsible.h"

#include "widgets/TW_Global.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const char* const kTitleStyle = "QLabel { font-size: 11px; font-weight: bold; }";
const char* const kTitleHoverStyle = "QLabel:hover { color: #STYLE_TEXTCOLOR-4; }";
// The title column's width, which longer titles widen.
constexpr int kTitleWidth = 200;
}  // namespace

HDRCollapsibleHeader::HDRCollapsibleHeader(QWidget* parent) : QWidget(parent) {}

void HDRCollapsibleHeader::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    Q_EMIT clicked();
}

HDRCollapsible::HDRCollapsible(QWidget* parent, Qt::WindowFlags flags) : QGroupBox(parent)
{
    Q_UNUSED(flags);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setAlignment(Qt::AlignTop);
    m_pLayout->setSpacing(3);
    // Needs m_pLayout to exist, just as SetIcon() and SetTitleStyle() below need their labels.
    updateContentsMargins();

    m_pHeader = new HDRCollapsibleHeader(this);
    m_pLayout->addWidget(m_pHeader);
    auto* headerLayout = new QHBoxLayout(m_pHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_pHeader, &HDRCollapsibleHeader::clicked, this, &HDRCollapsible::collapseClicked);

    m_pArrowLabel = new QLabel(m_pHeader);
    m_pArrowLabel->setFixedSize(22, 22);
    m_pArrowLabel->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(m_pArrowLabel);
    SetIcon();

    m_pTitleLabel = new QLabel(m_pHeader);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setMinimumWidth(kTitleWidth);
    SetTitleStyle(true);
    headerLayout->addWidget(m_pTitleLabel);
}

void HDRCollapsible::SetHeader(const QString& title)
{
    // Set first because sizeHint() is measured from the text. A later, shorter title brings the
    // column back to 200.
    m_pTitleLabel->setText(title);
    // The usual column, or the whole title where it is longer (a title with
    // its counts, "Filtres de post-traitement (60/60)").
    m_pTitleLabel->setMinimumWidth(std::max(kTitleWidth, m_pTitleLabel->sizeHint().width()));
}

QString HDRCollapsible::GetHeader() const
{
    return m_pTitleLabel->text();
}

void HDRCollapsible::AddWidget(QWidget* w, bool toLayout, bool toHideList)
{
    if (!w)
        return;
    if (toLayout)
        m_pLayout->addWidget(w);
    // Only registers the widget: its visibility first follows the fold state at the next
    // Collapse().
    if (toHideList)
        m_HideList.append(w);
}

void HDRCollapsible::AddWidgetToHideList(QWidget* w)
{
    AddWidget(w, false, true);
}

void HDRCollapsible::InsertLayout(QLayout* layout, bool foldMargins)
{
    if (!layout)
        return;
    m_pLayout->addLayout(layout);
    if (foldMargins)
    {
        // Both lists grow together, since Collapse() pairs them by index. The margins saved here
        // are the ones restored on each opening.
        m_MarginLayouts.append(layout);
        m_SavedMargins.append(layout->contentsMargins());
    }
}

// Despite the name, true opens and false folds. The signal is sent even if the state stays the
// same, but not while collapsing is disabled.
void HDRCollapsible::Collapse(bool open)
{
    if (!m_bCollapseEnabled)
        return;
    for (QWidget* w : m_HideList)
        w->setVisible(open);
    for (int i = 0; i < m_MarginLayouts.size(); ++i)
        m_MarginLayouts[i]->setContentsMargins(open ? m_SavedMargins[i] : QMargins());
    m_bOpened = open;
    SetIcon();
    updateContentsMargins();
    Q_EMIT collapse();
}

void HDRCollapsible::collapseClicked()
{
    if (m_bCollapseEnabled)
        Collapse(!m_bOpened);
}

void HDRCollapsible::SetModified(bool modified)
{
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    SetIcon();
}

void HDRCollapsible::EnableCollapse(bool enable)
{
    if (enable == m_bCollapseEnabled)
        return;
    // Collapse() does nothing while disabled, so the flag is cleared after the forced opening and
    // set before the old state is restored. A folded section opens here and folds again when
    // re-enabled. The early return above keeps a repeated disable from overwriting the remembered
    // state.
    if (!enable)
    {
        m_bOpenedWhileDisabled = m_bOpened;
        Collapse(true);
        m_bCollapseEnabled = false;
        m_pArrowLabel->hide();
        SetTitleStyle(false);
    }
    else
    {
        m_bCollapseEnabled = true;
        Collapse(m_bOpenedWhileDisabled);
        m_pArrowLabel->show();
        SetTitleStyle(true);
    }
}

QString HDRCollapsible::IconName() const
{
    QString name = m_bOpened ? QStringLiteral("CollapsableArrowUp") : QStringLiteral("CollapsableArrowDown");
    if (m_bModified)
        name += QStringLiteral("_Changed");
    return name;
}

void HDRCollapsible::SetIcon()
{
    // An icon the theme lacks leaves the label blank, but its fixed size still holds the title in
    // place.
    m_pArrowLabel->setPixmap(QIcon::fromTheme(IconName(), QIcon()).pixmap(16, 16, QIcon::Normal, QIcon::Off));
}

void HDRCollapsible::updateContentsMargins()
{
    m_pLayout->setContentsMargins(11, 2, 11, m_bOpened ? 11 : 2);
}

void HDRCollapsible::SetTitleStyle(bool hover)
{
    // The whole sheet is replaced, so leaving out the hover rule removes an earlier one. Theme
    // codes are resolved at this call only.
    QString style = QLatin1String(kTitleStyle);
    if (hover)
        style += QLatin1String(kTitleHoverStyle);
    m_pTitleLabel->setStyleSheet(GUI::ReplaceStyleSheetCodes(style));
}
