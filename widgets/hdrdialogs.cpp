/*
 * Builds three Qt dialogs in their constructors, so a caller only runs them and reads the result;
 * the message box finds its answer by comparing the clicked button with the yes button it stored.
 */
#include "widgets/hdrdialogs.h"

#include <QAbstractButton>
#include <QPushButton>

HDRMessageBox::HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                             const QString& yesText, const QString& noText)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (!yesText.isEmpty())
        m_pYesButton = addButton(yesText, QMessageBox::YesRole);
    QPushButton* no = addButton(noText, QMessageBox::NoRole);
    m_pNoButton = no;
    setDefaultButton(no);
    // Escape or closing the window counts as this button, even after yes has become the default.
    setEscapeButton(no);
}

void HDRMessageBox::SetYesIsStandardButton()
{
    // Without a yes button the cast gives null and the no button stays the default.
    if (auto* yes = qobject_cast<QPushButton*>(m_pYesButton))
        setDefaultButton(yes);
}

bool HDRMessageBox::YesClicked() const
{
    // Before any click clickedButton() is null, so without the first test a box lacking a yes
    // button would match null with null.
    return m_pYesButton && clickedButton() == m_pYesButton;
}

HDRInputDialog::HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                               const QString& okText, const QString& cancelText)
    : QInputDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    setLabelText(label + QString(50, QLatin1Char(' ')));
    setTextValue(text);
    setOkButtonText(okText);
    setCancelButtonText(cancelText);
}

HDRFileDialog::HDRFileDialog(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter, QFileDialog::FileMode mode, QFileDialog::Options options)
    : QFileDialog(parent, caption, directory, filter)
{
    // Adds to the flags the base class set instead of replacing them.
    setWindowFlags(windowFlags() | Qt::Dialog);
    setFileMode(mode);
    setOptions(options);
}
