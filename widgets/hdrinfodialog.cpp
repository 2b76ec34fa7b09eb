#include "widgets/hdrinfodialog.h"

#include <QHBoxLayout>

HDRInfoDialog::HDRInfoDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowModality(Qt::WindowModal);
    setWindowOpacity(1.0);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

HDRInfoDialog::~HDRInfoDialog() = default;
