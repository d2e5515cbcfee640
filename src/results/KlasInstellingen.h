#pragma once

#include <QString>
#include <QStringList>

// What a teacher or school administrator set in taalpit.conf: first the machine's file
// (/etc/xdg/taalpit/taalpit.conf), then the user's (~/.config/taalpit/taalpit.conf), a key in the
// user's file winning. No file: everything as without settings.
//
//   [klas]
//   map=/srv/klas5b            ; folder shared by the pupils (top-10 and results)
//   [resultaten]
//   database=postgresql        ; or sqlite (the default)
//   service=taalpit            ; libpq connection service, from pg_service.conf
//
// A password is never read from these files: it belongs in libpq's own .pgpass.
struct KlasInstellingen {
    enum class Database { Sqlite, Postgresql };

    QString map;
    Database database = Database::Sqlite;
    QString service;
    QStringList gelezen; // the files that existed and were read, in order

    // The files in the order they are read: machine-wide ones (XDG_CONFIG_DIRS) first, the
    // user's last.
    static QStringList standaardBestanden();

    static KlasInstellingen lees(const QStringList& bestanden = standaardBestanden());

    // The folder of the results store: the class folder when it is set and can be written,
    // else the user's data folder. Says once in the log why a class folder is not used.
    QString resultatenMap() const;

    // How the store at resultatenMap() is to be opened: shared in a class folder, else private.
    bool inKlasMap() const;

    // The school server to send the results to; empty when none is configured.
    QString serverService() const { return database == Database::Postgresql ? service : QString(); }
};
