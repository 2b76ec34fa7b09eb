// The push button with a modified frame (see GUI_PushButton.h).
#include "widgets/GUI_PushButton.h"

#include "widgets/TW_Global.h"

namespace GUI
{
CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

void CPushButton::SetChecked(bool checked, bool silent)
{
    if (silent)
        blockSignals(true);
    setChecked(checked);
    blockSignals(false);
}

// Builds the frame style by putting the modified colour into the template's COLOR_TAG. Unmarking
// sets an empty sheet, so a style sheet put on the button by other code is lost with the frame.
void CPushButton::SetModified(bool modified)
{
    const QString style = modified ? FillColorTag(QString::fromLatin1(kPushButtonModifiedTemplate),
                                                  QStringLiteral("COLOR_TAG"), m_ModifiedColor)
                                   : QString();
    SetStyleSheetIfChanged(this, style);
}
}  // namespace GUI
