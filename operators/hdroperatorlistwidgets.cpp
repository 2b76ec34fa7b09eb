// The operator lists of the post-processing dock (see hdroperatorlistwidgets.h).
#include "operators/hdroperatorlistwidgets.h"

#include "operators/hdrpostprocessingdockwidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

// Two kinds of list turn a right click into signals. BuildContextMenu() stores the row under the
// pointer as the context item and fills a temporary menu with actions the list keeps for its
// lifetime. Running the menu triggers one of them, and contextClick() then emits a signal or, in
// the chosen list, changes a check mark or moves a row. Menu moves and drops both end in
// FinishReorder(), which fills OldIndexList before sending orderChanged(). That array is static,
// so all chosen lists share it and it describes only the latest reorder.
QVarLengthArray<unsigned int, 256> HDRChosenListWidget::OldIndexList;

// ---------------------------------------------------------------------------
// Tone-mapping list

HDRTonemappingListWidget::HDRTonemappingListWidget(QWidget* parent) : QListWidget(parent)
{
    m_pAddAct = NewAction("KontextMenuTMadd", tr("hinzufügen"));
}

HDRTonemappingListWidget::~HDRTonemappingListWidget() = default;

// The list is the action's parent and deletes it; menus only borrow it. Connecting to the virtual
// contextClick() means that actions made here also reach a derived class's override. A null icon
// name gives an empty icon, for actions whose icon is set when the menu is built.
QAction* HDRTonemappingListWidget::NewAction(const char* icon, const QString& text)
{
    auto* action = new QAction(icon ? QIcon::fromTheme(QLatin1String(icon)) : QIcon(), text, this);
    connect(action, &QAction::triggered, this, &HDRTonemappingListWidget::contextClick);
    return action;
}

bool HDRTonemappingListWidget::BuildContextMenu(QMenu& menu, const QPoint& pos)
{
    // Stored even when it is null, so a click over empty space clears the item of the previous
    // menu.
    m_pContextItem = itemAt(pos);
    if (!m_pContextItem)
        return false;
    menu.addAction(m_pAddAct);
    return true;
}

void HDRTonemappingListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives on the stack. exec() blocks until it closes, and contextClick() runs within
    // that call, while the context item is the one just stored.
    QMenu menu(this);
    if (BuildContextMenu(menu, event->pos()))
        menu.exec(event->globalPos());
    QListWidget::contextMenuEvent(event);
}

void HDRTonemappingListWidget::contextClick()
{
    // sender() is null when the slot is called directly rather than through a signal, so such a
    // call does nothing.
    if (sender() == m_pAddAct)
        Q_EMIT contextItemAdd(m_pContextItem);
}

// ---------------------------------------------------------------------------
// Post-processing list

HDRPostProcessListWidget::HDRPostProcessListWidget(QWidget* dock)
    : HDRTonemappingListWidget(dock),
      m_pDockWidget(dock),
      m_pFilterAllAct(NewAction("FilterListAllActive", tr("m_pFilterAllAct"))),
      m_pFilterEnhanceAct(NewAction(nullptr, tr("m_pFilterEnhanceAct"))),
      m_pFilterGeometryAct(NewAction(nullptr, tr("m_pFilterGeometryAct"))),
      m_pFilterExposureAct(NewAction(nullptr, tr("m_pFilterExposureAct"))),
      m_pFilterColorizeAct(NewAction(nullptr, tr("m_pFilterColorizeAct"))),
      m_pFilterSmoothAct(NewAction(nullptr, tr("m_pFilterSmoothAct"))),
      m_pFilterArtisticAct(NewAction(nullptr, tr("m_pFilterArtisticAct"))),
      m_pFilterPanoramaAct(NewAction(nullptr, tr("m_pFilterPanoramaAct"))),
      m_pFilterNoneAct(NewAction("FilterListAllInActive", tr("m_pFilterNoneAct")))
{
    // The base connected its add action to the base slot; the override
    // answers through the virtual call.
}

HDRPostProcessListWidget::~HDRPostProcessListWidget() = default;

