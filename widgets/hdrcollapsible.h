// HDRCollapsible: the folding group box of the docks and dialogs. Its first
// row is a clickable header (HDRCollapsibleHeader) with an arrow and a bold
// title; closing the group hides the widgets of its hide list and squeezes
// the contents margins of its margin layouts to 0, opening shows them again
// and gives every margin layout back the margins it had when it was
// inserted. The arrow's icon marks a group that holds non-default settings
// ("CollapsableArrowUp" / "CollapsableArrowDown", with "_Changed" when
// modified). While folding is disabled the group stays open and ignores
// clicks. The group keeps no settings; its owners store IsOpened() and
// restore it through Collapse().
#pragma once

#include <QGroupBox>
#include <QMargins>
#include <QVarLengthArray>
#include <QWidget>

class QLabel;
class QLayout;
class QMouseEvent;
class QVBoxLayout;

class HDRCollapsibleHeader : public QWidget
{
    Q_OBJECT

public:
    explicit HDRCollapsibleHeader(QWidget* parent = nullptr);

Q_SIGNALS:
    // Any mouse button pressed on the header.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class HDRCollapsible : public QGroupBox
{
    Q_OBJECT

public:
    // Open, not modified, folding enabled. The flags are not passed on.
    explicit HDRCollapsible(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    bool IsOpened() const { return m_bOpened; }
    bool IsModified() const { return m_bModified; }
    bool IsCollapseEnabled() const { return m_bCollapseEnabled; }
    void SetHeader(const QString& title);
    QString GetHeader() const;

    // Appends w to the group layout and/or to the hide list.
    void AddWidget(QWidget* w, bool toLayout = true, bool toHideList = true);
    void AddWidgetToHideList(QWidget* w);
    // Appends the layout; with foldMargins its current margins are saved and
    // it is squeezed while the group is closed.
    void InsertLayout(QLayout* layout, bool foldMargins);

    // Opens or closes the group (always does the whole work and sends
    // collapse(), even when already in that state); ignored while folding
    // is disabled.
    void Collapse(bool open);
    void SetModified(bool modified);
    // Off: remembers the open state, opens the group and hides the arrow.
    // On: returns to the remembered state and shows the arrow.
    void EnableCollapse(bool enable);
    // The arrow icon of the current open and modified state.
    void SetIcon();
    // The theme icon name of the current open and modified state.
    QString IconName() const;
    // Group margins: 11, 2, 11 and 11 at the bottom when open, 2 when closed.
    void updateContentsMargins();

    QVBoxLayout* GroupLayout() const { return m_pLayout; }
    HDRCollapsibleHeader* Header() const { return m_pHeader; }

public Q_SLOTS:
    void collapseClicked();

Q_SIGNALS:
    void collapse();

private:
    void SetTitleStyle(bool hover);

    QVBoxLayout* m_pLayout;
    HDRCollapsibleHeader* m_pHeader;
    QLabel* m_pTitleLabel;
    QLabel* m_pArrowLabel;
    bool m_bOpened = true;
    bool m_bModified = false;
    bool m_bCollapseEnabled = true;
    bool m_bOpenedWhileDisabled = true;
    QVarLengthArray<QWidget*, 256> m_HideList;
    QVarLengthArray<QLayout*, 256> m_MarginLayouts;
    QVarLengthArray<QMargins, 256> m_SavedMargins;
};
