#pragma once

#include <QString>

// The pair test that tells two word types apart ("Zet er 'heel' voor: ..."), as the content file
// of mixed-up pairs under Data/ gives it for the right type `gevraagd` and the wrongly chosen type
// `gekozen`. Empty when there is no test for the pair (or no such file): a report then shows the
// mix-up without a test line.
QString paarToets(int gevraagd, int gekozen);