// Unlike the base version this always opens a menu: the filter entries need no row, and only the
// add entry depends on one.
bool HDRPostProcessListWidget::BuildContextMenu(QMenu& menu, const QPoint& pos)
{
    m_pContextItem = itemAt(pos);
    if (m_pContextItem)
    {
        menu.addAction(m_pAddAct);
        menu.addSeparator();
    }
    menu.addAction(m_pFilterAllAct);
    menu.addAction(m_pFilterNoneAct);
    menu.addSeparator();

    struct SEntry
    {
        QAction* action;
        int button;
        const char* active;
        const char* inactive;
    };
    // The number is the one handed to CategoryButton(), so it has to stay in step with the dock's
    // numbering. The order of the rows is the order in the menu.
    const SEntry entries[] = {
        {m_pFilterEnhanceAct, 1, "FilterListEnhanceActive", "FilterListEnhanceInActive"},
        {m_pFilterGeometryAct, 2, "FilterListGeometryActive", "FilterListGeometryInActive"},
        {m_pFilterExposureAct, 3, "FilterListLuminanceActive", "FilterListLuminanceInActive"},
        {m_pFilterColorizeAct, 4, "FilterListColorActive", "FilterListColorInActive"},
        {m_pFilterSmoothAct, 5, "FilterListSmoothActive", "FilterListSmoothInActive"},
        {m_pFilterArtisticAct, 6, "FilterListArtisticActive", "FilterListArtisticInActive"},
        {m_pFilterPanoramaAct, 7, "FilterListPanoramaActive", "FilterListPanoramaInActive"},
    };
    // Null when the parent is not the post-processing dock; every category then shows its inactive
    // icon.
    auto* dock = qobject_cast<HDRPostProcessingDockWidget*>(m_pDockWidget);
    for (const SEntry& e : entries)
    {
        if (e.button == 7)
            menu.addSeparator();
        // The checked state is read anew for each menu, so the icons need no updating when a
        // button changes. With button 4 checked, the colorize entry gets "FilterListColorActive".
        const QPushButton* button = dock ? dock->CategoryButton(e.button) : nullptr;
        const bool checked = button && button->isChecked();
        const QString name = QLatin1String(checked ? e.active : e.inactive);
        e.action->setIcon(QIcon::fromTheme(name));
        // Keeps the chosen icon name readable from the action, as a QIcon from a theme that lacks
        // the name may be empty.
        e.action->setData(name);
        menu.addAction(e.action);
    }
    return true;
}

void HDRPostProcessListWidget::contextClick()
{
    const QObject* s = sender();
    if (s == m_pAddAct)
        Q_EMIT contextItemAdd(m_pContextItem);
    else if (s == m_pFilterAllAct)
        Q_EMIT contextFilterAll();
    else if (s == m_pFilterEnhanceAct)
        Q_EMIT contextFilterEnhance();
    else if (s == m_pFilterGeometryAct)
        Q_EMIT contextFilterGeometry();
    else if (s == m_pFilterExposureAct)
        Q_EMIT contextFilterExposure();
    else if (s == m_pFilterColorizeAct)
        Q_EMIT contextFilterColorize();
    else if (s == m_pFilterSmoothAct)
        Q_EMIT contextFilterSmooth();
    else if (s == m_pFilterArtisticAct)
        Q_EMIT contextFilterArtistic();
    else if (s == m_pFilterPanoramaAct)
        Q_EMIT contextFilterPanorama();
    else if (s == m_pFilterNoneAct)
        Q_EMIT contextFilterNone();
}

// ---------------------------------------------------------------------------
// Chosen-operator list

HDRChosenListWidget::HDRChosenListWidget(QWidget* parent)
    : QListWidget(parent),
      m_pActivateAct(NewAction("KontextMenuInactive", tr("aktivieren"))),
      m_pDeactivateAct(NewAction("KontextMenuActive", tr("deaktivieren"))),
      m_pFilterAllActivateAct(NewAction("StacklistAllActive", tr("m_pFilterAllActivateAct"))),
      m_pFilterAllToggleAct(NewAction("StacklistUptothis", tr("m_pFilterAllToggleAct"))),
      m_pFilterAllSingleAct(NewAction("StacklistOnlythis", tr("m_pFilterAllSingleAct"))),
      m_pFilterAllDeactivateAct(NewAction("StacklistAllInActive", tr("m_pFilterAllDeactivateAct"))),
      m_pCopyAct(NewAction("KontextMenuDuplicate", tr("kopieren"))),
      m_pResetAct(NewAction("KontextMenuToDefault", tr("zurücksetzen"))),
      m_pTopAct(NewAction("KontextMenuTop", tr("zum Listenanfang"))),
      m_pBottomAct(NewAction("KontextMenuBottom", tr("zum Listenende"))),
      m_pRemoveAct(NewAction("KontextMenuDelete", tr("entfernen"))),
      m_pRemoveAllAct(NewAction("KontextMenuDeleteAll", tr("alle entfernen")))
{
}

HDRChosenListWidget::~HDRChosenListWidget() = default;

QAction* HDRChosenListWidget::NewAction(const char* icon, const QString& text)
{
    auto* action = new QAction(QIcon::fromTheme(QLatin1String(icon)), text, this);
    connect(action, &QAction::triggered, this, &HDRChosenListWidget::contextClick);
    return action;
}

// A snapshot of pointers in row order. The list still owns the items; the pointers serve as
// identities when orders are compared.
QList<QListWidgetItem*> HDRChosenListWidget::Items() const
{
    QList<QListWidgetItem*> items;
    for (int row = 0; row < count(); ++row)
        items << item(row);
    return items;
}

