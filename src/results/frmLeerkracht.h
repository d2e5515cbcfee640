#pragma once

#include "results/ResultatenBron.h"
#include "results/ResultatenTabel.h"

#include <QDialog>
#include <functional>

class Dialogen;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Overzicht voor de leerkracht": a table of pupils (rows) by word type (columns), each cell the
// share right and the number of answers ("83% (12)"), with a column for all types together.
// Sortable by any column, filtered by period (vandaag, deze week, alles). "Bewaar als CSV" saves
// the table shown (UTF-8, ';'). Double-clicking a pupil (or Enter on her row) opens her
// "Mijn resultaten" window. It reads from the local store or, for a whole school, the server.
class frmLeerkracht : public QDialog {
    Q_OBJECT
public:
    using Klok = std::function<QDateTime()>;
    // Asks where to save; an empty answer cancels. Gets a proposed path.
    using BestandKiezer = std::function<QString(QWidget* ouder, const QString& voorstel)>;

    frmLeerkracht(const ResultatenBron& bron, Dialogen& dialogen, QWidget* ouder = nullptr);

    // Tests set the time and answer the file dialog.
    void zetKlok(Klok klok);
    void zetBestandKiezer(BestandKiezer kiezer);

    // Reads the store again for the period chosen.
    void vernieuw();
    ResultatenTabel::Periode periode() const;
    QDateTime periodeBegin() const;

    // Writes the table shown as CSV; false (and a message to the teacher) when it fails.
    bool bewaarCsv(const QString& pad);

    // Opens the "Mijn resultaten" window of a pupil, modal.
    void toonLeerling(const QString& naam);

    QLabel* lblKop = nullptr;
    QComboBox* cboPeriode = nullptr;
    QTableWidget* tblOverzicht = nullptr;
    QLabel* lblMelding = nullptr;
    QPushButton* cmdCsv = nullptr;
    QPushButton* cmdSluiten = nullptr;

    static constexpr int kolomSamen = 11; // all word types together

private:
    void cmdCsv_Click();

    const ResultatenBron& m_bron;
    Dialogen& m_dialogen;
    Klok m_klok;
    BestandKiezer m_kiezer;
    QList<ResultatenBron::Leerling> m_leerlingen;
};
