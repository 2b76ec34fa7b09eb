#include "widgets/hdrdialogservice.h"

namespace
{
HDRDialogService::MessageAnswerer& answerer()
{
    static HDRDialogService::MessageAnswerer s_answerer;
    return s_answerer;
}
}  // namespace

QMessageBox::StandardButton HDRDialogService::ShowMessage(const SMessageRequest& request)
{
    if (answerer())
        return answerer()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons);
    box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void HDRDialogService::SetMessageAnswerer(MessageAnswerer a)
{
    answerer() = std::move(a);
}
