// The section frame (see GUI_SectionFrame.h).
#include "widgets/GUI_SectionFrame.h"

#include "widgets/TW_Global.h"

#include <QStyle>

namespace GUI
{
CSectionFrame::CSectionFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFrameRect(QStyle::visualRect(layoutDirection(), rect(), rect()));
    // The style rule in showEvent selects "#Frame"; under another object name the border would not
    // apply.
    setObjectName(QStringLiteral("Frame"));
}

void CSectionFrame::showEvent(QShowEvent* e)
{
    // The colour code is resolved at each show, so a changed theme takes effect the next time the
    // frame appears.
    SetStyleSheetIfChanged(
        this, ReplaceStyleSheetCodes(QStringLiteral("#Frame { border: 1px solid; border-color: #STYLE_MAINCOLOR-2; }")));
    QFrame::showEvent(e);
}
}  // namespace GUI
