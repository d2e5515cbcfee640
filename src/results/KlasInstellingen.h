#pragma once

#include <QList>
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
//   bewaar_dagen=365           ; answers older than this many days are deleted at start
//   [oefenen]
//   woordsoorten=1,5           ; the drill asks only these word types (at least two codes 0-9)
//   [muziek]
//   klankbank=/pad/naar.sf2    ; the SoundFont the music is played with, before the program's own
//
// With a class folder, its own taalpit.conf (klasBestand) may hold [oefenen] for the whole class;
// it wins over the other files. Nothing else is read from it: pupils can write in that folder.
// The teacher's overview writes it there (Laat oefenen).
// A password is never read from these files: it belongs in libpq's own .pgpass.
struct KlasInstellingen {
    enum class Database { Sqlite, Postgresql };

    QString map;
    Database database = Database::Sqlite;
    QString service;
    QString klankbank; // empty: the program's own General MIDI SoundFont
    QStringList gelezen; // the files that existed and were read, in order
    int bewaarDagen = 0; // 0: answers are kept until a teacher removes them
    // The word types the drill keeps to, ascending; empty: all of them. Fewer than two valid
    // codes count as none, with one line in the log.
    QList<int> oefenSoorten;

    // The files in the order they are read: machine-wide ones (XDG_CONFIG_DIRS) first, the
    // user's last.
    static QStringList standaardBestanden();

    static KlasInstellingen lees(const QStringList& bestanden = standaardBestanden());

    // The settings file of a class folder: where a teacher sets [oefenen] for the whole class.
    static QString klasBestand(const QString& map);

    // The folder of the results store: the class folder when it is set and can be written,
    // else the user's data folder. Says once in the log why a class folder is not used.
    QString resultatenMap() const;

    // How the store at resultatenMap() is to be opened: shared in a class folder, else private.
    bool inKlasMap() const;

    // The school server to send the results to; empty when none is configured.
    QString serverService() const { return database == Database::Postgresql ? service : QString(); }

    // Where the teacher's overview writes the word types to practise: the class folder's
    // taalpit.conf when a class folder is set, else the user's own.
    QString oefenBestand() const;
    // The word types of [oefenen] woordsoorten= in one file, as written there (valid codes only).
    static QList<int> leesOefenSoorten(const QString& bestand);
    // Sets [oefenen] woordsoorten= in a file (an empty list removes the key), leaving every other
    // line as it stands and replacing the file whole. A new file in a class folder is made for the
    // class's group (0660). False with the reason.
    static bool schrijfOefenSoorten(const QString& bestand, const QList<int>& soorten, QString* fout = nullptr);
};
