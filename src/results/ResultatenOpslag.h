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
// The store never throws and never keeps the drill waiting: a store that cannot be opened or
// written makes bewaar() return false and log "answer lost" with the reason. A damaged file (not
// a database) is moved aside to "resultaten.sqlite.kapot-<yyyyMMdd-HHmmss>" and a new one started.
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
        Klas,  // a class folder shared by pupils: the umask decides, the file takes the folder's group
    };

    explicit ResultatenOpslag(const QString& map, Modus modus = Modus::Schrijven, Toegang toegang = Toegang::Prive);
    ~ResultatenOpslag() override;
    ResultatenOpslag(const ResultatenOpslag&) = delete;
    ResultatenOpslag& operator=(const ResultatenOpslag&) = delete;

    // The user's data folder of the program.
    static QString standaardMap();

    QString pad() const { return m_pad; }
    bool isOpen() const override { return m_open; }
    QString waar() const override { return m_pad; }
    // Why the store could not be opened or written last, in English for the log; empty when fine.
    QString fout() const { return m_fout; }

    // Writes one answer in its own transaction. Fills in a missing id and time. Returns false,
    // and logs the answer as lost, when it could not be written.
    bool bewaar(const Antwoord& antwoord);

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
    bool open();
    bool verbind();
    void sluit();
    bool migreer(int van);
    bool zetOpzij();
    bool schrijfRij(const Antwoord& a);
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
    int m_laatsteCode = 0; // SQLite's primary result code of the last failure
};
