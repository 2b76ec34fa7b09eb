// CPushButton: a push button with a silent checked setter and a coloured
// frame (2 px, red by default) while it is marked as modified.
#pragma once

#include <QColor>
#include <QPushButton>

namespace GUI
{
class CPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CPushButton(QWidget* parent = nullptr);

    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    // Sets the checked state with the button's signals blocked when silent.
    void SetChecked(bool checked, bool silent);
    // Modified: the frame style in the modified colour; else no style sheet.
    // The style sheet is set only when it changes.
    void SetModified(bool modified);

private:
    QColor m_ModifiedColor = QColor(Qt::red);
};
}  // namespace GUI
