#pragma once

class frmScores1;

// The one top-10 window of the run. It is created hidden the first time it is needed and lives
// on, hidden, until the closing flow shows it.
namespace TopTienVenster {

// The window, created (hidden, its list filled from the file) when it does not exist yet.
frmScores1* haal();

// The window if it exists, else nullptr.
frmScores1* bestaand();

} // namespace TopTienVenster
