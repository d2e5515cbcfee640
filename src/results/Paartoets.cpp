#include "results/Paartoets.h"

QString paarToets(int gevraagd, int gekozen) {
    // No file of pair tests ships yet; every mix-up is shown without a test line.
    Q_UNUSED(gevraagd);
    Q_UNUSED(gekozen);
    return QString();
}
