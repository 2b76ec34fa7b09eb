// The standard dialogs of every subsystem. Windows do not run them
// themselves: they ask HDRDialogService (widgets/hdrdialogservice.h), which
// builds these and which tests answer instead.
//
// HDRMessageBox: a message or question with an optional yes button and a
//   no (or OK) button, which is the default until SetYesIsStandardButton().
//   With an empty yes text it is a plain message with one button and
//   YesClicked() is always false.
// HDRInputDialog: a one-line text prompt (naming presets); the label is
//   followed by 50 blanks, which widens the dialog.
// HDRFileDialog: a file dialog for the caption, folder, filter, mode and
//   option given.
#pragma once

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

class QAbstractButton;

class HDRMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  const QString& yesText, const QString& noText);

    void SetYesIsStandardButton();
    // True when the yes button closed the box.
    bool YesClicked() const;

    QAbstractButton* YesButton() const { return m_pYesButton; }
    QAbstractButton* NoButton() const { return m_pNoButton; }

private:
    QAbstractButton* m_pYesButton = nullptr;
    QAbstractButton* m_pNoButton = nullptr;
};

class HDRInputDialog : public QInputDialog
{
    Q_OBJECT

public:
    HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   const QString& okText, const QString& cancelText);
};

class HDRFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    HDRFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                  QFileDialog::FileMode mode, QFileDialog::Options options);
};
