#pragma once

#include "results/ResultatenBron.h"

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcResultaten)

class QSqlQuery;

// Every checked answer, one row each, in the SQLite database "resultaten.sqlite" of one folder
// (the app passes QStandardPaths::AppDataLocation, or a class folder from KlasInstellingen). In
// the user's folder the file is created with mode 0600: it holds children's names. Each store has its own Qt SQL
// connection, so several can live in one process; use a store from the thread that made it.
//
// The store never throws and never keeps the drill waiting. An answer it cannot write (a full
// disk, a read-only file or folder, a folder in the file's place, a file of a newer program) is
// kept in memory and written with the next answer once the store works again, or when the store
// closes; bewaar() then returns false and probleem() says why. A damaged file (not a database) is
// moved aside to "resultaten.sqlite.kapot-<yyyyMMdd-HHmmss>" and a new one started.
//
// The queries are those of ResultatenBron; the counts include practice answers.
class ResultatenOpslag : public ResultatenBron {
public:
    static constexpr const char* bestandsnaam = "resultaten.sqlite";
    // The version of the table layout this program writes (PRAGMA user_version).
    static constexpr int schemaVersie = 3;

    enum class Modus {
        Schrijven, // creates folder and file when missing, moves a damaged file aside
        Lezen,     // for reports: opens only an existing file and never moves it
    };

    enum class Toegang {
        Prive, // the user's own data folder: the file is made with mode 0600
        Klas,  // a class folder shared by pupils: mode 0660 whatever the umask, the folder's group
    };

    // Why answers could not be written.
    enum class Probleem {
        Geen,
        SchijfVol,   // "database or disk is full"
        AlleenLezen, // the file or its folder may not be written
        InDeWeg,     // a folder where the file belongs, or a file where a folder belongs
        Nieuwer,     // a file of a newer program
        Kapot,       // damaged, and it could not be moved aside
        Bezet,       // another program held the file too long
        Anders,
    };
    // The reason in words a pupil of 9 understands, to follow "want".
    static QString redenVoorLeerling(Probleem probleem);

    explicit ResultatenOpslag(const QString& map, Modus modus = Modus::Schrijven, Toegang toegang = Toegang::Prive);
    ~ResultatenOpslag() override;
    ResultatenOpslag(const ResultatenOpslag&) = delete;
    ResultatenOpslag& operator=(const ResultatenOpslag&) = delete;

    // The user's data folder of the program.
    static QString standaardMap();

    QString pad() const { return m_pad; }
    QString map() const { return m_map; }
    bool isOpen() const override { return m_open; }
    QString waar() const override { return m_pad; }
    // Why the store could not be opened or written last, in English for the log; empty when fine.
    QString fout() const { return m_fout; }

    // Writes one answer in its own transaction, after the answers still kept in memory. Fills in
    // a missing id and time. Returns false when it could not be written: it is then kept in
    // memory (and logged) until a later bewaar() or schrijfWachtrij() gets it in.
    bool bewaar(const Antwoord& antwoord);

    // Writes the answers kept in memory, oldest first; true when none is left.
    bool schrijfWachtrij();
    // How many answers wait in memory.
    int wachtend() const { return static_cast<int>(m_wachtrij.size()); }
    // Why the last write failed; Geen after a write that worked.
    Probleem probleem() const { return m_probleem; }

    PerSoort perSoort(const QString& naam, const QDateTime& sinds = QDateTime()) const override;
    QList<Verwisseling> verwisselingen(const QString& naam, int hoeveel = 3) const override;
    QList<Regel> foutRegels(const QString& naam, int niveau) const override;
    QList<Leerling> overzicht(const QDateTime& sinds = QDateTime()) const override;
    QList<Antwoord> antwoorden(const QDateTime& sinds = QDateTime()) const override;
    QList<Antwoord> antwoordenVan(const QString& naam, const QDateTime& sinds = QDateTime()) const override;

    // Deletes every answer of one pupil (every spelling of her name), or every answer recorded
    // before a time, leaving no readable trace in the file. The number deleted; -1 when the store
    // cannot be written.
    int vergeet(const QString& naam);
    int wisOuderDan(const QDateTime& grens);

    // Answers that have not reached the school server yet, in the order they were recorded.
    QList<Antwoord> teVerzenden(int hoeveel) const;
    int aantalTeVerzenden() const;
    // Marks answers as on the server, in one transaction.
    bool markeerVerzonden(const QStringList& ids);

private:
    // At the end: the answers still waiting go to the user's own store, or are logged as lost.
    void bewaarWachtrijElders();
    bool open();
    bool verbind();
    void sluit();
    bool migreer(int van);
    bool zetOpzij();
    bool schrijfRij(const Antwoord& a);
    bool schrijfEen(const Antwoord& a);
    Probleem bepaalProbleem() const;
    void zetModus() const;
    bool voerUit(const QString& sql);
    void onthoudFout(const QString& wat, const QString& reden);
    bool isKapot() const;
    bool migreerNaar3();
    int wis(const std::function<int()>& wisRijen);

    QString m_map;
    QString m_pad;
    Modus m_modus;
    Toegang m_toegang;
    QString m_verbinding;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_invoegen;
    bool m_open = false;
    QString m_fout;
    int m_laatsteCode = 0;     // SQLite's primary result code of the last failure
    int m_laatsteVolledig = 0; // and its extended code
    bool m_nieuwer = false;    // the file was made by a newer program
    bool m_heropen = false;    // open a new connection before the next write
    Probleem m_probleem = Probleem::Geen;
    QList<Antwoord> m_wachtrij; // answers not written yet, oldest first
};
