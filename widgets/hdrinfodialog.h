// Base of the option dialogs: a window-modal dialog with a title bar and a
// close button whose main layout is a horizontal box (left and top aligned,
// fixed size); subclasses append their content layouts to it.
//
// For now the dialog frame only: the folding help column (CreateInfoArea)
// and the show and done steps that exchange its state with the main window
// come with the widget toolkit.
#pragma once

#include <QDialog>

class QHBoxLayout;

class HDRInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HDRInfoDialog(QWidget* parent);
    ~HDRInfoDialog() override;

    QHBoxLayout* MainLayout() const { return m_pMainLayout; }

Q_SIGNALS:
    void showInfo(bool show);

protected:
    QHBoxLayout* m_pMainLayout;
};
