// Base of the option and tool dialogs: a window-modal dialog with a title
// bar and a close button whose top layout is a horizontal box (left and top
// aligned, fixed size: the dialog always takes exactly the size of its
// content); subclasses append their content to it, then call
// CreateInfoArea() for the folding help column.
//
// The help column (a separator, the checkable help button and a 300-pixel
// help browser) shows the information dock's text and follows the main
// window's show-information action (through HDRInfoHost): each showing takes
// the action's state and the dock's text and hides the information dock;
// the help button shows or hides the column at once and tells the main
// window; closing (done) hands the button's state back to the action. A
// dialog without the help column leaves the action and the dock alone.
//
// HDRInfoTextBrowser: the help browser, without a context menu; its links open
// through HDRDialogService.
#pragma once

#include <QDialog>
#include <QTextBrowser>

class QScrollArea;

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class HDRInfoTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HDRInfoTextBrowser(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

class HDRInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HDRInfoDialog(QWidget* parent);
    ~HDRInfoDialog() override;

    QHBoxLayout* MainLayout() const { return m_pMainLayout; }
    // Appends the help column; call it after adding the content.
    void CreateInfoArea();
    // Fits the dialog to its content; with centre it also moves it so that
    // the centre of its frame lies on the centre of the parent's window.
    void Resize(bool centre);
    // Lets the user make the dialog smaller than its content, which then
    // scrolls in the scroll areas the dialog puts it in (Scrolling); it still
    // opens at its content's size as far as the screen allows.
    void SetResizable();
    // A frameless scroll area around `content` that asks for the content's
    // whole size and scrolls when it is given less.
    static QScrollArea* Scrolling(QWidget* content);

    QPushButton* HelpButton() const { return m_pHelpButton; }
    HDRInfoTextBrowser* HelpBrowser() const { return m_pHelpBrowser; }

public Q_SLOTS:
    void done(int result) override;
    void infoButtonClicked();

Q_SIGNALS:
    void showInfo(bool show);

protected:
    void showEvent(QShowEvent* e) override;

    QHBoxLayout* m_pMainLayout;
    QVBoxLayout* m_pInfoLayout = nullptr;
    QPushButton* m_pHelpButton = nullptr;
    HDRInfoTextBrowser* m_pHelpBrowser = nullptr;
    bool m_bResizable = false;
};
