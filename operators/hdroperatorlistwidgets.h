// The three operator lists of the post-processing dock, each a QListWidget
// with a context menu of its own whose actions all go to the list's
// contextClick(), which tells them apart by the sender:
// - HDRTonemappingListWidget: the tone-mapping operators; "hinzufügen" sends
//   contextItemAdd with the row under the pointer (no menu over empty space);
// - HDRPostProcessListWidget: the other catalogue operators; besides
//   "hinzufügen" one entry per category button of the dock (all, the six
//   categories, panorama, none), each showing its button's checked state by
//   its icon and sending the signal the dock wires to that button's click();
// - HDRChosenListWidget: the chosen-operator list (rows with check boxes,
//   reorderable by dragging within the list and by "zum Listenanfang" /
//   "zum Listenende"). After a reorder that changed the order, OldIndexList
//   holds, for each row, the row its item had before, and orderChanged() is
//   sent once.
// Action texts are translated in each list's own context. GUI thread only.
#pragma once

#include <QList>
#include <QListWidget>
#include <QVarLengthArray>

class QAction;
class QMenu;
class QPushButton;

class HDRTonemappingListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget* parent = nullptr);
    ~HDRTonemappingListWidget() override;

    // Fills `menu` as the context menu at `pos` (viewport coordinates) would
    // be, after making the row there the context item; false when no menu
    // opens.
    virtual bool BuildContextMenu(QMenu& menu, const QPoint& pos);
    QListWidgetItem* ContextItem() const { return m_pContextItem; }

    QAction* m_pAddAct = nullptr;

Q_SIGNALS:
    void contextItemAdd(QListWidgetItem* item);

protected Q_SLOTS:
    virtual void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    QAction* NewAction(const char* icon, const QString& text);

    QListWidgetItem* m_pContextItem = nullptr;
};

class HDRPostProcessListWidget : public HDRTonemappingListWidget
{
    Q_OBJECT
public:
    // `dock` is the post-processing dock, whose category buttons the menu shows.
    explicit HDRPostProcessListWidget(QWidget* dock);
    ~HDRPostProcessListWidget() override;

    bool BuildContextMenu(QMenu& menu, const QPoint& pos) override;

    QWidget* m_pDockWidget;
    QAction* m_pFilterAllAct;
    QAction* m_pFilterEnhanceAct;
    QAction* m_pFilterGeometryAct;
    QAction* m_pFilterExposureAct;
    QAction* m_pFilterColorizeAct;
    QAction* m_pFilterSmoothAct;
    QAction* m_pFilterArtisticAct;
    QAction* m_pFilterPanoramaAct;
    QAction* m_pFilterNoneAct;

Q_SIGNALS:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterPanorama();
    void contextFilterNone();

protected Q_SLOTS:
    void contextClick() override;
};

class HDRChosenListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRChosenListWidget(QWidget* parent = nullptr);
    ~HDRChosenListWidget() override;

    // See HDRTonemappingListWidget::BuildContextMenu; the chosen list always
    // opens one.
    bool BuildContextMenu(QMenu& menu, const QPoint& pos);
    QListWidgetItem* ContextItem() const { return m_pContextItem; }
    // Moves the context item to the first or the last row (the menu's "zum
    // Listenanfang" / "zum Listenende").
    void MoveContextItem(bool toTop);
    // Compares the rows with `before` (the items in their former order),
    // rebuilds OldIndexList and sends orderChanged() when the order changed.
    void FinishReorder(const QList<QListWidgetItem*>& before);
    QList<QListWidgetItem*> Items() const;

    // Entry i: the row that the item now in row i had before the last reorder.
    static QVarLengthArray<unsigned int, 256> OldIndexList;

    QAction* m_pActivateAct;
    QAction* m_pDeactivateAct;
    QAction* m_pFilterAllActivateAct;
    QAction* m_pFilterAllToggleAct;
    QAction* m_pFilterAllSingleAct;
    QAction* m_pFilterAllDeactivateAct;
    QAction* m_pCopyAct;
    QAction* m_pResetAct;
    QAction* m_pTopAct;
    QAction* m_pBottomAct;
    QAction* m_pRemoveAct;
    QAction* m_pRemoveAllAct;

Q_SIGNALS:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem* pListWidgetItem);
    void itemContextResetClicked(QListWidgetItem* pListWidgetItem);
    void itemContextRemoveClicked(QListWidgetItem* pListWidgetItem);
    void itemContextRemoveAllClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private Q_SLOTS:
    void contextClick();

private:
    QAction* NewAction(const char* icon, const QString& text);
    QListWidgetItem* m_pContextItem = nullptr;
};
