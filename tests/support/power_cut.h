#pragma once
// What a power cut leaves on the disk, worked out in the manner of SQLite's crash test. The process
// writes to the real files as usual; the model hears every write, truncation and change of a name (from
// the file layer's disk observer and from the kill walk's SQLite VFS) and every sync. At the cut it puts
// the files and folders it heard of back as a disk that lost what was not yet synced would hold them:
//
// - a file's writes and truncations since its last sync are lost: all of them, or a seeded random part
//   (each lost, kept or torn on its own, those kept applied in order);
// - a folder's changes since its last sync (a name made, deleted or renamed) are lost from some point
//   on, in order: all of them, or those after a seeded random number of them. A rename between two
//   folders is a change of each;
// - a write kept may be torn: each of the 512-byte sectors it touches kept or lost on its own;
// - a folder removed with all below it is a change of its parent like any other, so that a cut may bring
//   it back whole as it stood.
//
// The state before the walk's work counts as on the disk. Files the model did not hear of are left as
// they are.
#include <string>

namespace testsupport::powercut {

// What the disk loses at a cut: everything not synced, or a seeded random part of it.
enum class Loss { All, Some };

// In a walk's child: the model begins to listen (the file layer's observer is set; the SQLite VFS
// reports through the same one). Without syncs: as if neither the file layer nor SQLite synced anything,
// to show that a walk fails without them.
void Listen(bool withoutSyncs);

// Puts the disk as the cut leaves it. The caller then dies at once.
void Cut(Loss loss, unsigned seed);

}  // namespace testsupport::powercut
