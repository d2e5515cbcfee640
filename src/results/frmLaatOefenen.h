#pragma once

#include "results/Rapport.h"

#include <QDialog>
#include <array>

class Dialogen;
class QCheckBox;
class QLabel;
class QPushButton;

// "Laat oefenen": the teacher ticks the word types the drill asks from now on (at least two),
// written as [oefenen] woordsoorten= into `bestand` (the class folder's taalpit.conf, so that
// every pupil of the class gets it, or the teacher's own). "Geen focus" removes the setting. The
// pair the class mixes up most is offered with one click.
class frmLaatOefenen : public QDialog {
    Q_OBJECT
public:
    frmLaatOefenen(const QString& bestand, bool voorKlas, const Rapport::Paar& klasPaar, Dialogen& dialogen,
                   double factor, QWidget* ouder = nullptr);

    // The types ticked now.
    QList<int> gekozen() const;
    // Writes the ticked types (or, with `geen`, removes the key); false and a message on failure.
    bool bewaar(bool geen = false);

    std::array<QCheckBox*, 10> chkSoort{};
    QLabel* lblUitleg = nullptr;
    QLabel* lblVoorstel = nullptr;
    QPushButton* cmdVoorstel = nullptr;
    QPushButton* cmdBewaren = nullptr;
    QPushButton* cmdGeenFocus = nullptr;
    QPushButton* cmdAnnuleren = nullptr;

private:
    void werkBij();

    QString m_bestand;
    Rapport::Paar m_paar;
    Dialogen& m_dialogen;
};
