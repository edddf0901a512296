#pragma once

class frmMDI;

/// Start-up recovery. The journals that a run which did not end cleanly left in the per-user
/// data folder, and that no running editor holds, are offered in one dialog; each document
/// chosen opens as a modified document holding exactly the text it had, in its mode; the
/// journals of the others are deleted or kept for the next start, as the user says. A damaged
/// journal is refused whole, reported and set aside.
void OfferRecovery(frmMDI &mdi);
