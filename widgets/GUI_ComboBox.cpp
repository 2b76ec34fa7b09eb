// The combo box with a silent setter (see GUI_ComboBox.h).
#include "widgets/GUI_ComboBox.h"

#include <QSignalBlocker>

namespace GUI
{
CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {}

void CComboBox::SetCurrentIndex(int index, bool silent)
{
    const QSignalBlocker blocker(silent ? this : nullptr);
    setCurrentIndex(index);
}
}  // namespace GUI
