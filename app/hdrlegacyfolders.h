// At start: folders that an earlier version made straight in the home folder
// ("HDR Tessaly 3", "Tessaly Series") stay in use until the user agrees to
// move them to the XDG data folder. The question comes once; "Nein" keeps
// them where they are and is remembered.
#pragma once

namespace HDRLegacyFolders
{
// True when earlier folders are in use and the user has not declined.
bool ShouldOffer();
// Asks (through the dialog service) and moves or remembers the answer; a
// move that fails says so and leaves the folders where they were. True when
// the folders were moved.
bool OfferMove();
}  // namespace HDRLegacyFolders
