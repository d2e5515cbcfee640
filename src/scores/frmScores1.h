#pragma once

#include "scores/TopTien.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The top-10 window: the ten entries of the score file as fixed-pitch lines under the headings
// "Gebruikers :", "S" and "N", and a button "Sluiten" that leads on to the farewell.
// Loading it reads the file (VulScoreLijst); the exercise window refills lstScores after every
// answer. The window has no close box: Return and Escape press "Sluiten", so does a close request
// from the window manager, and close() or accept() from the program closes it.
class frmScores1 : public QDialog {
    Q_OBJECT
public:
    explicit frmScores1(QWidget* ouder = nullptr);

    // Clears lstScores, reads the score file into this window's own table and lists its ten lines.
    void VulScoreLijst();

    const TopTien& topTien() const { return m_topTien; }

    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QWidget* picDisabled;
    QListWidget* lstScores;
    QLabel* Label2;
    QLabel* Label4;
    QPushButton* cmdSluiten;

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    // The pupil pressed "Sluiten" (or Enter).
    void sluitenGeklikt();

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void plaatsLijstEnKoppen();

    TopTien m_topTien;
};
