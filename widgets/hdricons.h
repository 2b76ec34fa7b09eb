// The program's icon theme "silk": 16 x 16 pictures under
// ":/icons/silk/16x16/<name>.png", looked up with QIcon::fromTheme(name).
// The build puts the silk icons the program uses (from the system's
// famfamfam-silk set) and the program's own icons into that resource.
#pragma once

namespace HDRIcons
{
// Makes "silk" the icon theme, searched in the resources only. The main
// window calls it before it builds any control.
void InitTheme();
}  // namespace HDRIcons
