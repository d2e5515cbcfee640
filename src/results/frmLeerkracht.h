#pragma once

#include "results/ResultatenBron.h"
#include "results/ResultatenTabel.h"

#include <QDialog>
#include <functional>
#include <memory>

class Dialogen;
class ResultatenLezer;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Overzicht voor de leerkracht": a table of pupils (rows) by word type (columns), each cell the
// share right and the number of answers ("83% (12)"), with a column for all types together.
// Sortable by any column, filtered by period (vandaag, deze week, alles). "Bewaar als CSV" saves
// the table shown (UTF-8, ';'). Double-clicking a pupil (or Enter on her row) opens her
// "Mijn resultaten" window. It reads from the local store or, for a whole school, the server; the
// server is read off this thread, and the window says so while it waits.
class frmLeerkracht : public QDialog {
    Q_OBJECT
public:
    using Klok = std::function<QDateTime()>;
    // Asks where to save; an empty answer cancels. Gets a proposed path.
    using BestandKiezer = std::function<QString(QWidget* ouder, const QString& voorstel)>;

    // A school server handed in here is read through a reader of the window's own.
    frmLeerkracht(const ResultatenBron& bron, Dialogen& dialogen, QWidget* ouder = nullptr);
    frmLeerkracht(ResultatenLezer& lezer, Dialogen& dialogen, QWidget* ouder = nullptr);
    ~frmLeerkracht() override;

    // Tests set the time and answer the file dialog.
    void zetKlok(Klok klok);
    void zetBestandKiezer(BestandKiezer kiezer);

    // Reads the store again for the period chosen (from a server: the table follows later).
    void vernieuw();
    ResultatenTabel::Periode periode() const;
    QDateTime periodeBegin() const;

    // Writes the table shown as CSV; false (and a message to the teacher) when it fails.
    bool bewaarCsv(const QString& pad);

    // Opens the "Mijn resultaten" window of a pupil, modal (from a server: once it is read).
    void toonLeerling(const QString& naam);

    QLabel* lblKop = nullptr;
    QComboBox* cboPeriode = nullptr;
    QTableWidget* tblOverzicht = nullptr;
    QLabel* lblMelding = nullptr;
    QPushButton* cmdCsv = nullptr;
    QPushButton* cmdSluiten = nullptr;

    static constexpr int kolomSamen = 11; // all word types together

private:
    void bouw();
    // Type columns as wide as their widest cell could be; the name column fits the names shown.
    void zetKolombreedtes();
    void cmdCsv_Click();
    void toonOverzicht(int vraag, const QList<ResultatenBron::Leerling>& leerlingen, const QString& melding);
    void toonGelezenLeerling(int vraag, const std::shared_ptr<const ResultatenBron>& bron, const QString& melding);

    std::unique_ptr<ResultatenLezer> m_eigenLezer;
    ResultatenLezer& m_lezer;
    Dialogen& m_dialogen;
    Klok m_klok;
    BestandKiezer m_kiezer;
    QList<ResultatenBron::Leerling> m_leerlingen;
    QString m_rustMelding; // what the label says when nothing is being read
    QString m_gevraagdeLeerling;
    QString m_gevraagdeKop;
    QDateTime m_gevraagdBegin;
};
