// CComboBox: a combo box with a silent index setter. Nothing constructs one
// yet.
#pragma once

#include <QComboBox>

namespace GUI
{
class CComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CComboBox(QWidget* parent = nullptr);
    // Sets the index with the box's signals blocked when silent.
    void SetCurrentIndex(int index, bool silent);
};
}  // namespace GUI
