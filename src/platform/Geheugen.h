#pragma once

// Hands memory the program freed back to the system, also pages that lie between blocks still in
// use. glibc keeps freed memory for later use, and after large pictures (scaled for the layout,
// the animal drawings) were freed that can be several MiB that the program holds for nothing.
// Costs a few milliseconds: for after a large change, not for every step.
void geefGeheugenTerug();
