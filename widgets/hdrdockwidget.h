// HDRDockWidget: the base of every dock of the main window. A dock for the
// left or right area, 312 pixels wide, movable and floatable but without a
// close button (only the main window's menus hide it). Its content is a
// vertical layout (ContentLayout) on a 302-pixel-wide widget inside a
// scroll area that scrolls vertically only. Highlighted, the title reads
// ">> title <<" and the dock's help text (GetInfoText) goes to the
// information dock; removing the highlight leaves that text alone.
#pragma once

#include <QDockWidget>
#include <QString>

class QScrollArea;
class QVBoxLayout;

class HDRDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    static constexpr int kDockWidth = 312;
    static constexpr int kContentWidth = kDockWidth - 10;

    HDRDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRDockWidget() override;

    void SetHighlighted(bool highlighted);
    // The dock's help text (rich text), appended to text.
    virtual void GetInfoText(QString& text) = 0;

    QString GetTitle() const { return m_sTitle; }
    QWidget* ContentWidget() const { return m_pContentWidget; }
    QScrollArea* ScrollArea() const { return m_pScrollArea; }
    QVBoxLayout* ContentLayout() const { return m_pContentLayout; }

protected:
    QString m_sTitle;
    QWidget* m_pContentWidget;
    QScrollArea* m_pScrollArea;
    QVBoxLayout* m_pContentLayout;
};
