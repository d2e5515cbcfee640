#include "exercise/TopTienVenster.h"

#include "scores/frmScores1.h"

#include <QPointer>

namespace {

QPointer<frmScores1>& venster() {
    static QPointer<frmScores1> v;
    return v;
}

} // namespace

namespace TopTienVenster {

frmScores1* haal() {
    if (!venster()) {
        auto* nieuw = new frmScores1();
        nieuw->setAttribute(Qt::WA_DeleteOnClose);
        venster() = nieuw;
    }
    return venster();
}

frmScores1* bestaand() {
    return venster();
}

} // namespace TopTienVenster
