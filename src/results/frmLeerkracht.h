#pragma once

#include "results/KlasInstellingen.h"
#include "results/ResultatenBron.h"
#include "results/ResultatenTabel.h"
#include "results/Vergeten.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class Dialogen;
class LeerlingPaneel;
class ResultatenLezer;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;

// "Overzicht voor de leerkracht": a table of pupils (rows) by word type (columns), each cell the
// share right and the number of answers ("83% (12)"), with a column for all types together.
// Sortable by any column, filtered by period (vandaag, deze week, alles) and by the kind of
// answers (the drill, only under a teacher's focus, only without, or the practice rounds).
// Under it the selected pupil's wrong sentences and her weeks. "Bewaar als CSV" saves the table
// shown (UTF-8, ';'); "Rapport" and "Klasrapport" go to PDF or the printer; "Laat oefenen" sets
// the word types the drill asks; "Vergeet leerling" removes a pupil's answers everywhere.
// Double-clicking a pupil (or Enter on her row) opens her "Mijn resultaten" window. It reads from
// the local store or, for a whole school, the server. Every read goes through the reader, which
// reads a server off this thread: the window says so while it waits, the button that waits is
// disabled, and an answer for an earlier choice is dropped. Removing a pupil always runs off this
// thread. Sizes follow the layout factor.
class frmLeerkracht : public QDialog {
    Q_OBJECT
public:
    using Klok = std::function<QDateTime()>;
    // Asks where to save; an empty answer cancels. Gets a proposed path (".csv" or ".pdf").
    using BestandKiezer = std::function<QString(QWidget* ouder, const QString& voorstel)>;
    // Lets the teacher choose a printer; false when she cancels.
    using Afdrukker = std::function<bool(QPrinter& printer, QWidget* ouder)>;
    // Removes a pupil's answers everywhere; runs off the window's thread. Without one set, the
    // places of Vergeten::vergeet with the settings of the window.
    using Vergeter = std::function<QList<Vergeten::Plaats>(const QString& naam)>;

    enum class Antwoorden { Oefeningen, MetFocus, ZonderFocus, Herhalingen };

    // A school server handed in here is read through a reader of the window's own.
    frmLeerkracht(const ResultatenBron& bron, Dialogen& dialogen, QWidget* ouder = nullptr);
    frmLeerkracht(ResultatenLezer& lezer, Dialogen& dialogen, QWidget* ouder = nullptr);
    ~frmLeerkracht() override;

    // Tests set the time, answer the file and print dialogs, and stand in for the places a
    // pupil is removed from and the settings the focus is written to.
    void zetKlok(Klok klok);
    void zetBestandKiezer(BestandKiezer kiezer);
    void zetAfdrukker(Afdrukker afdrukker);
    void zetVergeter(Vergeter vergeter);
    void zetInstellingen(const KlasInstellingen& instellingen);

    // Sizes the window for a screen's free area: most of it, never more.
    void pasAanScherm(const QRect& beschikbaar);

    Antwoorden antwoordSoort() const;
    // The pupil selected in the table (as shown); empty when none.
    QString geselecteerd() const;
    void selecteer(const QString& naam);

    // The reports of the selected pupil and of the class for the period chosen, to a PDF file or
    // to a printer, once their answers are read; false (and a message to the teacher) when it
    // fails, or when the printer dialog is cancelled. While a server is read the call returns at
    // once with true; the label says later whether it worked.
    bool rapportPdf(const QString& pad);
    bool klasrapportPdf(const QString& pad);
    bool drukRapport(bool klas);

    // "Laat oefenen…" and "Vergeet leerling…" as their buttons do. "Laat oefenen…" opens once the
    // class's answers are read (for its proposal); forgetting runs off this thread and says when
    // it is done.
    void laatOefenen();
    void vergeetLeerling();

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
    QComboBox* cboAntwoorden = nullptr;
    QTableWidget* tblOverzicht = nullptr;
    QLabel* lblMelding = nullptr;
    LeerlingPaneel* pnlLeerling = nullptr;
    QPushButton* cmdCsv = nullptr;
    QPushButton* cmdRapport = nullptr;
    QPushButton* cmdKlasrapport = nullptr;
    QPushButton* cmdLaatOefenen = nullptr;
    QPushButton* cmdVergeet = nullptr;
    QPushButton* cmdSluiten = nullptr;

    static constexpr int kolomSamen = 11; // all word types together

    // Whether the type columns carry the short names (zn, bn, ...) for want of room.
    bool korteKoppen() const { return m_korteKoppen; }

protected:
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void bouw();
    void cmdCsv_Click();
    void vulTabel();
    void zetKolommen();
    void toonGeselecteerd();
    QString kiesPdf(const QString& soort, const QString& naam);
    const ResultatenBron::PerSoort& getoond(const ResultatenBron::Leerling& l, ResultatenBron::PerSoort& hulp) const;
    void toonOverzicht(int vraag, const QList<ResultatenBron::Leerling>& leerlingen, const QString& melding);
    void toonGelezenLeerling(int vraag, const std::shared_ptr<const ResultatenBron>& bron, const QString& melding);

    // The questions of this window to its reader, each on its own channel.
    enum Kanaal : int { KanaalPaneel, KanaalRapport, KanaalKlas, KanaalVerwisseld };
    static constexpr int kWissen = KanaalVerwisseld + 1; // the wait of a removal, beside the channels
    // A report waiting for the answers it is made of: to a PDF file, or to a printer.
    struct Rapportvraag {
        bool bezig = false;
        bool klas = false;
        QString naam; // the pupil
        QString pad;  // the PDF file; empty when printing
        std::shared_ptr<QPrinter> printer;
        QDateTime van;
        QDateTime nu;
        QList<ResultatenBron::Leerling> leerlingen; // the class's table it was asked from
        bool gelukt = false;
    };
    bool vraagRapport(int kanaal, Rapportvraag vraag);
    void maakRapport(Rapportvraag& vraag, const QList<Antwoord>& antwoorden, const QString& melding);
    void antwoordenGelezen(int kanaal, int vraag, const QList<Antwoord>& antwoorden, const QString& melding);
    void toonVergeten(int vraag, const QString& naam, const QList<Vergeten::Plaats>& plaatsen);
    // The label while the window waits on a read, and after.
    void wacht(int waarop, const QString& tekst);
    void klaarMetWachten(int waarop);
    void zetKnoppen();

    std::unique_ptr<ResultatenLezer> m_eigenLezer;
    ResultatenLezer& m_lezer;
    Dialogen& m_dialogen;
    Klok m_klok;
    BestandKiezer m_kiezer;
    Afdrukker m_afdrukker;
    Vergeter m_vergeter;
    KlasInstellingen m_instellingen;
    QList<ResultatenBron::Leerling> m_leerlingen;
    double m_factor = 1;
    bool m_korteKoppen = false;
    QString m_leesMelding; // why the last overview could not be read; empty when it could
    QString m_rustMelding; // what the label says when nothing is being read
    QString m_gevraagdeLeerling;
    QString m_gevraagdeKop;
    QDateTime m_gevraagdBegin;
    QString m_paneelVraag; // the pupil whose answers the panel waits for
    Rapportvraag m_rapport;
    Rapportvraag m_klasrapport;
    QDateTime m_verwisseldVan; // "Laat oefenen…" waits for the class's answers since then
    bool m_verwisseldBezig = false;
    int m_vergeetVraag = 0;                        // the pupil being forgotten; 0 when none
    std::array<QString, kWissen + 1> m_wachtTekst; // per wait, what the label says meanwhile
};