bool HDRChosenListWidget::BuildContextMenu(QMenu& menu, const QPoint& pos)
{
    m_pContextItem = itemAt(pos);
    if (!m_pContextItem)
    {
        menu.addAction(m_pFilterAllActivateAct);
        menu.addAction(m_pFilterAllDeactivateAct);
        menu.addSeparator();
        menu.addAction(m_pRemoveAllAct);
        return true;
    }
    // Only the entry that would change the state is offered; a partially checked row counts as not
    // checked.
    menu.addAction(m_pContextItem->checkState() == Qt::Checked ? m_pDeactivateAct : m_pActivateAct);
    menu.addSeparator();
    menu.addAction(m_pFilterAllActivateAct);
    menu.addAction(m_pFilterAllToggleAct);
    menu.addAction(m_pFilterAllSingleAct);
    menu.addAction(m_pFilterAllDeactivateAct);
    menu.addSeparator();
    menu.addAction(m_pCopyAct);
    menu.addAction(m_pResetAct);
    menu.addSeparator();
    // Moves that would have no effect are left out. Of three rows, row 0 gets only the bottom
    // entry, row 1 both and row 2 only the top entry; a single row gets neither, and `moves` then
    // also suppresses the separator.
    const int r = row(m_pContextItem);
    bool moves = false;
    if (r > 0 && count() > 1)
    {
        menu.addAction(m_pTopAct);
        moves = true;
    }
    if (r < count() - 1)
    {
        menu.addAction(m_pBottomAct);
        moves = true;
    }
    if (moves)
        menu.addSeparator();
    menu.addAction(m_pRemoveAct);
    menu.addAction(m_pRemoveAllAct);
    return true;
}

void HDRChosenListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    if (BuildContextMenu(menu, event->pos()))
        menu.exec(event->globalPos());
    QListWidget::contextMenuEvent(event);
}

// Activating goes through setCheckState(), so listeners get the same itemChanged() as from a click
// on the check box. The toggle and single signals carry no item; a receiver can take the row from
// ContextItem(). Copy, reset and remove are on the menu only when it was opened over a row.
void HDRChosenListWidget::contextClick()
{
    const QObject* s = sender();
    if (s == m_pActivateAct && m_pContextItem)
        m_pContextItem->setCheckState(Qt::Checked);
    else if (s == m_pDeactivateAct && m_pContextItem)
        m_pContextItem->setCheckState(Qt::Unchecked);
    else if (s == m_pFilterAllActivateAct)
        Q_EMIT contextFilterAllActivate();
    else if (s == m_pFilterAllToggleAct)
        Q_EMIT contextFilterAllToggle();
    else if (s == m_pFilterAllSingleAct)
        Q_EMIT contextFilterAllSingle();
    else if (s == m_pFilterAllDeactivateAct)
        Q_EMIT contextFilterAllDeactivate();
    else if (s == m_pCopyAct)
        Q_EMIT itemContextCopyClicked(m_pContextItem);
    else if (s == m_pResetAct)
        Q_EMIT itemContextResetClicked(m_pContextItem);
    else if (s == m_pRemoveAct)
        Q_EMIT itemContextRemoveClicked(m_pContextItem);
    else if (s == m_pRemoveAllAct)
        Q_EMIT itemContextRemoveAllClicked();
    else if ((s == m_pTopAct || s == m_pBottomAct) && m_pContextItem)
        MoveContextItem(s == m_pTopAct);
}

void HDRChosenListWidget::MoveContextItem(bool toTop)
{
    if (!m_pContextItem || row(m_pContextItem) < 0)
        return;
    // Must be taken before takeItem(), or the old row of the moved item is lost.
    const QList<QListWidgetItem*> before = Items();
    {
        // Silences the list while the item is out of it, so no listener sees a row missing or the
        // current row jumping. The inner scope ends before FinishReorder(), whose orderChanged()
        // would otherwise be blocked too.
        const QSignalBlocker block(this);
        // takeItem() hands over ownership and the insertion gives it back. It stays the same
        // object, which lets FinishReorder() find it in `before`.
        QListWidgetItem* moved = takeItem(row(m_pContextItem));
        if (toTop)
            insertItem(0, moved);
        else
            addItem(moved);
        m_pContextItem = moved;
        setCurrentRow(toTop ? 0 : count() - 1);
    }
    FinishReorder(before);
}

// Items are matched by pointer, not by text, so copies with equal names stay distinct. Moving C to
// the top of A, B, C gives C, A, B and OldIndexList 2, 0, 1.
void HDRChosenListWidget::FinishReorder(const QList<QListWidgetItem*>& before)
{
    const QList<QListWidgetItem*> after = Items();
    const bool changed = after != before;
    // Rebuilt even when nothing moved; the entries are then simply 0, 1, 2 and so on.
    OldIndexList.clear();
    for (QListWidgetItem* item : after)
    {
        const qsizetype old = before.indexOf(item);
        // An item that was not in `before` is entered as 0, the same value as for the former first
        // row.
        OldIndexList.append(old < 0 ? 0u : (unsigned int)old);
    }
    // Sent last, so that slots already find the new OldIndexList.
    if (changed)
        Q_EMIT orderChanged();
}

void HDRChosenListWidget::dropEvent(QDropEvent* event)
{
    // The order has to be saved before the base class moves the rows. Signals it sends during the
    // drop arrive while OldIndexList still describes the previous reorder.
    const QList<QListWidgetItem*> before = Items();
    QListWidget::dropEvent(event);
    FinishReorder(before);
}
